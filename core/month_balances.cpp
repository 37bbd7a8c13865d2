#include "core/month_balances.h"

#include "platform/dao/recordset.h"

namespace month_balances {

namespace {

// A correlated sum, which the index on HORAS (Matricula, SaldoFinal) answers without reading the month rows
// themselves.
const QString kBankBalances =
    QStringLiteral("SELECT Codigo, Matricula, Nome, Depto, rescisao, Cargo, "
                   "(SELECT SUM(HORAS.SaldoFinal) FROM HORAS WHERE HORAS.Matricula = FUNCS.Codigo) AS TKS "
                   "FROM FUNCS WHERE FUNCS.Empresa = ? ORDER BY rescisao, Nome");

// The month row joins its employee (HORAS holds one row per employee and month).
const QString kEmployeeBalances = QStringLiteral("SELECT f.Nome, f.DEPTO, h.SaldoFinal FROM FUNCS f "
                                                 "LEFT JOIN HORAS h ON h.Matricula = f.Codigo AND h.mesano = ?1 "
                                                 "WHERE f.Empresa = ?2 %1 ORDER BY f.DEPTO, f.Nome, f.Codigo");
const QString kOfDepartment = QStringLiteral("AND f.DEPTO = ?3");

// Null, empty and blank departments group under Null. The CASE keeps the column's PTBR collation for the
// others.
const QString kDepartmentBalances = QStringLiteral(
    "SELECT MIN(f.DEPTO) AS DEPTO, COUNT(*) AS Funcs, SUM(COALESCE(h.SaldoFinal, 0)) AS Soma FROM FUNCS f "
    "LEFT JOIN HORAS h ON h.Matricula = f.Codigo AND h.mesano = ?1 "
    "WHERE f.Empresa = ?2 "
    "GROUP BY (CASE WHEN trim(f.DEPTO) = '' THEN NULL ELSE f.DEPTO END) COLLATE PTBR "
    "ORDER BY (CASE WHEN trim(f.DEPTO) = '' THEN NULL ELSE f.DEPTO END) COLLATE PTBR");

} // namespace

const QString& bankBalanceQuery() {
    return kBankBalances;
}

dao::Recordset bankBalances(dao::Database& database, int16_t company) {
    return database.OpenRecordset(kBankBalances, {company});
}

dao::Recordset employeeMonthBalances(dao::Database& database, int16_t company, const std::optional<QString>& department,
                                     const QString& monthKey) {
    QVariantList params{monthKey, company};
    if (department) params << *department;
    return database.OpenRecordset(kEmployeeBalances.arg(department ? kOfDepartment : QString()), params);
}

dao::Recordset departmentMonthBalances(dao::Database& database, int16_t company, const QString& monthKey) {
    return database.OpenRecordset(kDepartmentBalances, {monthKey, company});
}

} // namespace month_balances
