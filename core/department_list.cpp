/*
 * Fills a combo box with the all-departments entry and then the active company's departments, so
 * in an empty list the departments start at index 1.
 */
#include "core/department_list.h"

#include "core/app_state.h"
#include "core/employees.h"
#include "core/string_table.h"

#include <QComboBox>

namespace {

constexpr int16_t kAllDepartments = 198;

} // namespace

void PopulaCombo1(QComboBox& Combo1, dao::Database& database) {
    Combo1.addItem(modGENERAL::TextoRes(kAllDepartments));
    const QStringList departments = employees::departmentsOf(database, appState().EmpresaAtiva);
    if (departments.isEmpty()) return;
    Combo1.addItems(departments);
    Combo1.setCurrentIndex(0);
}
