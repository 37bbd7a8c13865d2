#pragma once

#include "core/month_rows.h"

#include <QDate>
#include <QString>
#include <QStringList>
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
    std::array<month_rows::DayReading, month_rows::kDaysInRow> days{};
    month_rows::ShownTotals totals{};
    // The values of the row that cannot be read, in words (month_rows::readMonth); empty when all can.
    QStringList unreadable{};
    // The stored totals that could not be read and were written over with what the days add up to, in words.
    QStringList recomputed{};
};

// The months of the employees `codes` in the given order. An employee without a FUNCS row (deleted meanwhile) is left
// out, and no month row is made for him. A row holding a value that cannot be read is that employee's problem: it is
// read as it is, its unreadable values named, and its totals are not rewritten; the others are. So is an employee with
// a row under a key that is no month key and may be this month (month_rows::showMonth): no row is made beside
// it, and his month shows what a row of it holds, its totals unreadable. Any other failure
// rolls the whole transaction back and reaches the caller.
std::vector<EmployeeMonth> openMonths(dao::Database& database, const std::vector<int32_t>& codes, const QDate& month);

// The box's text naming the unreadable values of `months`, which are all of the same month, and the stored totals
// written over; empty when there are none. One employee is named as the month and statement windows name him;
// several, each with his values.
QString unreadableMessage(const std::vector<EmployeeMonth>& months);

} // namespace mirror_months
