#pragma once

#include <QString>
#include <QStringList>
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
    // SaldoFinal of January to December; 0 for a month without a row; none for one whose days' balances cannot
    // be read (month_rows::readMonth), or whose stored balance cannot be read and was not written over, and for every
    // month of an employee whose code the program cannot hold.
    std::array<std::optional<int32_t>, 12> months{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::optional<int64_t> total = 0; // none when a month is
    QStringList unreadable{};         // what makes a figure none, in words, for the report's one box
    QStringList recomputed{};         // the stored totals written over with what the days add up to, in words
    bool operator==(const EmployeeYear&) const = default;
};

// The company's employees, dismissed ones too, by name; only those of `department` when one is given
// (compared with "=" in the column's PTBR order). Every month row read has its three totals recomputed and
// stored first, all in one transaction; a month without a row stays without one. A row whose totals cannot
// be stored still prints what its days add up to, and nothing is said: the report is a reading, and the
// next one stores them; but a stored balance that cannot be read is then no figure. A row with a value that cannot be
// read is written nowhere. Raises the database's errors of the reading.
std::vector<EmployeeYear> yearBalances(dao::Database& database, int16_t company,
                                       const std::optional<QString>& department, int year);

// None when an employee's total is.
std::optional<int64_t> grandTotal(const std::vector<EmployeeYear>& employees);

} // namespace year_balances
