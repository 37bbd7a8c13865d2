#include "reports/year_balances.h"

#include "core/employees.h"
#include "core/month_rows.h"
#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "core/unreadable_values.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <QDate>

namespace year_balances {

namespace {

// The month's final balance after its totals were brought up to date. A refused write (a read-only file, a
// lock held elsewhere) leaves the stored totals as they were, but the table shows what the days add up to. A row
// holding a value that cannot be read is neither totalled nor written: its balance is what its days' balances add
// up to, none when one of them cannot be read.
std::optional<int32_t> recomputedBalance(dao::Database& database, dao::Recordset& row, bool writing,
                                         QStringList& unreadable, const QString& name, const QDate& month) {
    if (writing) {
        try {
            return month_rows::Recalc(database, row).SaldoFinal;
        } catch (const VbError&) {
            // Reported nowhere: the table is printed from the sums below, and a value that cannot be read fails here
            // before anything is written.
        }
    }
    const month_rows::MonthReading reading = month_rows::readMonth(row);
    if (!reading.totals.balance)
        unreadable << QStringLiteral("o saldo de %1 em %2 (%3)")
                          .arg(name, month_rows::monthKey(month), reading.unreadable.join(QStringLiteral(", ")));
    return reading.totals.balance;
}

EmployeeYear yearOf(dao::Database& database, dao::Recordset& employee, int year, bool writing) {
    EmployeeYear line{modGENERAL::SemNulo(employee("Nome"))};
    const QVariant stored = employee("Codigo").Value();
    int32_t code = 0;
    try {
        code = row_limits::employeeCode(stored);
    } catch (const VbError&) {
        // His month rows cannot be told from another's: the whole line is unreadable.
        line.months.fill(std::nullopt);
        line.total.reset();
        line.unreadable << unreadable_values::employeeCode(line.name, stored);
        return line;
    }
    const QVariantList keys = month_rows::unreadableKeys(database, code);
    for (int month = 1; month <= 12; ++month) {
        const QDate first(year, month, 1);
        std::optional<int32_t> balance = 0;
        if (const QStringList otherRows = month_rows::keysMayBeMonth(keys, month_rows::monthKey(first), line.name);
            !otherRows.isEmpty()) {
            balance.reset(); // his row of the month is not told apart from that one, and is written nowhere
            line.unreadable << otherRows;
        } else if (std::optional<dao::Recordset> row = month_rows::findMonthRow(database, code, first)) {
            balance = recomputedBalance(database, *row, writing, line.unreadable, line.name, first);
        }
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
