#pragma once

#include "platform/dao/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <map>
#include <optional>

// The employees: the one place that reads and writes FUNCS (the month rows, HORAS, are core/month_rows; the
// balances read from both, core/month_balances). Windows and reports call these with the connection they hold
// and write no SQL of their own on the table. Every value is a bound parameter; none of these begins or commits
// a transaction, so a caller's transaction covers them. All raise the database's errors.
//
// A recordset returned here names the fields it holds; callers read them by name.
namespace employees {

// The company's employees, dismissed ones too, by name and then by code: Codigo, Nome, CARGO, admissao,
// rescisao.
dao::Recordset ofCompany(dao::Database& database, int32_t company);
// The same of one department, compared with "=" in the column's PTBR order, so case variants are one
// department and the text is never a pattern.
dao::Recordset ofDepartment(dao::Database& database, int32_t company, const QString& department);
// The same of those without a department: Null, empty or blanks.
dao::Recordset withoutDepartment(dao::Database& database, int32_t company);
// Whether the company has an employee without a department.
bool anyWithoutDepartment(dao::Database& database, int32_t company);
// Every employee's name by code, as stored, of the database `schema` of the connection (main, or one attached to it).
std::map<qint64, QString> namesByCode(dao::Database& database, const QString& schema);

// The departments of the company's employees in alphabetical order, each once: texts that differ only in
// case are one department (the column's PTBR collation), and Null or blank departments are no department.
// A department is given as one of its employees stored it.
QStringList departmentsOf(dao::Database& database, int16_t company);

// The employees whose company is no company code the program can hold (Null, below 1, past 16 bits, a text), so no
// company's list holds them: Codigo, Nome, Empresa, by code.
dao::Recordset withUnreadableCompany(dao::Database& database);

// Every employee of every company by name, for the employee picker: CODIGO, Matricula, NOME, CARGO.
dao::Recordset pickerList(dao::Database& database);

// The register's set: every field of the company's employees by name, a recordset whose rows the register
// edits, adds and deletes.
dao::Recordset registerSet(dao::Database& database, int32_t company);

// Deletes the employee current in `registered` (a set registerSet opened), and only his row: his month rows stay,
// so that a deletion never takes away the hours typed. The row leaves the set. Raises 3167 when
// another user deleted it first (it has left the set all the same), and the database's other errors.
void deleteCurrent(dao::Recordset& registered);

// Every field of the employee `code` (FUNCS.Codigo); no current record when there is none.
dao::Recordset byCode(dao::Database& database, int32_t code);
// The employee's name, empty for Null; none when there is no such employee.
std::optional<QString> nameOf(dao::Database& database, int32_t code);
// The employee's company; none when there is no such employee.
std::optional<int32_t> companyOf(dao::Database& database, int32_t code);

// The name of the company's employee holding `matricula`, empty for Null; none when nobody holds it.
std::optional<QString> matriculaHolder(dao::Database& database, int32_t company, int32_t matricula);
// The number of employees and the highest Matricula (Null when every one is empty), in fields 0 and 1.
dao::Recordset matriculaCountAndHighest(dao::Database& database);

// The roles and the departments every employee of every company has, each once in the column's order, as
// stored (Null as an empty text), for the register's drop-down lists.
QStringList allRoles(dao::Database& database);
QStringList allDepartments(dao::Database& database);

// The code of the first employee by name (then code) whose CPF begins with `text`; the comparison stands where
// a pattern would, so "%", "_" or "[" are only characters.
std::optional<int32_t> firstWithCpfPrefix(dao::Database& database, const QString& text);

// One employee as the import from the earlier version stores him.
struct NewEmployee {
    int32_t matricula = 0;
    QString name{};
    QString workCard{}; // CTPS
    QString department{};
    int16_t company = 0;
};
// Raises 6 ("Estouro", employeeCodesUsedUp) when the code the employee would get passes the highest an employee can
// have; the caller's transaction then stores nothing.
void add(dao::Database& database, const NewEmployee& employee);
// The code the next employee stored gets (row_limits::nextCode), which may lie past the highest an employee can have.
int64_t nextCode(dao::Database& database);
// Deletes every employee of every company.
void deleteAll(dao::Database& database);

// 01/01/1000: what a date field of FUNCS holds for "no date" (admissao of an employee entered without one).
inline const QDate kNoDate{1000, 1, 1};

// The day a date field of FUNCS (admissao, rescisao) holds; none for Null or any value that is no date.
std::optional<QDate> dayHeld(const QVariant& field);

// The two rules of dismissal the program keeps. Both count only a field that holds a date (Null, a text or
// any other value is no dismissal).
// The main window's list and the automatic entry: a dismissal day later than 31/12/1900.
bool dismissedAfter1900(const QVariant& rescisao);
// The register's listing of employees: any date but kNoDate.
bool holdsDismissalDate(const QVariant& rescisao);

} // namespace employees
