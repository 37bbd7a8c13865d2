#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The main window's employee list without the window: which employees a company has, in the list's
// order, each with the bank balance, and how a row reads and looks.
namespace employee_list {

// Colours of a dismissed employee's row (OLE colours, red in the lowest byte).
constexpr int32_t kDismissedBackColor = 16512244; // &HFBF4F4
constexpr int32_t kDismissedForeColor = 4210752;  // &H404040, dark grey

struct Row {
    // FUNCS.Codigo, the row data by which the employee is opened; 0 (no code) for one stored beyond the range the
    // program holds, whose row opens nothing.
    int32_t Codigo = 0;
    QString Matricula;
    QString Nome;
    QString Depto;
    QString Cargo;
    bool dismissed = false;
    std::optional<int32_t> balance = 0; // minutes; none when a month's balance cannot be read, or the code
};

// The bank balance as shown: empty for 0, else "HH:MM" with a leading "-" when negative; the unreadable mark
// (core/unreadable_values.h) for none.
QString balanceText(std::optional<int32_t> minutes);

// The row's five cells joined by tabs, as the grid takes a new row (see employee_grid::rowText).
QString rowText(const Row& row);

// What one load of the list read: its rows, and what it could not read, in words for the list's one box.
struct Listing {
    std::vector<Row> rows;
    QStringList unreadable{}; // values whose rows show the unreadable mark
    QStringList leftOut{};    // employees no company's list holds, month rows of no employee, and of a fraction code
    bool operator==(const Listing&) const = default;
};

// The company's employees, the ones without a dismissal date first by name, then the others by date and name,
// each with the sum of SaldoFinal over all the employee's month rows, as the month windows and reports see them
// (whatever company the rows carry; the carried-in balance is not part of it): month_balances::bankBalances, one
// query, and the rows of an employee whose balances SQLite cannot sum as the program reads them. A value the program
// cannot read is that employee's alone: his row is listed with the rest, without a balance when one of his months'
// balances is no number, one of his rows is under a key that is no month (whose month nobody can tell) or the sum
// passes 32 bits, and without a code either when his own is beyond the program's range. A month row under a code that
// is a fraction next to his (row_limits::codesAFractionMayBe) may be his: his balance is none, and the row is named
// once with the employees it may belong to. Besides them, the employees of no company the program can read and the
// month rows of no employee it can read, which no list would show, are named. Raises the database's errors.
Listing read(dao::Database& database, int16_t empresa);

} // namespace employee_list
