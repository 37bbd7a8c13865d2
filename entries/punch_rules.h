#pragma once

#include "forms/day_rows.h"

#include <QString>
#include <QTime>
#include <array>
#include <cstdint>
#include <optional>

// The rules of the punch dialog's six boxes, without the dialog: what a box takes, what Enter does in it,
// how a punch is put right when the box is left, and how the six punches make the day's worked time and its
// stored punch text.
namespace punch_rules {

using Punches = std::array<QString, day_rows::kPunchSlots>; // B1 to B6: entry, exit of three shifts

inline const QString kInvalidPunch = QString::fromUtf8("Hora inválida!");

// The time a box's text stands for: hours 0 to 23 and minutes 0 to 59 of one or two digits each, a colon
// between, and optionally a colon and one or two digits of seconds, which do not count. None for any other text.
std::optional<QTime> punchTime(const QString& text);

// What the box shows after the normaliser has run on its text, and whether that text is a punch.
enum class PunchOutcome {
    Empty,             // nothing typed
    Valid,             // a punch, shown "HH:MM"
    LeftForCorrection, // not a punch; the text stays for the user to correct, without a message
    Invalid,           // "Hora inválida!" and the box emptied
};
struct NormalisedPunch {
    QString text;
    PunchOutcome outcome = PunchOutcome::Empty;
    bool operator==(const NormalisedPunch&) const = default;
};

// The normaliser run when a box is left. A text without a colon is read as digits: three get a leading "0"
// (730 is 07:30), four are hours and minutes (0730); when four digits make no punch (2500), or one or two
// were typed (12), the text is refused. Five digits, or a text with a colon that is no punch (25:00, 09:99),
// are left for correction.
NormalisedPunch normalisePunch(const QString& text);

// The text a box keeps of what was typed, pasted or dropped into it: digits and ":" as they are, "." as ":",
// every other character left out.
QString punchCharacters(const QString& text);

// What Enter does in a box.
enum class EnterAction {
    Nothing,
    MoveOn,      // to the next control, as Tab does, with the text reshaped
    CloseDialog, // the empty entry box of the 2nd or 3rd shift: the user has no more punches for the day
};
struct EnterOutcome {
    EnterAction action = EnterAction::Nothing;
    QString text;
    bool operator==(const EnterOutcome&) const = default;
};
// Four digits, or three not beginning with "0" (which get one in front), become "HH:MM" and move on; four
// characters, or three not beginning with "0", that hold a colon move on as they are, and leaving the box puts
// them right. `closesWhenEmpty` is the entry box of the 2nd and 3rd shifts.
EnterOutcome enterInPunchBox(const QString& text, bool closesWhenEmpty);

// The six punches as a day: the worked minutes, summed over the pairs whose entry and exit are both punches
// (an exit earlier than its entry is on the next day, so pairs may sum to 24 hours or more), whether any box
// holds a punch, and the first pair whose entry is a punch and whose exit is not, by its exit box (1, 3 or 5).
struct PunchDay {
    int32_t workedMinutes = 0;
    bool anyPunch = false;
    std::optional<int> exitMissing;
    bool operator==(const PunchDay&) const = default;
};
PunchDay readPunches(const Punches& boxes);

// The stored punch text (Batidas_d): six slots of five characters, each box's text padded with blanks or cut.
QString punchField(const Punches& boxes);

} // namespace punch_rules
