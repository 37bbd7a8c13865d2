#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The figures of the two month balance reports, read from the stored month totals (every write of days
// recomputes its month's totals in the same transaction, so they are current). Sums and averages run in 64
// bits; the reports print them with MinutosHora.
namespace balance_figures {

// One employee's line of the balance by employee: the stored SaldoFinal of the month, 0 without a row or
// with an empty one.
struct EmployeeBalance {
    QString name;
    QString department; // empty for Null
    int32_t balance = 0;
    bool operator==(const EmployeeBalance&) const = default;
};

// The company's employees, dismissed ones too, by department and then by name; only those of `department`
// when one is given (compared with "=" in the column's PTBR order, so case variants are one department).
// `monthKey` is "MM/yyyy". Raises the database's errors.
std::vector<EmployeeBalance> employeeBalances(dao::Database& database, int16_t company,
                                              const std::optional<QString>& department, const QString& monthKey);
int64_t totalOf(const std::vector<EmployeeBalance>& balances);

// One department's row of the balance by department. Employees without a department (Null, empty or
// blank) make one row of their own, with an empty name; every employee counts in exactly one row.
struct DepartmentBalance {
    QString department;
    int64_t employees = 0;
    int64_t sum = 0;
    int64_t average() const;
    bool operator==(const DepartmentBalance&) const = default;
};

// The company's departments in the column's order (the row without a department first), each as one of its
// employees stored it, with the count of its employees and the sum of their month balances.
std::vector<DepartmentBalance> departmentBalances(dao::Database& database, int16_t company, const QString& monthKey);
// The whole company's row: every department's employees and sums together.
DepartmentBalance totalsOf(const std::vector<DepartmentBalance>& departments);

// `sum` / `count` to whole minutes, a value exactly halfway going to the even neighbour; 0 without a count.
int64_t averageMinutes(int64_t sum, int64_t count);

// The first `count` characters of `text`, a character being a grapheme cluster, so a cut never splits an
// accent from its letter.
QString leftCharacters(const QString& text, int count);

} // namespace balance_figures
