#pragma once

#include "core/day_balance.h"
#include "core/unreadable_values.h"
#include "platform/dao/database.h"
#include "platform/vb_error.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The month row: all hours of one employee in one month, one row of HORAS identified by the employee's
// FUNCS.Codigo (HORAS.Matricula) and the month key (HORAS.mesano), whatever company was active when it
// was made. This is the one place that opens, creates, totals and writes month rows; windows and reports
// call it and repeat none of its SQL or arithmetic; the deletions of rows are here too. The stored balances
// read together with their employees (the main window's bank balance, the balance reports) are
// core/month_balances.
//
// None of these functions begins or commits a transaction when the caller has one open, so a caller that
// runs many rows (the automatic entry, a year load, the annual table) makes them all one transaction.
namespace month_rows {

constexpr int kDaysInRow = 31;

// "MM/yyyy" of the date's month, with "/" whatever the locale; every day of a month gives the same key.
QString monthKey(const QDate& month);

// Whether `key` is one monthKey writes: "MM/yyyy" with a month from 01 to 12 and a year from 0001 to 9999, and
// nothing else, to the last byte. A row under any other key ("1/2026", "13/2026", "01/2026" followed by a NUL) is
// opened by no window and read by no report, so no balance counts it.
bool isMonthKey(const QString& key);
// The same of a key as read from a row: only a text can be one (a blob that spells a month is not).
bool isMonthKey(const QVariant& stored);
// The same rule as an SQL condition on the column `column`, for the statements that sum or check month rows. It
// checks the key's class and its every byte, where GLOB and substr alone would stop at a NUL.
QString monthKeyCondition(const QString& column);

// The month rows SQLite must not sum: those under no month key, and those whose balance is not empty or a number of
// 32 bits (a text or a blob sorts after every number), whose sum SQLite's integers could overflow or would read
// otherwise than the program. The condition of the index that holds them (month_balances::kUnsummableRowsIndex) is
// this very expression, written without the table's name: a statement that holds it as a term of its own reads that
// index, which in a database the program wrote holds nothing.
QString unsummableCondition();

// Whether a month row holds nothing anybody typed or the program computed, as an SQL condition on the row `row` (an
// alias of HORAS): every day's minutes and balance 0 or empty, every remark and punch text empty, the totals 0 or
// empty, and no balance carried in (Saldo_Ant 0 or empty). That is the row AbreMes makes and a month window, a day
// dialog left without saving or a printed month leaves it, under whatever company it was made. No window writes
// Saldo_Ant, but the month window, the statement and the annual extract add it: a row that carries one in is
// something. A value of another kind (a text in a number column, a fraction, a blob) is something, even where a window
// shows it as 0.
QString emptyRowCondition(const QString& row);

// A row under a key that is no month key is read by no window, yet it may be one of the employee's months written
// by another program (a blob spelling "12/2025"). So no month of his that it may be is shown as a figure, nor is a
// row made for that month beside it: the month its characters spell once a blob's bytes are read as text and NULs
// and blanks are dropped ("1/2026" spells 01/2026, a year always in four digits); none when they spell no month
// ("12/25", whose century nobody can tell), and then it may be any.
std::optional<QString> spelledMonth(const QVariant& stored);
// Whether a row under the unreadable key `stored` may be the employee's row of the month `key`.
bool mayBeMonth(const QVariant& stored, const QString& key);

// A month row no window reads as one of the employee's that may yet be one of his months: his own under a key that is
// no month key, or a row under a code that is a fraction next to his (row_limits::codesAFractionMayBe), whose month is
// the one its key is or may be.
struct OtherRow {
    QVariant key;       // HORAS.mesano as stored
    QVariant code = {}; // HORAS.Matricula, the fraction; none for a row under the employee's own code
    bool operator==(const OtherRow&) const = default;
};

// The condition, on the column `column`, of a code that is a fraction next to the code `code` (an SQL expression):
// strictly between code - 1 and code + 1 and not code itself, as two ranges, each one look into an index on `column`
// that reads none of the rows under `code`.
QString fractionBesideCondition(const QString& column, const QString& code);

// The employee's other rows (empty for nearly every employee), and the one rule every window, report and write asks
// them: which of them may be a given month.
class UnreadableKeys {
public:
    // Looks them up: one look into the index of the rows SQLite does not sum, and two into the table's index beside
    // his code. Raises the database's errors, before the caller has read or written anything of the month.
    UnreadableKeys(dao::Database& database, int32_t employee);
    // Rows a caller read itself (a report's one look for a whole company).
    explicit UnreadableKeys(std::vector<OtherRow> rows = {});
    // Those that may be the month `key`, in words for a box (unreadable_values::monthKey, fractionCodeMonth), naming
    // `employee` when the box names several.
    QStringList mayBe(const QString& key, const QString& employee = QString()) const;

private:
    std::vector<OtherRow> m_rows;
};

// A write of days into a month, or a new row of it, beside a row of the employee under a key that is no month key and
// may be that month: the write would go to one of two rows of the month, or make the second. Raised before anything
// is written (3021), naming that row; `key` and `otherRows` say which month and beside what, for a caller that goes on
// with other months.
class RefusedBesideUnreadableKey : public dao::DaoError {
public:
    RefusedBesideUnreadableKey(const QString& key, const QStringList& otherRows, bool creating);
    QString key;
    QStringList otherRows;
};

// One day of a month row as the windows and reports read it: an empty number is 0, an empty text "".
struct DayValues {
    int32_t toWork = 0;  // ATrab_d
    int32_t worked = 0;  // Trab_d
    int32_t balance = 0; // Saldo_d
    QString remark{};    // Obs_d
    QString punches{};   // Batidas_d, as stored
    bool operator==(const DayValues&) const = default;
};

// The month's totals and the balance carried into it (Saldo_Ant, which nothing in the program writes).
struct MonthTotals {
    int32_t Total_ATrab = 0;
    int32_t Total_Trab = 0;
    int32_t SaldoFinal = 0;
    int32_t Saldo_Ant = 0;
    // The month's final balance the month windows show: SaldoFinal + Saldo_Ant. Raises 6 beyond 32 bits.
    int32_t finalBalance() const;
    bool operator==(const MonthTotals&) const = default;
};

// A stored amount of minutes as a whole number, as every window and report reads one: empty is 0, a fraction
// goes to the nearest minute (a half to the even neighbour), a text counts when it reads as a number. Raises
// 13 for a value that is no number and 6 for one beyond 64 bits, each described in Portuguese.
int64_t wholeMinutes(const QVariant& value);

// Minutes summed in 64 bits narrowed to the 32 bits the windows and reports show; beyond them raises 6 ("Estouro"),
// never a wrapped figure.
int32_t narrowMinutes(int64_t minutes);
// A stored amount of minutes as the windows and reports show one, wholeMinutes narrowed to 32 bits; none when it
// cannot be read so (no number, or beyond 32 bits). Such a value is one employee's or one day's problem: a window or
// report shows it as unreadable (core/unreadable_values.h) and the rest as they are.
std::optional<int32_t> readableMinutes(const QVariant& value);

// One amount (to work, worked or balance) of each of a month's 31 days; none for a value that cannot be read.
using DayAmounts = std::array<std::optional<int32_t>, kDaysInRow>;
// The month's total of one amount, by the one rule every window, report and write sums a month with: all 31 days, also
// those the month does not have, added from the 1st, each step a whole number of 32 bits. None where a day is none, and
// from the first day where the running sum passes 32 bits: a later day that would bring it back makes no figure of it.
std::optional<int32_t> sumOfDays(const DayAmounts& days);

// Opens the employee's row of the date's month, creating it when there is none (HORAS.Empresa = the active
// company, every day and total at the database's defaults). The row is the recordset's current record.
// Two computers creating the same month make one row. Raises 3021 when the row can be neither found
// nor made (a refused insert), so a caller never loops, and RefusedBesideUnreadableKey when the employee has a row
// under a key that is no month key and may be this month: a second row of the month would be made beside it.
dao::Recordset AbreMes(dao::Database& database, int32_t employee, const QDate& month);

// The row when it exists; never creates one.
std::optional<dao::Recordset> findMonthRow(dao::Database& database, int32_t employee, const QDate& month);

// Day `day` (1 to 31) of the row's current record. Raises 13 for a value that is no number and 6 for
// one beyond 32 bits.
DayValues dayValues(dao::Recordset& row, int day);

// The three totals and Saldo_Ant as the row was read; an empty value is 0.
MonthTotals storedTotals(dao::Recordset& row);

// One day read for showing, whatever the row stores: an amount that cannot be read is 0 in `values` and flagged.
struct DayReading {
    DayValues values{};
    bool toWorkRead = true;
    bool workedRead = true;
    bool balanceRead = true;
    bool allRead() const { return toWorkRead && workedRead && balanceRead; }
};

// The month's totals as a window shows them: each the sum of its days (sumOfDays), the final balance with the
// carried-in one; none where a value it adds up cannot be read, or the sum passes 32 bits.
struct ShownTotals {
    std::optional<int32_t> toWork{};
    std::optional<int32_t> worked{};
    std::optional<int32_t> balance{}; // the days' balances, what SaldoFinal holds
    std::optional<int32_t> finalBalance{};
    bool operator==(const ShownTotals&) const = default;
};
ShownTotals shownTotals(const MonthTotals& totals);

// One of the month's stored totals (Total_ATrab, Total_Trab, SaldoFinal) that could not be read. Recalc writes over
// it with what the days add up to; until then it stands for a figure nobody can read.
struct UnreadableTotal {
    enum class Which { ToWork, Worked, Balance };
    Which which = Which::Balance;
    QVariant stored{};
    std::optional<int32_t> recounted{}; // what showMonth wrote over it
    // In words for a box of one employee's month: "o saldo gravado do mês ('abc')"; once recounted, "o saldo do mês
    // ('abc'), agora 04:00".
    QString words() const;
    // The same for a box of several employees and months: "o saldo de Ana em 03/2024 ('abc')", ", agora 04:00".
    QString words(const QString& employee, const QString& key) const;
    bool operator==(const UnreadableTotal&) const = default;
};

// A month row read for showing, raising for nothing it stores: its days, the totals they add up to, and each value
// that could not be read, and each total whose figures pass 32 bits, in words ("o saldo do dia 5 ('abc')"; empty
// when every value and total is a figure). A row that can be read whole is Recalc's to total and write; one that
// cannot is shown so and written nowhere.
struct MonthReading {
    std::array<DayReading, kDaysInRow> days{};
    ShownTotals totals{};
    QStringList unreadable{};
    // Those of `unreadable` the month's balance adds up (a day's balance, the sum past 32 bits), and, once showMonth
    // has left it as it was, the stored balance: what a report that shows the balance alone names.
    QStringList balanceUnreadable{};
    // Those of `unreadable` in days the month does not have (30 of February), which no window opens: a day saved in
    // the month clears them (writeDays).
    QStringList inAbsentDays{};
    // The stored totals that could not be read. They take no part in the days' sums, so they keep no month from being
    // recounted; showMonth names those it could not write over among `unreadable`, and their totals are no figures.
    std::vector<UnreadableTotal> unreadableTotals{};
    // The employee's rows under a key that is no month key and may be this month, in words: they may hold days of
    // the month too, so the totals are no figures (showMonth).
    QStringList otherRows{};
    bool allRead() const { return unreadable.isEmpty() && otherRows.isEmpty(); }
};
MonthReading readMonth(dao::Recordset& row);

// Whether a window or report has a month's totals recounted and written where they may be.
enum class Recount { No, Yes };

// A month as every window and report shows it, read by one rule. Its row (none: a month without one, its days empty)
// is read as it is; the employee's rows under a key that is no month key and may be this month (`keys`) are named in
// `reading.otherRows`, and then the totals are no figures and nothing is written, since such a row may hold this
// month's days too. Only a row read whole with none of those beside it has its totals recounted and written (Recalc),
// when `recount` asks for it; a recount that fails (a lock held elsewhere, say) leaves the totals the days add up to
// and is kept for the caller to report or not. Nothing here raises for what it cannot read.
//
// A stored total that could not be read is written over by that recount, and `recomputed` says so, for the caller's
// box: the user was shown "ilegível" for it a moment before (the main list), and must not see it change unsaid. Where
// the month is not recounted and written, such a total stays as it was, is named among `reading.unreadable`, and the
// total it stands for is no figure: nothing then shows a figure for a value its box calls unreadable.
struct ShownMonth {
    MonthReading reading;
    std::optional<VbError> recountFailure{};
    std::vector<UnreadableTotal> recomputed{};
};
ShownMonth showMonth(dao::Database& database, dao::Recordset* row, const QString& key, const UnreadableKeys& keys,
                     Recount recount);

// The employee's row of the month for a report that makes the months it shows: AbreMes's, made when missing, except
// beside a row under a key that may be the month (`keys`), where none is made and the row the month has, if any, is
// found.
std::optional<dao::Recordset> openUnlessBeside(dao::Database& database, int32_t employee, const QDate& month,
                                               const UnreadableKeys& keys);

// A month's stored balance (SaldoFinal) as a report or the previous balance reads it: none when it cannot be read
// (readableMinutes) or a row under a key that may be the month (`keys`) may hold it, what could not be read then in
// words naming `employee`.
struct StoredBalance {
    std::optional<int32_t> minutes;
    QStringList unreadable{};
};
StoredBalance storedBalance(const QVariant& stored, const QString& key, const UnreadableKeys& keys,
                            const QString& employee);

// Sums the row's days into the three totals (sumOfDays) and writes them into the row when one of them differs from
// what is stored; equal totals write nothing, so showing a month takes no write lock. A value that cannot be read
// raises 13 or 6, a sum past 32 bits 6, and nothing is written. Returns the month's totals as they now stand (the
// recordset keeps the values it was read with, so read the totals from here, not from the row).
// Without a transaction of the caller's, the row is read again under the write lock before it is summed,
// so days another computer saved meanwhile count. Inside the caller's transaction, which holds the write
// lock from its beginning, the row is summed as the caller opened it in that transaction.
MonthTotals Recalc(dao::Database& database, dao::Recordset& row);

// The previous month's SaldoFinal of the employee as MinutosHora ("-01:15" for -75), "00:00" when that
// month has no row or its SaldoFinal is empty, the unreadable mark when it cannot be read (storedBalance).
// January reads December of the year before.
QString PreSaldo(dao::Database& database, int32_t employee, const QDate& month);
// The same, and when it is the unreadable mark, what could not be read in words for the month window's box: "o
// pré-saldo, saldo gravado de 01/2009 ('abc')", or the rows that may be that month as UnreadableKeys names them; for
// the stored balance, how it is mended (unreadable_values::previousBalanceMending).
struct PreviousBalance {
    QString shown;
    QStringList unreadable{};
    QString mending{};
};
PreviousBalance previousBalance(dao::Database& database, int32_t employee, const QDate& month);

// One day to write: its values after the day rule and, for a day entered with punches, the punch text.
struct DayWrite {
    int day = 0; // 1 to 31
    day_balance::DayEntry entry{};
    std::optional<QString> punches{}; // Batidas_d; none leaves the stored punches as they are
};

// What a write of days did with the rest of its month. The month's totals are summed from its days with the days
// written in (sumOfDays) and written with them. But where a value of another day cannot be read (readableMinutes), or
// a sum passes 32 bits, the days are written and the totals stay as stored: a sum without that value would be a figure
// nobody can vouch for, and one past 32 bits a figure every window calls unreadable. A day written takes the place of
// whatever it held, so saving the day that holds such a value mends the month. A value that cannot be read in a day
// the month does not have (30 of February), which no window opens, is cleared instead (set to 0, what a new row holds)
// and named; a readable one there stays and counts.
struct WrittenDays {
    bool rowFound = true; // false: the month has no row, and nothing was written (writeDays)
    unreadable_values::WriteFindings found{};
    bool operator==(const WrittenDays&) const = default;
};

// Writes the days into the employee's existing row of the date's month and the month's totals summed from the row as
// it stands inside the same transaction (WrittenDays), so the bank balance and the next month's previous balance are
// right as soon as a day is saved. All or nothing: a failure writes no day and no total. Opens its own transaction only
// when the caller has none. Writes nothing when the row does not exist. Raises RefusedBesideUnreadableKey, writing
// nothing, beside a row under a key that may be the month: nothing is written beside a row that could not be read.
WrittenDays writeDays(dao::Database& database, int32_t employee, const QDate& month, const std::vector<DayWrite>& days);

// The same into the row AbreMes opens, creating it when the month has none, and refusing as writeDays does (the
// automatic entry).
WrittenDays writeDaysOpeningMonth(dao::Database& database, int32_t employee, const QDate& month,
                                  const std::vector<DayWrite>& days);

// Deletes the rows of the month `key` ("MM/yyyy") that carry the company, of every employee or of the one
// given: rows are chosen by the company recorded in the row.
void deleteCompanyMonth(dao::Database& database, int16_t company, const QString& key);
void deleteEmployeeMonth(dao::Database& database, int16_t company, int32_t employee, const QString& key);
// Deletes every month row of every company.
void deleteAll(dao::Database& database);

} // namespace month_rows
