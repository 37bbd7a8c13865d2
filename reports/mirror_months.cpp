#include "reports/mirror_months.h"

#include "core/employees.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <optional>

namespace mirror_months {

std::vector<EmployeeMonth> openMonths(dao::Database& database, const std::vector<int32_t>& codes, const QDate& month) {
    std::vector<EmployeeMonth> months;
    months.reserve(codes.size());
    dao::Transaction transaction(database);
    for (const int32_t employee : codes) {
        const std::optional<QString> name = employees::nameOf(database, employee);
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
