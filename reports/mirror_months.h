#pragma once

#include "core/month_rows.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The month rows a timesheet mirror prints, brought up to date before the document is built: for every
// employee chosen the row of the month is opened (created, with the active company, when missing) and its
// three totals rewritten, all in one transaction committed before anything is laid out. What the mirror then
// prints is read here, so building and showing the document holds no write lock that would keep other
// computers waiting; the rows stay created and the totals rewritten also when the mirror is then abandoned.
namespace mirror_months {

struct EmployeeMonth {
    int32_t employee = 0; // FUNCS.Codigo
    QString name{};       // FUNCS.Nome, empty for Null: the text under the signature line
    QDate month{};        // any day of the month
    std::array<month_rows::DayValues, month_rows::kDaysInRow> days{};
    month_rows::MonthTotals totals{};
};

// The months of the employees `codes` in the given order. An employee without a FUNCS row (deleted meanwhile) is left
// out, and no month row is made for him. A failure rolls the whole transaction back and reaches the caller.
std::vector<EmployeeMonth> openMonths(dao::Database& database, const std::vector<int32_t>& codes, const QDate& month);

} // namespace mirror_months
