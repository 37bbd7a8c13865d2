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

} // namespace

std::vector<EmployeeMonth> openMonths(dao::Database& database, const std::vector<int32_t>& codes, const QDate& month) {
    std::vector<EmployeeMonth> months;
    months.reserve(codes.size());
    dao::Transaction transaction(database);
    for (const int32_t employee : codes) {
        const std::optional<QString> name = employees::nameOf(database, employee);
        if (!name) continue;
        EmployeeMonth& shown = months.emplace_back(EmployeeMonth{employee, *name, month});
        dao::Recordset row = month_rows::AbreMes(database, employee, month);
        month_rows::MonthReading reading = month_rows::readMonth(row);
        // Inside this transaction the row is summed as it was just read, so Recalc's totals are the ones read here.
        if (reading.unreadable.isEmpty()) reading.totals = month_rows::shownTotals(month_rows::Recalc(database, row));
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
