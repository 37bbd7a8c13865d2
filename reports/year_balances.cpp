#include "reports/year_balances.h"

#include "core/employees.h"
#include "core/month_rows.h"
#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <QDate>

namespace year_balances {

namespace {

// The month's final balance after its totals were brought up to date. A refused write (a read-only file, a
// lock held elsewhere) leaves the stored totals as they were, but the table shows what the days add up to;
// days that cannot even be summed leave the stored balance.
int32_t recomputedBalance(dao::Database& database, dao::Recordset& row, bool writing) {
    if (writing) {
        try {
            return month_rows::Recalc(database, row).SaldoFinal;
        } catch (const VbError&) {
            // Reported nowhere: the table is printed from the sums below.
        }
    }
    try {
        return month_rows::daySums(row).SaldoFinal;
    } catch (const VbError&) {
        return month_rows::storedTotals(row).SaldoFinal;
    }
}

EmployeeYear yearOf(dao::Database& database, dao::Recordset& employee, int year, bool writing) {
    EmployeeYear line{modGENERAL::SemNulo(employee("Nome"))};
    const int32_t code = row_limits::employeeCode(employee("Codigo").Value());
    for (int month = 1; month <= 12; ++month) {
        std::optional<dao::Recordset> row = month_rows::findMonthRow(database, code, QDate(year, month, 1));
        if (!row) continue;
        line.months[month - 1] = recomputedBalance(database, *row, writing);
        line.total += line.months[month - 1];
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

int64_t grandTotal(const std::vector<EmployeeYear>& employees) {
    int64_t total = 0;
    for (const EmployeeYear& employee : employees)
        total += employee.total;
    return total;
}

} // namespace year_balances
