/*
 * Clips a date range to each employee's period, splits it into months and writes one and the same
 * day entry into the days left. run asks monthsToWrite for those days and hands them to the
 * month-row service a month at a time, under a transaction that spans all employees. A refused
 * month is noted in the outcome and the run goes on; another VbError ends it before the commit.
 */
#include "entries/automatic_entry.h"

#include "core/employees.h"
#include "core/month_rows.h"
#include "core/unreadable_values.h"
#include "platform/dao/database.h"
#include "platform/vb_error.h"

#include <algorithm>

namespace automatic_entry {

namespace {

// The range narrowed to the employee's period.
std::pair<QDate, QDate> employedPart(const QDate& from, const QDate& to, const Employee& employee) {
    // Where the employee was not employed within the range at all, first comes out after last, so
    // callers must expect a reversed pair.
    const QDate first = employee.admitted ? std::max(from, *employee.admitted) : from;
    const QDate last = employee.dismissed ? std::min(to, *employee.dismissed) : to;
    return {first, last};
}

} // namespace

Employee employeeOf(int32_t code, const QString& name, const QVariant& admissao, const QVariant& rescisao) {
    Employee employee{.code = code, .name = name};
    const std::optional<QDate> admitted = employees::dayHeld(admissao);
    if (admitted && admitted->isValid() && *admitted > employees::kNoDate) employee.admitted = admitted;
    // A dismissal that fails the test leaves the end open; taken as a real date, an early one
    // would cut off every day of the range.
    if (employees::dismissedAfter1900(rescisao)) employee.dismissed = employees::dayHeld(rescisao);
    return employee;
}

std::vector<MonthDays> monthsToWrite(const QDate& from, const QDate& to, const Employee& employee) {
    std::vector<MonthDays> months;
    const auto [first, last] = employedPart(from, to, employee);
    // Needed even though the loop has its own bound: from the 20th back to the 10th of one month
    // it would still run once and add a month with no days.
    if (first > last) return months;
    // Stepping from the 1st keeps addMonths from shortening a day such as the 31st. From 30/01 to
    // 02/03 of a common year this gives January 30-31, February 1-28 and March 1-2.
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1)) {
        const int firstDay = month == QDate(first.year(), first.month(), 1) ? first.day() : 1;
        const int lastDay =
            month.year() == last.year() && month.month() == last.month() ? last.day() : month.daysInMonth();
        MonthDays days{month, {}};
        for (int day = firstDay; day <= lastDay; ++day)
            days.days.push_back(day);
        months.push_back(std::move(days));
    }
    return months;
}

bool leavesDaysOut(const QDate& from, const QDate& to, const Employee& employee) {
    if (from > to) return false;
    const auto [first, last] = employedPart(from, to, employee);
    // Also true when no day is left: for a range in May and an admission in June, first is no
    // longer from.
    return first != from || last != to;
}

Outcome run(dao::Database& database, const std::vector<Employee>& employees, const QDate& from, const QDate& to,
            const day_balance::DayEntry& entry, const std::function<void(const Employee&)>& beforeEmployee) {
    dao::Transaction transaction(database);
    std::vector<month_rows::DayWrite> writes;
    Outcome outcome;
    for (const Employee& employee : employees) {
        // Called even for an employee with no day to write in the range.
        if (beforeEmployee) beforeEmployee(employee);
        try {
            for (const MonthDays& month : monthsToWrite(from, to, employee)) {
                // The vector is reused, so the days of the month before must go or they would be
                // written again into this one.
                writes.clear();
                for (const int day : month.days)
                    writes.push_back({.day = day, .entry = entry});
                try {
                    month_rows::WrittenDays written =
                        month_rows::writeDaysOpeningMonth(database, employee.code, month.month, writes);
                    if (written.found.anything())
                        outcome.met.push_back(
                            {employee.name, month_rows::monthKey(month.month), std::move(written.found)});
                } catch (const month_rows::RefusedBesideUnreadableKey& refused) {
                    // Refused before anything of the month was written: that month alone is left, and named.
                    outcome.notWritten << QStringLiteral("%1 em %2 (%3)")
                                              .arg(unreadable_values::shownName(employee.name), refused.key,
                                                   refused.otherRows.join(QStringLiteral(" e ")));
                }
            }
        } catch (const VbError& error) {
            // Among many employees, the failure says whose it is.
            throw VbError(error.number(), QStringLiteral("%1: %2").arg(unreadable_values::shownName(employee.name),
                                                                       error.description()));
        }
    }
    // Reached with refused months too: the other months are kept.
    transaction.commit();
    return outcome;
}

} // namespace automatic_entry
