#include "core/department_list.h"

#include "core/app_state.h"
#include "core/string_table.h"
#include "platform/dao/database.h"

#include <QComboBox>

namespace department_list {

namespace {

constexpr int16_t kAllDepartments = 198;

// DISTINCT compares by the column's collation, so "vendas" and "Vendas" come back once.
const QString kDepartments = QStringLiteral("SELECT DISTINCT DEPTO FROM FUNCS WHERE Empresa = ? AND DEPTO IS NOT NULL "
                                            "AND TRIM(DEPTO) <> '' ORDER BY DEPTO");

} // namespace

QStringList departmentsOf(dao::Database& database, int16_t company) {
    QStringList departments;
    for (dao::Recordset rows = database.OpenRecordset(kDepartments, {company}); !rows.Eof(); rows.MoveNext())
        departments << rows.Fields(0).Value().toString();
    return departments;
}

} // namespace department_list

void PopulaCombo1(QComboBox& Combo1, dao::Database& database) {
    Combo1.addItem(modGENERAL::TextoRes(department_list::kAllDepartments));
    const QStringList departments = department_list::departmentsOf(database, appState().EmpresaAtiva);
    if (departments.isEmpty()) return;
    Combo1.addItems(departments);
    Combo1.setCurrentIndex(0);
}
