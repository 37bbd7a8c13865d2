#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

// A value stored where the program's rules cannot read it (a balance of 3,000,000,000 minutes, a text in a number
// column, a code beyond its range: what another program wrote into the database) is that one employee's or that
// one day's problem. The windows and reports show it as unreadable, never as a figure, show everything else as it
// is, and name what they could not read in one box.
namespace unreadable_values {

// What a window or report shows in place of a figure it cannot read, and of a total that would include one.
inline const QString kMark = QStringLiteral("ilegível");

// An employee's name as the box names him: cut short and on one line, as the program shows a text it read from a
// file (a name of thousands of words would make the box taller than the screen); "(sem nome)" for none, so his row
// is still told apart by what follows.
QString shownName(const QString& employee);

// The value as the box names it: a text in quotes, cut short; a number as it is; "dados binários"; "vazio".
QString stored(const QVariant& value);

// One item of the box: "o saldo de Ana em 03/2009 (3000000000)".
QString monthBalance(const QString& employee, const QString& monthKey, const QVariant& value);
// "o código de Ana (2147483648)"
QString employeeCode(const QString& employee, const QVariant& value);
// A month row under a key that is no month key (month_rows::isMonthKey): "um mês de Ana gravado como dados binários
// ('12/2025')"; without an employee, "um mês gravado como …". A blob's bytes are shown when they spell a short text,
// so the user can tell which month it was meant to be.
QString monthKey(const QString& employee, const QVariant& key);

// A month row under an employee code that is a fraction next to the employee's (month_rows::OtherRow): "um mês gravado
// como '03/2009' com o código de funcionário 1.5"; with an employee, ", que pode ser de Ana" after it.
QString fractionCodeMonth(const QString& employee, const QVariant& key, const QVariant& code);

// The box's text: the items (the first few, and how many more), where they were read (`of`: "do mês 03/2009 de
// Ana"; none for values of several employees), and that they, and the totals that include them, show as kMark. This
// box and those below speak of one item in the singular.
QString message(const QStringList& items, const QString& of = QString());

// The box's text for a month's stored totals that could not be read and that the window or report recounted from the
// month's days and wrote over (month_rows::ShownMonth::recomputed), each item with what it now holds: "o saldo do mês
// ('abc'), agora 04:00". `of` as in message.
QString recomputedMessage(const QStringList& items, const QString& of = QString());
// One box for a window or report that met both: what it shows as kMark (message) and what it recounted and wrote
// (recomputedMessage), then `mending`, each a paragraph that says how one of them is put right; empty when it met
// neither.
QString monthsMessage(const QStringList& unreadable, const QStringList& recomputed, const QString& of = QString(),
                      const QStringList& mending = {});
// How a month window's previous balance that cannot be read, the stored balance of the month `previousKey`, is put
// right: showing that month recounts it from its days and writes it (month_rows::showMonth), where they can be read.
QString previousBalanceMending(const QString& previousKey);

// How values that cannot be read in days the month does not have (month_rows::MonthReading::inAbsentDays) are put
// right: no window opens such a day, but a day saved in the month clears them.
QString absentDaysMending();

// Rows a list or a reading leaves out because it cannot tell whose they are, each in words with the reason.
// An employee whose own code the program cannot hold: "Intruso, cujo código (0) está fora dos limites do Horalis
// (de 1 a 2147483647)".
QString codeOutOfRange(const QString& employee, const QVariant& code);
// An employee whose company the program cannot read, so no list of a company holds him.
QString companyUnreadable(const QString& employee, int32_t code, const QVariant& company);
// A month row whose employee code (HORAS.Matricula) is no code the program can hold.
QString unownedMonth(const QVariant& matricula, const QVariant& monthKey);
// A month row whose employee code is a fraction that may be the code of the employees `employees`
// (row_limits::codesAFractionMayBe), whose balances are therefore shown as kMark; unownedMonth's words without one.
QString fractionCodeRow(const QVariant& matricula, const QVariant& monthKey, const QStringList& employees);
// The box's text naming them: what was left out and why, and that nothing was changed.
QString leftOutMessage(const QStringList& items);

// The box of a run of writes (the automatic entry) that left months as they were, each beside a row under a key that
// may be it (month_rows::RefusedBesideUnreadableKey): "Bruno em 03/2024 (um mês gravado como …)" each.
QString monthsNotWritten(const QStringList& items);

// What a write of days met in the rest of its month (month_rows::WrittenDays), each in words for its box.
struct WriteFindings {
    // What kept the month's totals as stored: values of its days that cannot be read ("o saldo do dia 5 ('xyz')"),
    // and totals whose days add up past the program's limits ("o total trabalhado (a soma passa dos limites do
    // Horalis)").
    QStringList unreadable{};
    QStringList sumsPastLimits{};
    // The values beyond a day's limits (row_limits::kDayMinutes) that carried such a sum past them: "as horas
    // trabalhadas do dia 1 (2147483647)".
    QStringList beyondDayLimits{};
    // The month's days that hold a value above (one that cannot be read, one beyond a day's limits), to save again.
    std::vector<int> daysToMend{};
    // Days the month does not have (30 of February) that hold values beyond a day's limits: no window opens them.
    std::vector<int> absentDaysToMend{};
    // Values that could not be read in days the month does not have, which the write cleared.
    QStringList cleared{};
    bool totalsKept() const { return !unreadable.isEmpty() || !sumsPastLimits.isEmpty(); }
    bool anything() const { return totalsKept() || !cleared.isEmpty(); }
    bool operator==(const WriteFindings&) const = default;
};

// The box of a day write that met something (`found`): what was saved ("O dia 10/02/2024 foi gravado"), whether the
// totals of the month `monthKey` stayed as stored and why, what was cleared and why, and how to mend the rest.
QString dayWritten(const QString& saved, const QString& monthKey, const WriteFindings& found);

// A month of a run of writes (the automatic entry) that met something, as dayWritten says of one.
struct WrittenMonth {
    QString employee;
    QString monthKey;
    WriteFindings found{};
};
// That part of the run's box, after what it wrote: the months, each value, and how to mend them.
QString monthsWritten(const std::vector<WrittenMonth>& months);

// One box for a reading that met both: the values shown as kMark (message) and the rows left out (leftOutMessage);
// empty when it met neither.
QString findingsMessage(const QStringList& unreadable, const QStringList& leftOut);

// The rows of an employee list read one by one: the employee's code, or none for one the program cannot hold,
// whose row the list leaves out and names in the one box `tell` shows once the list is filled. So one bad row costs
// the list that row alone, never the whole list or a box per row.
class LeftOutEmployees {
public:
    std::optional<int32_t> codeOf(const QVariant& code, const QVariant& name);
    const QStringList& items() const { return m_items; }
    // Shows the box when a row was left out.
    void tell() const;
    // The same for a window that fills its list again (another department chosen): only the rows `told` does not
    // hold yet are named, and `told` takes them, so the window says once which rows it leaves out.
    void tellOnce(QStringList& told) const;

private:
    QStringList m_items;
};

} // namespace unreadable_values
