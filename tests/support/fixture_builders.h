#pragma once

#include "platform/dao/database.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

// Builders of database rows for tests and benchmarks alike (no test framework here): a company, an
// employee, a month row filled as the month windows leave it, and a whole database of N employees × M months.

// A new database file as the program has it once started on the one the build delivers (programSchema), protected
// with `password`.
void makeDatabase(const QString& path, const QString& password = QStringLiteral("358024"));

// Adds a company; its code, given by the database unless `code` names one.
int32_t makeCompany(dao::Database& database, const QString& nome, std::optional<int32_t> code = std::nullopt);

struct EmployeeSpec {
    QString Nome{};
    int32_t Empresa = 1;
    std::optional<int32_t> Matricula{}; // none: the employee's own code
    QString DEPTO{};
    QString CARGO{};
    QVariant rescisao{}; // a QDate, a text stored as it stands, or none for Null
};

// Adds an employee; its code (FUNCS.Codigo, the key month rows point at).
int32_t makeEmployee(dao::Database& database, const EmployeeSpec& spec);

struct MonthRowSpec {
    int32_t Matricula = 0; // the employee's FUNCS.Codigo
    QString mesano{};      // "MM/YYYY"
    int32_t SaldoFinal = 0;
    int16_t Empresa = 1;
    QVariant Saldo_Ant{}; // none: Null
};

// Adds one month row with every day filled: minutes on every day, punches on working days.
void monthRow(dao::Database& database, const MonthRowSpec& spec);

// "MM/YYYY" of the month `index` months after January 2015.
QString monthOf(int index);

// A new database at `path` with one company (code 1), `employees` employees (codes 1…N, every tenth
// dismissed) and `months` month rows for each, written in one transaction.
void fillHourBank(const QString& path, int employees, int months);
