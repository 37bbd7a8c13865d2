#include "reports/mirror_lists.h"

#include "core/department_list.h"
#include "core/record_helpers.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace {

// Null, empty and blank departments are one department, as the department lists leave them out: the earlier
// program showed them as two identical blank entries, one of which listed the wrong employees.
const QString kWithoutDepartment = QStringLiteral("TRIM(COALESCE(DEPTO, '')) = ''");

} // namespace

namespace mirror_lists {

QStringList departmentsOf(dao::Database& database, int32_t company) {
    QStringList departments = department_list::departmentsOf(database, static_cast<int16_t>(company));
    const dao::Recordset withoutOne =
        database.OpenRecordset(QStringLiteral("SELECT Codigo FROM FUNCS WHERE Empresa = ? AND ") + kWithoutDepartment +
                                   QStringLiteral(" LIMIT 1"),
                               {company});
    if (!withoutOne.Eof()) departments.prepend(QString());
    return departments;
}

bool isNoDepartment(const QString& department) {
    return department.trimmed().isEmpty();
}

std::vector<Employee> employeesOf(dao::Database& database, int32_t company, const std::optional<QString>& department) {
    QString sql = QStringLiteral("SELECT Codigo, Nome FROM FUNCS WHERE Empresa = ?");
    QVariantList params{company};
    if (department && isNoDepartment(*department)) {
        sql += QStringLiteral(" AND ") + kWithoutDepartment;
    } else if (department) {
        sql += QStringLiteral(" AND DEPTO = ?");
        params << *department;
    }
    sql += QStringLiteral(" ORDER BY Nome, Codigo");
    dao::Recordset rows = database.OpenRecordset(sql, params);
    std::vector<Employee> employees;
    const int codeField = rows.FieldIndex("Codigo");
    const int nameField = rows.FieldIndex("Nome");
    for (; !rows.Eof(); rows.MoveNext())
        employees.push_back(
            {rows.Fields(codeField).Value().toInt(), modGENERAL::SemNulo(rows.Fields(nameField).Value())});
    return employees;
}

std::optional<int32_t> companyOf(dao::Database& database, int32_t code) {
    dao::Recordset rows = database.OpenRecordset(QStringLiteral("SELECT Empresa FROM FUNCS WHERE Codigo = ?"), {code});
    if (rows.Eof()) return std::nullopt;
    return rows.Fields(0).Value().toInt();
}

} // namespace mirror_lists
