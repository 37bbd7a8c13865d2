#pragma once

class QComboBox;

namespace dao {
class Database;
}

// The department drop-down lists of the automatic entry and of the department reports: "Todos os
// Departamentos" and then the company's departments (employees::departmentsOf).

// Adds "Todos os Departamentos" to `Combo1` and then the active company's departments, and selects the first
// item when there is any department; without one the selection is left as it was. The list is not emptied
// first: a window fills it once, when it loads. Raises the database's errors after adding the first item.
void PopulaCombo1(QComboBox& Combo1, dao::Database& database);
