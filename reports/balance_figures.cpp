#include "reports/balance_figures.h"

#include "core/record_helpers.h"
#include "document/text_pieces.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <cmath>

namespace balance_figures {

namespace {

// One reading for the whole table: the month row joins its employee (HORAS holds one row per employee and
// month), so the report costs one statement rather than one per employee.
const QString kEmployeeBalances = QStringLiteral("SELECT f.Nome, f.DEPTO, h.SaldoFinal FROM FUNCS f "
                                                 "LEFT JOIN HORAS h ON h.Matricula = f.Codigo AND h.mesano = ?1 "
                                                 "WHERE f.Empresa = ?2 %1 ORDER BY f.DEPTO, f.Nome, f.Codigo");
const QString kOfDepartment = QStringLiteral("AND f.DEPTO = ?3");

// Null, empty and blank departments group under Null. The CASE keeps the column's PTBR collation for the
// others, so "vendas" and "Vendas" are one group.
const QString kDepartmentBalances = QStringLiteral(
    "SELECT MIN(f.DEPTO) AS DEPTO, COUNT(*) AS Funcs, SUM(COALESCE(h.SaldoFinal, 0)) AS Soma FROM FUNCS f "
    "LEFT JOIN HORAS h ON h.Matricula = f.Codigo AND h.mesano = ?1 "
    "WHERE f.Empresa = ?2 "
    "GROUP BY (CASE WHEN trim(f.DEPTO) = '' THEN NULL ELSE f.DEPTO END) COLLATE PTBR "
    "ORDER BY (CASE WHEN trim(f.DEPTO) = '' THEN NULL ELSE f.DEPTO END) COLLATE PTBR");

int64_t wholeMinutes(const QVariant& value) {
    if (value.isNull()) return 0;
    return static_cast<int64_t>(std::llround(value.toDouble()));
}

bool blank(const QString& department) {
    return department.trimmed().isEmpty();
}

} // namespace

std::vector<EmployeeBalance> employeeBalances(dao::Database& database, int16_t company,
                                              const std::optional<QString>& department, const QString& monthKey) {
    QVariantList params{monthKey, company};
    if (department) params << *department;
    dao::Recordset rows = database.OpenRecordset(kEmployeeBalances.arg(department ? kOfDepartment : QString()), params);
    std::vector<EmployeeBalance> balances;
    for (; !rows.Eof(); rows.MoveNext()) {
        balances.push_back({modGENERAL::SemNulo(rows("Nome")), modGENERAL::SemNulo(rows("DEPTO")),
                            static_cast<int32_t>(wholeMinutes(rows("SaldoFinal").Value()))});
    }
    return balances;
}

int64_t totalOf(const std::vector<EmployeeBalance>& balances) {
    int64_t total = 0;
    for (const EmployeeBalance& balance : balances)
        total += balance.balance;
    return total;
}

int64_t DepartmentBalance::average() const {
    return averageMinutes(sum, employees);
}

std::vector<DepartmentBalance> departmentBalances(dao::Database& database, int16_t company, const QString& monthKey) {
    dao::Recordset rows = database.OpenRecordset(kDepartmentBalances, {monthKey, company});
    std::vector<DepartmentBalance> departments;
    for (; !rows.Eof(); rows.MoveNext()) {
        QString name = modGENERAL::SemNulo(rows("DEPTO"));
        if (blank(name)) name.clear();
        departments.push_back({name, rows("Funcs").Value().toLongLong(), rows("Soma").Value().toLongLong()});
    }
    return departments;
}

DepartmentBalance totalsOf(const std::vector<DepartmentBalance>& departments) {
    DepartmentBalance total;
    for (const DepartmentBalance& department : departments) {
        total.employees += department.employees;
        total.sum += department.sum;
    }
    return total;
}

int64_t averageMinutes(int64_t sum, int64_t count) {
    if (count == 0) return 0;
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(sum) / static_cast<double>(count)));
}

QString leftCharacters(const QString& text, int count) {
    if (text.size() <= count) return text;
    text_pieces::GraphemeWalk walk(text);
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken)
        end = walk.endOf(end);
    return text.left(end);
}

} // namespace balance_figures
