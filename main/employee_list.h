#pragma once

#include <QString>
#include <cstdint>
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
    int32_t Codigo = 0; // FUNCS.Codigo, the row data by which the employee is opened
    QString Matricula;
    QString Nome;
    QString Depto;
    QString Cargo;
    bool dismissed = false;
    int32_t balance = 0; // minutes
};

// The bank balance as shown: empty for 0, else "HH:MM" with a leading "-" when negative.
QString balanceText(int32_t minutes);

// The row's five cells joined by tabs, as the grid takes a new row (see employee_grid::rowText).
QString rowText(const Row& row);

// The company's employees, the ones without a dismissal date first by name, then the others by date and name,
// each with the sum of SaldoFinal over all the employee's month rows under a month key, as the month windows and
// reports see them (whatever company the rows carry; the carried-in balance is not part of it):
// month_balances::bankBalances, one query, and the rows of an employee whose balances SQLite cannot sum as the
// program reads them. Raises VbError (DaoError) when it fails; 6 ("Estouro") for a balance beyond 32 bits or a code
// the program cannot hold, 13 for a balance that is no number.
std::vector<Row> read(dao::Database& database, int16_t empresa);

} // namespace employee_list
