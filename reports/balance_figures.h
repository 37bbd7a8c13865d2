#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The figures of the two month balance reports, read from the stored month totals (every write of days
// recomputes its month's totals in the same transaction, so they are current). Sums and averages run in 64
// bits; the reports print them with MinutosHora.
//
// A balance the program cannot read (month_rows::readableMinutes), a row of the employee under a key that is no month
// key or under a code that is a fraction next to his and may be the month (month_rows::OtherRow), or an employee whose
// code it cannot hold, is that employee's
// alone: his line has no figure, nor does any sum that would include it, and it is named in words for the
// report's one box (core/unreadable_values.h). Every other line keeps its figure.
namespace balance_figures {

// One employee's line of the balance by employee: the stored SaldoFinal of the month, 0 without a row or
// with an empty one; none, and what could not be read in words, when it cannot be read.
struct EmployeeBalance {
    QString name;
    QString department; // empty for Null
    std::optional<int32_t> balance = 0;
    QString unreadable{};
    bool operator==(const EmployeeBalance&) const = default;
};

// The company's employees, dismissed ones too, by department and then by name; only those of `department`
// when one is given (compared with "=" in the column's PTBR order, so case variants are one department).
// `monthKey` is "MM/yyyy". Raises the database's errors.
std::vector<EmployeeBalance> employeeBalances(dao::Database& database, int16_t company,
                                              const std::optional<QString>& department, const QString& monthKey);
// None when a line has no figure.
std::optional<int64_t> totalOf(const std::vector<EmployeeBalance>& balances);

// One department's row of the balance by department. Employees without a department (Null, empty or
// blank) make one row of their own, with an empty name; every employee counts in exactly one row. The sum, and
// so the average, is none when one of its employees' balances cannot be read.
struct DepartmentBalance {
    QString department;
    int64_t employees = 0;
    std::optional<int64_t> sum = 0;
    QStringList unreadable{};
    std::optional<int64_t> average() const;
    bool operator==(const DepartmentBalance&) const = default;
};

// The company's departments in the column's order (the row without a department first), each as one of its
// employees stored it, with the count of its employees and the sum of their month balances.
std::vector<DepartmentBalance> departmentBalances(dao::Database& database, int16_t company, const QString& monthKey);
// The whole company's row: every department's employees and sums together.
DepartmentBalance totalsOf(const std::vector<DepartmentBalance>& departments);

// `sum` / `count` to whole minutes, a value exactly halfway going to the even neighbour; 0 without a count.
int64_t averageMinutes(int64_t sum, int64_t count);

// Every line's or row's unreadable values in words, in the report's order, for its one box.
QStringList unreadableOf(const std::vector<EmployeeBalance>& balances);
QStringList unreadableOf(const std::vector<DepartmentBalance>& departments);

// A figure as the reports print it (MinutosHora), or the unreadable mark.
QString shownMinutes(const std::optional<int64_t>& minutes);

// The first `count` characters of `text`, a character being a grapheme cluster, so a cut never splits an
// accent from its letter.
QString leftCharacters(const QString& text, int count);
// The same followed by "…" (after the blanks it ends with) when the text was longer, so a printed cut is seen as one.
QString shortened(const QString& text, int count);

} // namespace balance_figures
