#include "reports/mirror_months.h"

#include "core/employees.h"
#include "core/unreadable_values.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <optional>

namespace mirror_months {

namespace {

// A row that cannot be read whole may hold a hundred such values; a few tell the user where to look, and the box
// still has room for the other employees.
constexpr qsizetype kValuesNamedPerEmployee = 3;

// "de Bruno (as horas trabalhadas do dia 3 ('abc'))", one employee's item of a box naming several.
QString employeeItem(const EmployeeMonth& month) {
    QString values = month.unreadable.mid(0, kValuesNamedPerEmployee).join(QStringLiteral(", "));
    if (month.unreadable.size() > kValuesNamedPerEmployee)
        values += QStringLiteral(" e mais %1").arg(month.unreadable.size() - kValuesNamedPerEmployee);
    return QStringLiteral("de %1 (%2)").arg(month.name, values);
}

// The employee's month, its row made when it has none and its totals rewritten. Beside a row under a key that is no
// month key and may be this month, nothing is made or written: the row the month has, if any, is read as it is, and
// that other row is named with the values that cannot be read.
month_rows::MonthReading readOrOpen(dao::Database& database, int32_t employee, const QDate& month) {
    const QStringList otherRows = month_rows::unreadableKeysFor(database, employee, month);
    if (!otherRows.isEmpty()) {
        std::optional<dao::Recordset> row = month_rows::findMonthRow(database, employee, month);
        month_rows::MonthReading reading = row ? month_rows::readMonth(*row) : month_rows::MonthReading{};
        month_rows::addUnreadableKeys(reading, otherRows);
        return reading;
    }
    dao::Recordset row = month_rows::AbreMes(database, employee, month);
    month_rows::MonthReading reading = month_rows::readMonth(row);
    // Inside this transaction the row is summed as it was just read, so Recalc's totals are the ones read here.
    if (reading.unreadable.isEmpty()) reading.totals = month_rows::shownTotals(month_rows::Recalc(database, row));
    return reading;
}

} // namespace

std::vector<EmployeeMonth> openMonths(dao::Database& database, const std::vector<int32_t>& codes, const QDate& month) {
    std::vector<EmployeeMonth> months;
    months.reserve(codes.size());
    dao::Transaction transaction(database);
    for (const int32_t employee : codes) {
        const std::optional<QString> name = employees::nameOf(database, employee);
        if (!name) continue;
        EmployeeMonth& shown = months.emplace_back(EmployeeMonth{employee, *name, month});
        month_rows::MonthReading reading = readOrOpen(database, employee, month);
        shown.days = reading.days;
        shown.totals = reading.totals;
        shown.unreadable = std::move(reading.unreadable);
    }
    transaction.commit();
    return months;
}

QString unreadableMessage(const std::vector<EmployeeMonth>& months) {
    std::vector<const EmployeeMonth*> unreadable;
    for (const EmployeeMonth& month : months)
        if (!month.unreadable.isEmpty()) unreadable.push_back(&month);
    if (unreadable.empty()) return QString();
    const QString monthKey = month_rows::monthKey(unreadable.front()->month);
    if (unreadable.size() == 1) {
        const EmployeeMonth& only = *unreadable.front();
        return unreadable_values::message(only.unreadable, QStringLiteral("de %1 em %2").arg(only.name, monthKey));
    }
    QStringList items;
    for (const EmployeeMonth* month : unreadable)
        items << employeeItem(*month);
    return unreadable_values::message(items, QStringLiteral("do mês %1").arg(monthKey));
}

} // namespace mirror_months
