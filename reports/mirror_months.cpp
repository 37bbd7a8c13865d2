#include "reports/mirror_months.h"

#include "core/record_helpers.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <optional>

namespace {

std::optional<QString> employeeName(dao::Database& database, int32_t employee) {
    dao::Recordset row = database.OpenRecordset(QStringLiteral("SELECT Nome FROM FUNCS WHERE Codigo = ?"), {employee});
    if (row.Eof()) return std::nullopt;
    return modGENERAL::SemNulo(row.Fields(0).Value());
}

} // namespace

namespace mirror_months {

std::vector<EmployeeMonth> openMonths(dao::Database& database, const std::vector<int32_t>& employees,
                                      const QDate& month) {
    std::vector<EmployeeMonth> months;
    months.reserve(employees.size());
    dao::Transaction transaction(database);
    for (const int32_t employee : employees) {
        const std::optional<QString> name = employeeName(database, employee);
        if (!name) continue;
        EmployeeMonth& shown = months.emplace_back(EmployeeMonth{employee, *name, month});
        dao::Recordset row = month_rows::AbreMes(database, employee, month);
        shown.totals = month_rows::Recalc(database, row);
        for (int day = 1; day <= month_rows::kDaysInRow; ++day)
            shown.days[day - 1] = month_rows::dayValues(row, day);
    }
    transaction.commit();
    return months;
}

} // namespace mirror_months
