/*
 * Turns the text of six punch boxes into times, worked minutes and one fixed-width field.
 * punchTime is the single test of what counts as a punch, and both the normaliser and the day's
 * sum rest on it. Typed text is first filtered by punchCharacters, may be reshaped by Enter, and
 * is put right by normalisePunch. The functions keep no state between calls, so a dialog can call
 * them in whatever order its events arrive.
 */
#include "entries/punch_rules.h"

#include "core/minutes.h"

#include <QRegularExpression>

namespace punch_rules {

namespace {

// "HH:MM" fills a slot exactly, so box n, counted from 0, starts at character 5 × n of the stored
// field.
constexpr int kSlotWidth = 5;
const QChar kColon(u':');

// True for an empty text too; enterInPunchBox has already limited the length to three or four
// characters.
bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    return true;
}

// "0730" as "07:30": the first two characters, a colon and the last two.
QString reshaped(const QString& fourCharacters) {
    return fourCharacters.left(2) + kColon + fourCharacters.mid(2);
}

} // namespace

std::optional<QTime> punchTime(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    // Seconds are checked although they are dropped: "7:05:59" gives 07:05, while "7:05:60" gives
    // no time.
    const int seconds = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    return QTime(hours, minutes);
}

NormalisedPunch normalisePunch(const QString& typed) {
    QString text = typed;
    // Every reshaping puts a colon in, so the second round always ends.
    for (;;) {
        if (text.isEmpty()) return {QString(), PunchOutcome::Empty};
        // Tested before the colon check, since a good punch holds a colon as well. "730" becomes
        // "07:30" in the first round and is accepted here in the second.
        if (const std::optional<QTime> time = punchTime(text))
            return {time->toString(QStringLiteral("HH:mm")), PunchOutcome::Valid};
        if (text.contains(kColon)) return {text, PunchOutcome::LeftForCorrection};
        switch (text.size()) {
        case 1:
        case 2:
            return {QString(), PunchOutcome::Invalid};
        case 3:
            text = reshaped(QLatin1Char('0') + text);
            continue;
        case 4:
            // The test must come before the colon goes in, or a bad text would be left for
            // correction instead of refused: "0960" is Invalid here, while "960" turns into
            // "09:60" and stays in the box.
            if (!punchTime(reshaped(text))) return {QString(), PunchOutcome::Invalid};
            text = reshaped(text);
            continue;
        default:
            return {text, PunchOutcome::LeftForCorrection};
        }
    }
}

QString punchCharacters(const QString& text) {
    QString kept;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            kept += kColon;
        else if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == kColon)
            kept += c;
    }
    return kept;
}

EnterOutcome enterInPunchBox(const QString& text, bool closesWhenEmpty) {
    if (text.isEmpty()) return {closesWhenEmpty ? EnterAction::CloseDialog : EnterAction::Nothing, text};
    // Three characters starting with "0" wait for a fourth: "073" may still become "0730".
    const bool reshapable = text.size() == 4 || (text.size() == 3 && !text.startsWith(QLatin1Char('0')));
    if (!reshapable) return {EnterAction::Nothing, text};
    if (text.contains(kColon)) return {EnterAction::MoveOn, text};
    if (!allDigits(text)) return {EnterAction::Nothing, text};
    // The range is not checked here: "2500" moves on as "25:00", and normalisePunch then leaves it
    // for correction.
    return {EnterAction::MoveOn, reshaped(text.size() == 3 ? QLatin1Char('0') + text : text)};
}

PunchDay readPunches(const Punches& boxes) {
    PunchDay day;
    std::array<std::optional<QTime>, day_rows::kPunchSlots> times;
    for (size_t box = 0; box < boxes.size(); ++box) {
        times[box] = punchTime(boxes[box]);
        day.anyPunch = day.anyPunch || times[box].has_value();
    }
    for (size_t entry = 0; entry < boxes.size(); entry += 2) {
        const std::optional<QTime>& in = times[entry];
        const std::optional<QTime>& out = times[entry + 1];
        // Tests whether a box number is already set, so the first open pair is kept. An exit
        // without an entry counts as a punch but adds no minutes and is not reported.
        if (in && !out && !day.exitMissing) day.exitMissing = static_cast<int>(entry + 1);
        if (in && out) day.workedMinutes += modHoralis::MinutosEntre(*in, *out, false);
    }
    return day;
}

QString punchField(const Punches& boxes) {
    QString field;
    // Five blanks are added before cutting, so a short or empty box still fills its slot: "7:30"
    // gets one blank, and "07:30:15" is cut to "07:30".
    for (const QString& box : boxes)
        field += (box + QString(kSlotWidth, QLatin1Char(' '))).left(kSlotWidth);
    return field;
}

} // namespace punch_rules
