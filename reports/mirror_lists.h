#pragma once

#include "core/unreadable_values.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The two lists of the timesheet mirror window: the departments of a company and the employees of one of
// them (or of all). Company and department reach the SQL as bound parameters compared with "=", never as
// a pattern, so a department called "50% [A]_b's" lists its own employees and nobody else's.
namespace mirror_lists {

// The departments of the company's employees in name order, each once (core/department_list.h), after one
// empty entry when an employee has no department, an empty one or one of blanks; a company without employees
// has no department at all.
QStringList departmentsOf(dao::Database& database, int32_t company);

// Whether a department entry is the empty one that stands for employees without a department.
bool isNoDepartment(const QString& department);

struct Employee {
    int32_t code = 0; // FUNCS.Codigo
    QString name{};   // FUNCS.Nome, empty for Null
    bool operator==(const Employee&) const = default;
};

// The company's employees by name (dismissed ones too), all of them, or those of `department` when one is
// given; the empty department lists exactly the employees without one. An employee whose code the program cannot
// hold is left out and noted in `leftOut`.
std::vector<Employee> employeesOf(dao::Database& database, int32_t company, const std::optional<QString>& department,
                                  unreadable_values::LeftOutEmployees& leftOut);

} // namespace mirror_lists
