#pragma once

#include <QString>

namespace dao {
class Database;
}

// What the rows of a copy of the program's database hold, against what the program writes and can hold: codes
// from 1 to the limit of their kind (core/row_limits.h), and every code that refers to a company or an employee
// within that kind's range; stored minutes as whole numbers within the bounds of core/row_limits.h; month keys as
// the program writes them (month_rows::isMonthKey); texts no longer than their column's declared size, to which
// every window and the import hold; FUNCS.Matricula a 32-bit number; and an access password the program can check
// (access_password::isCheckable). For a copy whose tables are already known to be defined as the program defines
// them; each table is read by one statement, whatever its rows.
//
// Empty when every row passes; else what the first offending row of the first table holds, naming the table, the
// column and the row's key, in Portuguese ("a tabela FUNCS, coluna Nome, do funcionário de código 7, tem 100000
// caracteres; o Horalis grava no máximo 50"). Raises the database's errors.
//
// A large table is read in parts at once where processors are free, each part through a connection of its own
// that opens the file read-only as unchanging: `database` is a copy that nothing writes while it is checked.
QString firstUnfitRow(dao::Database& database);
// The same with every table read in `parts` parts at once, whatever its size.
QString firstUnfitRow(dao::Database& database, int parts);
