#pragma once

#include "platform/dao/database.h"

#include <QString>
#include <cstdint>
#include <optional>

// The stored month balances (HORAS.SaldoFinal) read together with their employees (FUNCS), each list in one
// statement rather than one per employee. Every write of days recomputes its month's totals in the same
// transaction (core/month_rows), so the stored balances are current. Values are bound parameters; nothing here
// writes. All raise the database's errors.
namespace month_balances {

// The index of the month rows whose balances bankBalances leaves to its caller (under no month key, or a balance
// that is no number of 32 bits), of which a database the program wrote holds none: the statement tests each employee
// with one look into it instead of reading all his rows. Its condition is the one the statement tests, the same
// expression, so SQLite uses it; a database without it lists the same, slower. Every start adds it
// (modHoralis::AtualizaBanco).
inline constexpr char kUnsummableRowsIndex[] = "HORAS_NaoSomavel";
// CREATE INDEX IF NOT EXISTS of that index, and its CREATE INDEX as SQLite keeps it, which a database made by an
// earlier build may keep with another condition (the start then makes it anew).
QString unsummableRowsIndexStatement();
QString unsummableRowsIndexDefinition();

// The statement of bankBalances, its one parameter the company's code (the benchmark runs it as it is).
const QString& bankBalanceQuery();

// The company's employees, the ones without a dismissal date first by name, then the others by date and name:
// Codigo, Matricula, Nome, Depto, rescisao, Cargo and TKS, the sum of SaldoFinal over all the employee's month
// rows (whatever company the rows carry; 0 without a row; the carried-in balance is not part of it), where SQLite's
// sum is the program's: every row under a month key (month_rows::isMonthKey) and every SaldoFinal empty or a whole
// number of 32 bits, and no row under a code that is a fraction next to his (row_limits::codesAFractionMayBe). Null (or
// a real, for a fraction in a balance) for any other employee, whose rows finalBalancesOf gives.
dao::Recordset bankBalances(dao::Database& database, int16_t company);

// The month rows of the company's employees under a key that is no month key (month_rows::isMonthKey), and those under
// a code that is a fraction next to one of theirs (month_rows::OtherRow), by employee: Matricula (the employee's code),
// mesano and Fracao (the fraction; Null for his own row). One look into kUnsummableRowsIndex, which holds the first,
// and two into the table's index beside each employee's code; none in a database the program wrote.
dao::Recordset unreadableKeysOf(dao::Database& database, int16_t company);

// The month rows whose employee code is no code the program can hold (below 1, past 32 bits, a text, a blob) and no
// employee's, so no employee can own them: Matricula, mesano. (Those of an employee stored under such a code are named
// with him, and a fraction next to an employee's code with him.) They lie at the two ends of the table's index on
// Matricula, which is all the statement reads.
dao::Recordset unownedRows(dao::Database& database);

// Every month row of the employee, under any key, and every row under a code that is a fraction next to his
// (row_limits::codesAFractionMayBe), which may be one of his months: Matricula, mesano, SaldoFinal, in the order they
// were stored.
dao::Recordset finalBalancesOf(dao::Database& database, int32_t employee);

// The company's employees, dismissed ones too, by department, name and code, each with the SaldoFinal of the
// month `monthKey` ("MM/yyyy"; Null without a row): Codigo, Nome, DEPTO, SaldoFinal. Only those of `department` when
// one is given, compared with "=" in the column's PTBR order.
dao::Recordset employeeMonthBalances(dao::Database& database, int16_t company, const std::optional<QString>& department,
                                     const QString& monthKey);

// The company's employees, dismissed ones too, grouped by department in the column's order, each with the SaldoFinal
// of the month `monthKey` (Null without a row): Grupo, the department's number from 1 in that order, DEPTO as the
// employee stored it, Codigo, Nome and SaldoFinal. Null, empty and blank departments make the first group, and the PTBR
// order keeps "vendas" and "Vendas" one group. The balances are summed by the caller, by the program's reading of
// minutes.
dao::Recordset departmentMonthBalances(dao::Database& database, int16_t company, const QString& monthKey);

} // namespace month_balances
