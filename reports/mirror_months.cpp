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
    return QStringLiteral("de %1 (%2)").arg(unreadable_values::shownName(month.name), values);
}

// The employee's month, its row made when it has none and its totals rewritten, by the rule of every window
// (month_rows::showMonth). Any failure, a recount's too, reaches the caller and rolls the whole transaction back.
month_rows::MonthReading readOrOpen(dao::Database& database, int32_t employee, const QDate& month) {
    const month_rows::UnreadableKeys keys(database, employee);
    std::optional<dao::Recordset> row = month_rows::openUnlessBeside(database, employee, month, keys);
    month_rows::ShownMonth shown = month_rows::showMonth(database, row ? &*row : nullptr, month_rows::monthKey(month),
                                                         keys, month_rows::Recount::Yes);
    if (shown.recountFailure) throw *shown.recountFailure;
    return std::move(shown.reading);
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
        shown.unreadable = reading.unreadable + reading.otherRows;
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
        return unreadable_values::message(
            only.unreadable, QStringLiteral("de %1 em %2").arg(unreadable_values::shownName(only.name), monthKey));
    }
    QStringList items;
    for (const EmployeeMonth* month : unreadable)
        items << employeeItem(*month);
    return unreadable_values::message(items, QStringLiteral("do mês %1").arg(monthKey));
}

} // namespace mirror_months
