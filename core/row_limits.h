#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// What a value of the program's rows may be, for the restore's check of an archive's rows and for the readers of
// the database in use, which another copy or another tool may have written.
namespace row_limits {

// The codes the program keeps in its own variables: a company's in 16 bits, an employee's in 32, each from 1 (the
// counters of AUTOINCREMENT start there). A code that refers to a company or an employee lies in the same range.
constexpr int64_t kHighestCompanyCode = std::numeric_limits<int16_t>::max();
constexpr int64_t kHighestEmployeeCode = std::numeric_limits<int32_t>::max();

// Stored minutes. The windows write at most a day of minutes to work or worked (a time of day) and twice that as a
// balance (a credit at 100%); a week of minutes leaves room for what an earlier version may have kept. A month's
// totals are sums of its 31 days, and the balance carried into a month is held to the same bound. So a month's
// figure, and the carried balance added to it, fit the 32 bits the windows show; and the sum of every month row an
// employee can have (twelve months of 9,999 years, about 3.7e10 minutes), even of a whole company, stays far inside
// the 64 bits the program sums in.
constexpr int64_t kDayMinutes = 7 * 24 * 60;        // 10,080
constexpr int64_t kMonthMinutes = 31 * kDayMinutes; // 312,480

// The stored value as a whole number when it is one (SQLite's integer class, read as int or qlonglong); none for
// Null, a text, a fraction or anything else.
std::optional<int64_t> wholeNumber(const QVariant& stored);

// An employee's code (FUNCS.Codigo, HORAS.Matricula) and a company's (EMPRESAS.Codigo, FUNCS.Empresa) as read from
// a row: whole, never cut to fit, and within the range above. Anything else raises 6 ("Estouro") naming the value,
// so a reader stops with the error box rather than take one employee's or company's rows for another's.
int32_t employeeCode(const QVariant& stored);
int16_t companyCode(const QVariant& stored);
// The same without raising: none for what employeeCode refuses, for a reader that shows or names such a row apart.
std::optional<int32_t> readableEmployeeCode(const QVariant& stored);

// The employees a month row under a code that is a fraction (HORAS.Matricula 1.5) may belong to. Another program
// turned some employee's code into a number that is none; every reckoning that makes a whole number of it again
// (cutting it off, rounding it down, up or to the nearest, a half to even) gives one of the two whole codes around it,
// never one farther. So the row may be the month of either, and of no one else: those of the two within the range
// above (1 and 2 for 1.5, 1 alone for 0.5), none for a whole number or what is no number. Such a row is the month of
// no employee the program can tell, and no month of those two is shown as a figure or written beside it.
std::vector<int32_t> codesAFractionMayBe(const QVariant& stored);

// The code AUTOINCREMENT gives a table's next row: one past the larger of its counter and its highest code (an
// empty one counts as 0). A counter or code that is no whole number, or SQLite's last, leaves no code to give: the
// largest number of 64 bits.
int64_t nextCode(const QVariant& counter, const QVariant& highestCode);

// What a register says, and stores nothing, when the next code would pass the highest of its kind.
QString companyCodesUsedUp();
QString employeeCodesUsedUp();

} // namespace row_limits
