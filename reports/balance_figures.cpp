#include "reports/balance_figures.h"

#include "core/month_balances.h"
#include "core/month_rows.h"
#include "core/record_helpers.h"
#include "document/text_pieces.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

#include <cmath>

namespace balance_figures {

namespace {

bool blank(const QString& department) {
    return department.trimmed().isEmpty();
}

} // namespace

std::vector<EmployeeBalance> employeeBalances(dao::Database& database, int16_t company,
                                              const std::optional<QString>& department, const QString& monthKey) {
    // One statement for the whole table rather than one per employee.
    dao::Recordset rows = month_balances::employeeMonthBalances(database, company, department, monthKey);
    std::vector<EmployeeBalance> balances;
    for (; !rows.Eof(); rows.MoveNext()) {
        balances.push_back({modGENERAL::SemNulo(rows("Nome")), modGENERAL::SemNulo(rows("DEPTO")),
                            month_rows::narrowMinutes(month_rows::wholeMinutes(rows("SaldoFinal").Value()))});
    }
    return balances;
}

int64_t totalOf(const std::vector<EmployeeBalance>& balances) {
    int64_t total = 0;
    for (const EmployeeBalance& balance : balances)
        total += balance.balance;
    return total;
}

int64_t DepartmentBalance::average() const {
    return averageMinutes(sum, employees);
}

std::vector<DepartmentBalance> departmentBalances(dao::Database& database, int16_t company, const QString& monthKey) {
    dao::Recordset rows = month_balances::departmentMonthBalances(database, company, monthKey);
    std::vector<DepartmentBalance> departments;
    qlonglong group = 0;
    for (; !rows.Eof(); rows.MoveNext()) {
        if (departments.empty() || rows("Grupo").Value().toLongLong() != group) {
            group = rows("Grupo").Value().toLongLong();
            QString name = modGENERAL::SemNulo(rows("DEPTO"));
            if (blank(name)) name.clear();
            departments.push_back({name});
        }
        DepartmentBalance& department = departments.back();
        ++department.employees;
        department.sum = month_rows::addedMinutes(department.sum, month_rows::wholeMinutes(rows("SaldoFinal").Value()));
    }
    return departments;
}

DepartmentBalance totalsOf(const std::vector<DepartmentBalance>& departments) {
    DepartmentBalance total;
    for (const DepartmentBalance& department : departments) {
        total.employees += department.employees;
        total.sum += department.sum;
    }
    return total;
}

int64_t averageMinutes(int64_t sum, int64_t count) {
    if (count == 0) return 0;
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(sum) / static_cast<double>(count)));
}

QString leftCharacters(const QString& text, int count) {
    if (text.size() <= count) return text;
    text_pieces::GraphemeWalk walk(text);
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken)
        end = walk.endOf(end);
    return text.left(end);
}

} // namespace balance_figures
