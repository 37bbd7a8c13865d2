#include "reports/year_balances.h"

#include "core/employees.h"
#include "core/month_rows.h"
#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "core/unreadable_values.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <QDate>
#include <algorithm>

namespace year_balances {

namespace {

// What keeps the month's balance from being a figure, in words naming the employee and the month: the values its
// days' balances could not be read in, "o saldo de Ana em 03/2024 (o saldo do dia 7 ('abc'))", or its stored balance,
// "o saldo de Ana em 03/2024 ('abc')", and then what kept that from being recounted (a value of another column the
// table does not show). None when the balance is a figure, or only a row that may be the month keeps it from one.
std::optional<QString> balanceUnreadable(const month_rows::MonthReading& reading, const QString& name,
                                         const QString& key) {
    if (reading.totals.balance || reading.balanceUnreadable.isEmpty()) return std::nullopt;
    const auto storedBalance =
        std::find_if(reading.unreadableTotals.begin(), reading.unreadableTotals.end(),
                     [](const auto& total) { return total.which == month_rows::UnreadableTotal::Which::Balance; });
    if (storedBalance == reading.unreadableTotals.end() || reading.balanceUnreadable.size() > 1)
        return QStringLiteral("o saldo de %1 em %2 (%3)")
            .arg(unreadable_values::shownName(name), key, reading.balanceUnreadable.join(QStringLiteral(", ")));
    QString words = storedBalance->words(name, key);
    QStringList otherValues = reading.unreadable;
    for (const month_rows::UnreadableTotal& total : reading.unreadableTotals) // they never keep a recount from running
        otherValues.removeAll(total.words());
    if (!otherValues.isEmpty())
        words += QStringLiteral(", não recalculado a partir dos dias porque o Horalis não pode ler ") +
                 otherValues.join(QStringLiteral(", "));
    return words;
}

// The month's final balance after its totals were brought up to date (month_rows::showMonth). A refused write (a
// read-only file, a lock held elsewhere) leaves the stored totals as they were, and is reported nowhere: the table
// shows what the days add up to, unless the stored balance cannot be read. A row holding a value that cannot be read,
// or beside a row under a key that may be the month, is neither totalled nor written. What makes a balance none is
// named once in `line.unreadable`, a row that may be any month too; a stored total written over, in `line.recomputed`.
std::optional<int32_t> monthBalance(dao::Database& database, int32_t code, const month_rows::UnreadableKeys& keys,
                                    const QDate& month, bool writing, EmployeeYear& line) {
    const QString key = month_rows::monthKey(month);
    std::optional<dao::Recordset> row = month_rows::findMonthRow(database, code, month);
    const month_rows::ShownMonth shown = month_rows::showMonth(
        database, row ? &*row : nullptr, key, keys, writing ? month_rows::Recount::Yes : month_rows::Recount::No);
    if (const std::optional<QString> words = balanceUnreadable(shown.reading, line.name, key))
        line.unreadable << *words;
    for (const QString& otherRow : keys.mayBe(key, line.name))
        if (!line.unreadable.contains(otherRow)) line.unreadable << otherRow;
    for (const month_rows::UnreadableTotal& total : shown.recomputed)
        line.recomputed << total.words(line.name, key);
    return row || !shown.reading.otherRows.isEmpty() ? shown.reading.totals.balance : std::optional<int32_t>(0);
}

EmployeeYear yearOf(dao::Database& database, dao::Recordset& employee, int year, bool writing) {
    EmployeeYear line{modGENERAL::SemNulo(employee("Nome"))};
    const QVariant stored = employee("Codigo").Value();
    const std::optional<int32_t> code = row_limits::readableEmployeeCode(stored);
    if (!code) {
        // His month rows cannot be told from another's: the whole line is unreadable.
        line.months.fill(std::nullopt);
        line.total.reset();
        line.unreadable << unreadable_values::employeeCode(line.name, stored);
        return line;
    }
    const month_rows::UnreadableKeys keys(database, *code);
    for (int month = 1; month <= 12; ++month) {
        const std::optional<int32_t> balance =
            monthBalance(database, *code, keys, QDate(year, month, 1), writing, line);
        line.months[month - 1] = balance;
        line.total = line.total && balance ? std::optional<int64_t>(*line.total + *balance) : std::nullopt;
    }
    return line;
}

// One transaction for every row the table rewrites, when the database grants one. Without it (another
// computer holds the write lock) nothing is written: each row would wait for the lock in vain.
std::optional<dao::Transaction> transactionIfGranted(dao::Database& database) {
    if (database.InTransaction()) return std::nullopt;
    try {
        return std::optional<dao::Transaction>(std::in_place, database);
    } catch (const dao::DaoError&) {
        return std::nullopt;
    }
}

} // namespace

std::vector<EmployeeYear> yearBalances(dao::Database& database, int16_t company,
                                       const std::optional<QString>& department, int year) {
    dao::Recordset listed =
        department ? employees::ofDepartment(database, company, *department) : employees::ofCompany(database, company);
    std::vector<EmployeeYear> lines;
    std::optional<dao::Transaction> transaction = transactionIfGranted(database);
    const bool writing = transaction.has_value() || database.InTransaction();
    for (; !listed.Eof(); listed.MoveNext())
        lines.push_back(yearOf(database, listed, year, writing));
    if (transaction) {
        try {
            transaction->commit();
        } catch (const dao::DaoError&) {
            // The totals stay as they were stored; the table shows the recomputed ones all the same.
        }
    }
    return lines;
}

std::optional<int64_t> grandTotal(const std::vector<EmployeeYear>& employees) {
    int64_t total = 0;
    for (const EmployeeYear& employee : employees) {
        if (!employee.total) return std::nullopt;
        total += *employee.total;
    }
    return total;
}

} // namespace year_balances
