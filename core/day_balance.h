#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>

// The one rule by which a day is written: the day's minutes to work and worked, its balance, and the
// overtime factor of the entry type chosen for the day. The one-day dialogs and the automatic entry write
// through it; the month windows, the month totals and the reports only read what it stored.
namespace day_balance {

// The entry types, in the order of every list that offers them. The factor belongs to the position;
// the text is what an empty remark receives when the factor applies.
constexpr int kEntryTypeCount = 6;
enum EntryType : int { kCredit = 0, kCredit50 = 1, kCredit60 = 2, kCredit70 = 3, kCredit75 = 4, kCredit100 = 5 };

// "Crédito", "Crédito a 50%", "Crédito a 60%", "Crédito a 70%", "Crédito a 75%", "Crédito a 100%".
QStringList entryTypeTexts();

// What one day of a month row holds after the rule: minutes to work, minutes worked, the balance after
// the factor, and the remark.
struct DayEntry {
    int32_t ATrab = 0;
    int32_t Trab = 0;
    int32_t Saldo = 0;
    QString Obs{};
    bool operator==(const DayEntry&) const = default;
};

// Hour × 60 + minute; the seconds a picker may hold do not count.
int32_t minutesOf(const QTime& time);

// Worked minus to-work; a credit (positive) of entry types 1 to 4 multiplied in double precision and
// rounded to the nearest, an exact half to the even neighbour; type 5 doubled. A debit or zero stays as it
// is whatever the type. Raises 6 when the result does not fit 32 bits.
int32_t dayBalance(int32_t toWorkMinutes, int32_t workedMinutes, int entryType);

// The day as it is stored: the balance above, and, when a factor applied and the remark is exactly empty,
// the entry type's text as the remark (a remark of blanks is kept). Callers show the returned remark in
// their remark box, which carries it on to the next day they save.
DayEntry SaldoDia(int32_t toWorkMinutes, int32_t workedMinutes, int entryType, const QString& remark);

// The keypad keys on the worked-time picker, on release: minus (109) selects "Crédito", plus (107) steps
// one type up and stops at 75%, so 100% is only chosen from the list. Other keys change nothing.
constexpr int kKeypadPlus = 107;
constexpr int kKeypadMinus = 109;
int steppedEntryType(int current, int keyCode);

} // namespace day_balance
