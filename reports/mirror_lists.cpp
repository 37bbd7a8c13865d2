/*
 * Supplies the department list and, for a chosen department, the employee list. The empty string
 * is the link between the two: departmentsOf puts it first to stand for employees without a
 * department, and employeesOf recognises it through isNoDepartment and runs a different query.
 */
#include "reports/mirror_lists.h"

#include "core/employees.h"
#include "core/record_helpers.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace mirror_lists {

QStringList departmentsOf(dao::Database& database, int32_t company) {
    QStringList departments = employees::departmentsOf(database, static_cast<int16_t>(company));
    // Null, empty and blank departments are one entry: the earlier program showed them as two identical blank
    // entries, one of which listed the wrong employees.
    if (employees::anyWithoutDepartment(database, company)) departments.prepend(QString());
    return departments;
}

// Null, "" and "   " all count, since trimming leaves each of them empty.
bool isNoDepartment(const QString& department) {
    return department.trimmed().isEmpty();
}

std::vector<Employee> employeesOf(dao::Database& database, int32_t company, const std::optional<QString>& department,
                                  unreadable_values::LeftOutEmployees& leftOut) {
    // Three cases: nullopt lists the whole company, a blank string those without a department, and
    // other text, such as "Vendas", that department alone. Passing an empty string where nullopt
    // is meant therefore changes the result.
    dao::Recordset rows = !department                   ? employees::ofCompany(database, company)
                          : isNoDepartment(*department) ? employees::withoutDepartment(database, company)
                                                        : employees::ofDepartment(database, company, *department);
    std::vector<Employee> listed;
    const int codeField = rows.FieldIndex("Codigo");
    const int nameField = rows.FieldIndex("Nome");
    for (; !rows.Eof(); rows.MoveNext()) {
        const QVariant name = rows.Fields(nameField).Value();
        // The name goes along with the code so that an employee who is left out can still be named
        // in `leftOut`.
        if (const std::optional<int32_t> code = leftOut.codeOf(rows.Fields(codeField).Value(), name))
            listed.push_back({*code, modGENERAL::SemNulo(name)});
    }
    return listed;
}

} // namespace mirror_lists
