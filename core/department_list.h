#pragma once

#include <QStringList>
#include <cstdint>

class QComboBox;

namespace dao {
class Database;
}

// The department drop-down lists of the automatic entry and of the department reports: "Todos os
// Departamentos" and then the company's departments.
namespace department_list {

// The departments of the company's employees in alphabetical order, each once: texts that differ only in
// case are one department (the column's PTBR collation), and Null or blank departments are no department.
// A department is given as one of its employees stored it. Raises the database's errors.
QStringList departmentsOf(dao::Database& database, int16_t company);

} // namespace department_list

// Adds "Todos os Departamentos" to `Combo1` and then the active company's departments, and selects the first
// item when there is any department; without one the selection is left as it was. The list is not emptied
// first: a window fills it once, when it loads. Raises the database's errors after adding the first item.
void PopulaCombo1(QComboBox& Combo1, dao::Database& database);
