#pragma once

#include "platform/legacy_source.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace dao {
class Database;
}

// The import of the employees of the earlier version (Horalis 1.x, an Access file named VuruvEd.mdb)
// without the window: reading and checking the old file whole, then replacing every employee and every
// month row of the current database in one transaction. FrmMain::MnuImport_Click asks the user around it.
namespace legacy_import {

// The open-file dialog's filter: the earlier file's name, which the program's file chooser shows as it is and matches
// in any letter case.
QString fileFilter();

// The old file as the program reads it: in a child copy of the running program (see
// platform/legacy_reader_process.h), so that a damaged file can end that copy but never this one.
std::unique_ptr<LegacySource> openInChildProcess(const QString& file);

// One employee of the old file, as he is written into FUNCS.
struct Employee {
    int32_t codigo = 0; // becomes FUNCS.Matricula
    QString Nome;
    QString CTPS;
    QString DEPTO; // the department's name, empty when the old file has none for his code
};

// The old file's departments, read once. A code finds the first department whose code equals it: as whole
// numbers when both are ("007" finds 7), else as trimmed texts without regard to case. An empty code, or
// one no department has, finds the empty text.
class DepartmentNames {
public:
    // Rows of DEPTOS with the fields CODIGO and NOME.
    explicit DepartmentNames(const std::vector<LegacyRow>& rows);
    QString nameOf(const QString& code) const;

private:
    QHash<qlonglong, QString> m_byNumber;
    QHash<QString, QString> m_byText;
};

// The departments of the old file (table DEPTOS). Raises LegacyReadError when they cannot be read.
DepartmentNames readDepartments(LegacySource& source);

// Every employee of the old file, in its own order, with his department's name, checked before anything is
// written: the code a whole 32-bit number, name, CTPS and department name at most 50 characters. Raises
// LegacyReadError with the reason, naming the employee, for the first that fails, and for a file that
// cannot be read or lacks FUNCS, DEPTOS or one of their six fields.
std::vector<Employee> readEmployees(LegacySource& source);

// The company the imported employees join: the lowest EMPRESAS.Codigo, or 1 when there is none. Raises
// VbError when that code does not fit the employees' 16-bit Empresa.
int16_t targetCompany(dao::Database& database);

// In one transaction: deletes every employee and every month row of every company, then adds `imported`
// to the target company, calling `showName` with each name as it is written. Any failure rolls the whole
// transaction back and is raised (VbError); the database is then as it was.
void replaceEmployees(dao::Database& database, const std::vector<Employee>& imported,
                      const std::function<void(const QString& name)>& showName);

} // namespace legacy_import
