/*
 * Reads a month's stored balances, as one line per employee or one per department, and adds them
 * up. Both readers fetch the company's unreadable keys once before walking the rows, then send
 * each row through readBalance, which gives minutes or words on what could not be read. A missing
 * figure carries through added into the sums and averages built on it, and shownMinutes prints it
 * as a mark. Separate helpers cut texts to a number of characters.
 */
#include "reports/balance_figures.h"

#include "core/minutes.h"
#include "core/month_balances.h"
#include "core/month_rows.h"
#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "core/unreadable_values.h"
#include "document/text_pieces.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <QHash>
#include <cmath>

namespace balance_figures {

namespace {

bool blank(const QString& department) {
    return department.trimmed().isEmpty();
}

// The month's balance of the row's employee, or none with what could not be read in words.
struct ReadBalance {
    std::optional<int32_t> minutes;
    QString unreadable;
};

// The rows of the company's employees no window reads as one of their months (month_rows::OtherRow), by employee (none
// in a database the program wrote), read in one look for the whole report.
using UnreadableKeys = QHash<int32_t, std::vector<month_rows::OtherRow>>;

UnreadableKeys unreadableKeysOf(dao::Database& database, int16_t company) {
    UnreadableKeys keys;
    for (dao::Recordset rows = month_balances::unreadableKeysOf(database, company); !rows.Eof(); rows.MoveNext())
        keys[rows("Matricula").Value().toInt()].push_back({rows("mesano").Value(), rows("Fracao").Value()});
    return keys;
}

// The code is checked first because the unreadable keys are looked up by it; without a usable code
// the stored balance is not read at all. An employee without such keys gets an empty list from
// value().
ReadBalance readBalance(dao::Recordset& row, const QString& monthKey, const UnreadableKeys& keys) {
    const QString name = modGENERAL::SemNulo(row("Nome"));
    const QVariant code = row("Codigo").Value();
    const std::optional<int32_t> employee = row_limits::readableEmployeeCode(code);
    if (!employee) return {std::nullopt, unreadable_values::employeeCode(name, code)};
    const month_rows::StoredBalance balance = month_rows::storedBalance(
        row("SaldoFinal").Value(), monthKey, month_rows::UnreadableKeys(keys.value(*employee)), name);
    return {balance.minutes, balance.unreadable.join(QStringLiteral("; "))};
}

// Once the sum is none it stays none: 120 plus none is none, and a later 30 does not bring it
// back.
std::optional<int64_t> added(const std::optional<int64_t>& sum, const std::optional<int64_t>& minutes) {
    if (!sum || !minutes) return std::nullopt;
    return *sum + *minutes; // 32-bit balances, fewer than 2^31 employees: never past 64 bits
}

} // namespace

std::vector<EmployeeBalance> employeeBalances(dao::Database& database, int16_t company,
                                              const std::optional<QString>& department, const QString& monthKey) {
    // One statement for the whole table rather than one per employee.
    dao::Recordset rows = month_balances::employeeMonthBalances(database, company, department, monthKey);
    const UnreadableKeys keys = unreadableKeysOf(database, company);
    std::vector<EmployeeBalance> balances;
    for (; !rows.Eof(); rows.MoveNext()) {
        ReadBalance read = readBalance(rows, monthKey, keys);
        balances.push_back({modGENERAL::SemNulo(rows("Nome")), modGENERAL::SemNulo(rows("DEPTO")), read.minutes,
                            std::move(read.unreadable)});
    }
    return balances;
}

// Starts from 0, so an empty list totals 0 and not none.
std::optional<int64_t> totalOf(const std::vector<EmployeeBalance>& balances) {
    std::optional<int64_t> total = 0;
    for (const EmployeeBalance& balance : balances)
        total = added(total, balance.balance);
    return total;
}

std::optional<int64_t> DepartmentBalance::average() const {
    if (!sum) return std::nullopt;
    return averageMinutes(*sum, employees);
}

// Rows of one Grupo must come next to each other, as a row joins the last department unless its
// Grupo differs: 0, 0, 1 gives two departments with 2 and 1 employees, while a 0 after that would
// open a third.
std::vector<DepartmentBalance> departmentBalances(dao::Database& database, int16_t company, const QString& monthKey) {
    dao::Recordset rows = month_balances::departmentMonthBalances(database, company, monthKey);
    const UnreadableKeys keys = unreadableKeysOf(database, company);
    std::vector<DepartmentBalance> departments;
    qlonglong group = 0;
    for (; !rows.Eof(); rows.MoveNext()) {
        // The empty test lets the first row open a department even when its Grupo is 0, the value
        // group starts with.
        if (departments.empty() || rows("Grupo").Value().toLongLong() != group) {
            group = rows("Grupo").Value().toLongLong();
            QString name = modGENERAL::SemNulo(rows("DEPTO"));
            if (blank(name)) name.clear();
            departments.push_back({name});
        }
        // Taken after the push_back, which may move the vector's elements and leave an earlier
        // reference dangling.
        DepartmentBalance& department = departments.back();
        ++department.employees;
        const ReadBalance read = readBalance(rows, monthKey, keys);
        department.sum = added(department.sum, read.minutes);
        if (!read.unreadable.isEmpty()) department.unreadable << read.unreadable;
    }
    return departments;
}

// The result's average is the whole sum over all employees, not a mean of department averages: 120
// minutes for 2 employees and 0 for 1 give 40, not 30.
DepartmentBalance totalsOf(const std::vector<DepartmentBalance>& departments) {
    DepartmentBalance total;
    for (const DepartmentBalance& department : departments) {
        total.employees += department.employees;
        total.sum = added(total.sum, department.sum);
        total.unreadable << department.unreadable;
    }
    return total;
}

QStringList unreadableOf(const std::vector<EmployeeBalance>& balances) {
    QStringList unreadable;
    for (const EmployeeBalance& balance : balances)
        if (!balance.unreadable.isEmpty()) unreadable << balance.unreadable;
    return unreadable;
}

QStringList unreadableOf(const std::vector<DepartmentBalance>& departments) {
    return totalsOf(departments).unreadable;
}

QString shownMinutes(const std::optional<int64_t>& minutes) {
    return minutes ? modGENERAL::MinutosHora(*minutes) : unreadable_values::kMark;
}

int64_t averageMinutes(int64_t sum, int64_t count) {
    if (count == 0) return 0;
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(sum) / static_cast<double>(count)));
}

QString leftCharacters(const QString& text, int count) {
    // A character takes at least one UTF-16 unit, so a text with no more units than count needs no
    // cut.
    if (text.size() <= count) return text;
    text_pieces::GraphemeWalk walk(text);
    qsizetype end = 0;
    // Each step moves to the end of the next cluster: "e", a combining accent and "a" cut to 1
    // leave two units, the accented letter.
    for (int taken = 0; taken < count && end < text.size(); ++taken)
        end = walk.endOf(end);
    return text.left(end);
}

// The "…" comes on top of count: "Ana Maria" cut to 4 is "Ana ", which becomes "Ana…".
QString shortened(const QString& text, int count) {
    QString left = leftCharacters(text, count);
    if (left.size() == text.size()) return left;
    while (left.endsWith(u' '))
        left.chop(1);
    return left + u'…';
}

} // namespace balance_figures
