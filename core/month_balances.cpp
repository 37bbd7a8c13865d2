#include "core/month_balances.h"

#include "core/month_rows.h"
#include "core/row_limits.h"
#include "platform/dao/recordset.h"

namespace month_balances {

namespace {

// SQLite sums an employee's balances where its sum is what the program's reading would give: none of his month rows is
// one it must not sum, which the index of those rows answers in one look (a database the program wrote holds none),
// and no row lies under a code that is a fraction next to his, which two looks into the table's index answer; a
// fraction in a balance makes the sum a real. Any other employee's TKS is Null, and his rows are read one by one.
// Without the index the list is the same, slower: each employee's month rows are read whole.
const QString kBankBalances =
    QStringLiteral("SELECT Codigo, Matricula, Nome, Depto, rescisao, Cargo, "
                   "CASE WHEN EXISTS (SELECT 1 FROM HORAS WHERE HORAS.Matricula = FUNCS.Codigo AND %1) "
                   "OR EXISTS (SELECT 1 FROM HORAS WHERE %2) THEN NULL "
                   "ELSE coalesce((SELECT sum(SaldoFinal) FROM HORAS WHERE HORAS.Matricula = FUNCS.Codigo), 0) END "
                   "AS TKS FROM FUNCS WHERE FUNCS.Empresa = ? ORDER BY rescisao, Nome")
        .arg(month_rows::unsummableCondition(),
             month_rows::fractionBesideCondition(QStringLiteral("HORAS.Matricula"), QStringLiteral("FUNCS.Codigo")));

// The whole condition of the index stands as a term of its own, which is what lets SQLite read the index for it; the
// rows under a fraction next to an employee's code come from two looks into the table's index beside it.
const QString kUnreadableKeys =
    QStringLiteral("SELECT Matricula, mesano, NULL AS Fracao, rowid AS Ordem FROM HORAS WHERE %1 AND NOT %2 AND "
                   "Matricula IN (SELECT Codigo FROM FUNCS WHERE Empresa = ?1) "
                   "UNION ALL SELECT f.Codigo, h.mesano, h.Matricula, h.rowid FROM FUNCS f JOIN HORAS h ON %3 "
                   "WHERE f.Empresa = ?1 ORDER BY Matricula, Ordem");

// Texts and blobs sort after every number, so the two ends of the index on (Matricula, mesano) hold all the codes no
// employee can have, and the column takes no Null. A fraction inside the range (a code of 5.5) may be the month of the
// employee on either side of it (row_limits::codesAFractionMayBe), and is named with them; one at the ends (0.5) too,
// when such an employee is there. The order is the sort's ("+"): sorted by the index, SQLite would read all of it
// rather than its two ends. The rows of an employee stored under such a code are his, named with him (his list shows
// him without a code), not again one by one.
const QString kUnownedRows =
    QStringLiteral("SELECT Matricula, mesano FROM HORAS WHERE (Matricula < 1 OR Matricula > %1) AND Matricula NOT IN "
                   "(SELECT Codigo FROM FUNCS) AND NOT (typeof(Matricula) = 'real' AND EXISTS (SELECT 1 FROM FUNCS "
                   "WHERE Codigo > HORAS.Matricula - 1 AND Codigo < HORAS.Matricula + 1 AND Codigo BETWEEN 1 AND %1)) "
                   "ORDER BY +Matricula, +mesano")
        .arg(row_limits::kHighestEmployeeCode);

const QString kFinalBalances =
    QStringLiteral("SELECT Matricula, mesano, SaldoFinal FROM HORAS WHERE Matricula = ?1 OR %1 ORDER BY rowid")
        .arg(month_rows::fractionBesideCondition(QStringLiteral("Matricula"), QStringLiteral("?1")));

// The month row joins its employee (HORAS holds one row per employee and month).
const QString kEmployeeBalances = QStringLiteral("SELECT f.Codigo, f.Nome, f.DEPTO, h.SaldoFinal FROM FUNCS f "
                                                 "LEFT JOIN HORAS h ON h.Matricula = f.Codigo AND h.mesano = ?1 "
                                                 "WHERE f.Empresa = ?2 %1 ORDER BY f.DEPTO, f.Nome, f.Codigo");
const QString kOfDepartment = QStringLiteral("AND f.DEPTO = ?3");

// Null, empty and blank departments are one group, the first. The CASE keeps the column's PTBR collation for the
// others, so the rank gives "vendas" and "Vendas" one number.
const QString kDepartmentBalances = QStringLiteral(
    "SELECT DENSE_RANK() OVER (ORDER BY (CASE WHEN trim(f.DEPTO) = '' THEN NULL ELSE f.DEPTO END) COLLATE PTBR) "
    "AS Grupo, f.DEPTO, f.Codigo, f.Nome, h.SaldoFinal FROM FUNCS f "
    "LEFT JOIN HORAS h ON h.Matricula = f.Codigo AND h.mesano = ?1 "
    "WHERE f.Empresa = ?2 ORDER BY Grupo, f.Codigo");

} // namespace

QString unsummableRowsIndexStatement() {
    return unsummableRowsIndexDefinition().replace(QStringLiteral("CREATE INDEX "),
                                                   QStringLiteral("CREATE INDEX IF NOT EXISTS "));
}

QString unsummableRowsIndexDefinition() {
    // It holds every column the test reads, so the test reads the index alone.
    return QStringLiteral("CREATE INDEX %1 ON HORAS (Matricula, mesano, SaldoFinal) WHERE %2")
        .arg(QLatin1String(kUnsummableRowsIndex), month_rows::unsummableCondition());
}

const QString& bankBalanceQuery() {
    return kBankBalances;
}

dao::Recordset bankBalances(dao::Database& database, int16_t company) {
    return database.OpenRecordset(kBankBalances, {company});
}

dao::Recordset unreadableKeysOf(dao::Database& database, int16_t company) {
    static const QString sql = kUnreadableKeys.arg(
        month_rows::unsummableCondition(), month_rows::monthKeyCondition(QStringLiteral("mesano")),
        month_rows::fractionBesideCondition(QStringLiteral("h.Matricula"), QStringLiteral("f.Codigo")));
    return database.OpenRecordset(sql, {company});
}

dao::Recordset unownedRows(dao::Database& database) {
    return database.OpenRecordset(kUnownedRows);
}

dao::Recordset finalBalancesOf(dao::Database& database, int32_t employee) {
    return database.OpenRecordset(kFinalBalances, {employee});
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
