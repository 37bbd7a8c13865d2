#pragma once

#include "core/day_balance.h"
#include "core/unreadable_values.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The automatic entry without its window: one day entry written into every day of a date range for a list of
// employees, each only on the days he was employed.
namespace automatic_entry {

// An employee to enter and the days he was employed; no date leaves that side open.
struct Employee {
    int32_t code = 0; // FUNCS.Codigo, HORAS.Matricula
    QString name{};
    std::optional<QDate> admitted{};  // his first day
    std::optional<QDate> dismissed{}; // his last day
    bool operator==(const Employee&) const = default;
};

// The employee as FUNCS stores him: an admission counts when it is a date after 01/01/1000, the program's empty
// date; a dismissal as the main window counts it, a date after 31/12/1900.
Employee employeeOf(int32_t code, const QString& name, const QVariant& admissao, const QVariant& rescisao);

// The days of one month to write.
struct MonthDays {
    QDate month; // its first day
    std::vector<int> days;
    bool operator==(const MonthDays&) const = default;
};

// The days from `from` to `to` (both included) that fall in the employee's period, month by month; nothing
// when `from` is after `to`.
std::vector<MonthDays> monthsToWrite(const QDate& from, const QDate& to, const Employee& employee);

// Whether the range holds days outside the employee's period.
bool leavesDaysOut(const QDate& from, const QDate& to, const Employee& employee);

// What a run left as it was, for its one box.
struct Outcome {
    // Months beside a row of the employee under a key that may be them (month_rows::RefusedBesideUnreadableKey),
    // written nowhere, in words (unreadable_values::monthsNotWritten).
    QStringList notWritten{};
    // Months whose days were written and where the write met something to tell: totals that stayed as stored beside a
    // value of another day, values cleared (month_rows::WrittenDays; unreadable_values::monthsWritten).
    std::vector<unreadable_values::WrittenMonth> met{};
};

// Writes `entry` into every day of the range of each employee, in one transaction on `database`: each month row
// is opened, or created with the active company, once, gets its days and its totals recomputed, so the bank
// balance is right at once. Punches stored for those days stay. `beforeEmployee` runs before each employee's
// days (the window shows whom it is entering). The months left as they were, and what the writes met in the others,
// are returned (Outcome). Any other failure rolls everything back and reaches the caller.
Outcome run(dao::Database& database, const std::vector<Employee>& employees, const QDate& from, const QDate& to,
            const day_balance::DayEntry& entry, const std::function<void(const Employee&)>& beforeEmployee = {});

} // namespace automatic_entry
