#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The figures of the annual balance table: each employee's twelve month balances of a year, recomputed from
// the days before they are read.
namespace year_balances {

struct EmployeeYear {
    QString name;
    std::array<int32_t, 12> months{}; // SaldoFinal of January to December; 0 for a month without a row
    int64_t total = 0;
    bool operator==(const EmployeeYear&) const = default;
};

// The company's employees, dismissed ones too, by name; only those of `department` when one is given
// (compared with "=" in the column's PTBR order). Every month row read has its three totals recomputed and
// stored first, all in one transaction; a month without a row stays without one. A row whose totals cannot
// be stored still prints what its days add up to, and nothing is said: the report is a reading, and the
// next one stores them. Raises the database's errors of the reading.
std::vector<EmployeeYear> yearBalances(dao::Database& database, int16_t company,
                                       const std::optional<QString>& department, int year);

int64_t grandTotal(const std::vector<EmployeeYear>& employees);

} // namespace year_balances
