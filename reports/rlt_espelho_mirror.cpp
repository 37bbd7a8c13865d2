// The timesheet mirror the window's two buttons build.
#include "controls/date_picker.h"
#include "core/error_report.h"
#include "platform/dao/database.h"
#include "platform/vb_error.h"
#include "reports/rlt_espelho.h"

void rlt_espelho::buildMirror(bool /*preview*/) {
    const std::vector<ListedEmployee> employees = chosenEmployees();
    if (employees.empty() || !m_database) return;
    std::vector<int32_t> codes;
    for (const ListedEmployee& employee : employees)
        codes.push_back(employee.code);
    try {
        for (const mirror_months::EmployeeMonth& month :
             mirror_months::openMonths(*m_database, codes, DTPicker1->Value()))
            Calcula(month);
    } catch (const VbError& error) {
        showPlainError(error, {QStringLiteral("Calcula"), error_area::form(objectName())});
    }
}
