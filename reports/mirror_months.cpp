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
QString employeeItem(const QString& name, const QStringList& items) {
    QString values = items.mid(0, kValuesNamedPerEmployee).join(QStringLiteral(", "));
    if (items.size() > kValuesNamedPerEmployee)
        values += QStringLiteral(" e mais %1").arg(items.size() - kValuesNamedPerEmployee);
    return QStringLiteral("de %1 (%2)").arg(unreadable_values::shownName(name), values);
}

// The employee's month, its row made when it has none and its totals rewritten, by the rule of every window
// (month_rows::showMonth). Any failure, a recount's too, reaches the caller and rolls the whole transaction back.
month_rows::ShownMonth readOrOpen(dao::Database& database, int32_t employee, const QDate& month) {
    const month_rows::UnreadableKeys keys(database, employee);
    std::optional<dao::Recordset> row = month_rows::openUnlessBeside(database, employee, month, keys);
    month_rows::ShownMonth shown = month_rows::showMonth(database, row ? &*row : nullptr, month_rows::monthKey(month),
                                                         keys, month_rows::Recount::Yes);
    if (shown.recountFailure) throw *shown.recountFailure;
    return shown;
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
        const month_rows::ShownMonth read = readOrOpen(database, employee, month);
        shown.days = read.reading.days;
        shown.totals = read.reading.totals;
        shown.unreadable = read.reading.unreadable + read.reading.otherRows;
        for (const month_rows::UnreadableTotal& total : read.recomputed)
            shown.recomputed << total.words();
    }
    transaction.commit();
    return months;
}

QString unreadableMessage(const std::vector<EmployeeMonth>& months) {
    std::vector<const EmployeeMonth*> named;
    for (const EmployeeMonth& month : months)
        if (!month.unreadable.isEmpty() || !month.recomputed.isEmpty()) named.push_back(&month);
    if (named.empty()) return QString();
    const QString monthKey = month_rows::monthKey(named.front()->month);
    if (named.size() == 1) {
        const EmployeeMonth& only = *named.front();
        return unreadable_values::monthsMessage(
            only.unreadable, only.recomputed,
            QStringLiteral("de %1 em %2").arg(unreadable_values::shownName(only.name), monthKey));
    }
    QStringList unreadable, recomputed;
    for (const EmployeeMonth* month : named) {
        if (!month->unreadable.isEmpty()) unreadable << employeeItem(month->name, month->unreadable);
        if (!month->recomputed.isEmpty()) recomputed << employeeItem(month->name, month->recomputed);
    }
    return unreadable_values::monthsMessage(unreadable, recomputed, QStringLiteral("do mês %1").arg(monthKey));
}

} // namespace mirror_months
