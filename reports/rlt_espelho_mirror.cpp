// The timesheet mirror the window's two buttons build.
#include "controls/date_picker.h"
#include "core/database_connection.h"
#include "core/month_rows.h"
#include "document/qcDocument.h"
#include "platform/dao/database.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/report_blocks.h"
#include "reports/rlt_espelho.h"
#include "reports/timesheet_mirror.h"

#include <QComboBox>
#include <QLabel>

void rlt_espelho::buildMirror(report_output::Destination destination) {
    if (!DTPicker1->commitTyping()) return;
    if (chosenEmployees().empty()) return;
    // Every section is portrait, whatever the report before it left the printer in.
    const QString fileTitle = mirrorFileTitle();
    report_output::run(destination, report_output::Orientation::Portrait, [&](qcPrinter& printer) {
        if (!buildSections(printer, selectedCompanyCode())) return false;
        printer.Document().setFileTitle(fileTitle);
        return true;
    });
}

// The employee chosen, else the department whose employees are listed, and the month.
QString rlt_espelho::mirrorFileTitle() const {
    QString whose;
    if (Combo1->currentIndex() > 0)
        whose = Combo1->currentText();
    else if (Combo2->currentIndex() > 0)
        whose = Combo2->currentText();
    return report_output::fileTitle(timesheet_mirror::kTitle, {whose, month_rows::monthKey(DTPicker1->Value())});
}

bool rlt_espelho::buildSections(qcPrinter& printer, std::optional<int32_t> companyCode) {
    const std::vector<ListedEmployee> employees = chosenEmployees();
    std::vector<int32_t> codes;
    for (const ListedEmployee& employee : employees)
        codes.push_back(employee.code);
    try {
        dao::Database& database = requireDatabase(m_database);
        const std::vector<mirror_months::EmployeeMonth> months =
            mirror_months::openMonths(database, codes, DTPicker1->Value());
        auto listed = employees.begin();
        std::optional<CompanyBlock> company; // read for the first section, the same at the head of every one
        std::optional<int> previous;         // the list position of the section before
        for (const mirror_months::EmployeeMonth& month : months) {
            while (listed->code != month.employee) // employees deleted meanwhile have no month
                ++listed;
            if (previous) timesheet_mirror::appendSeparator(printer.Document(), *previous);
            Calcula(month);
            const timesheet_mirror::Totals totals{{Label4->text(), Label5->text(), Label6->text()},
                                                  {lATRAB->text(), lTRAB->text(), lTOT->text()}};
            if (!company && !(company = readCompanyBlock(database, companyCode))) return false;
            if (!timesheet_mirror::appendSection(printer, database, *company, month, *ListView1, totals)) return false;
            previous = listed->position;
        }
        if (months.empty()) return false;
        // Named once for the whole mirror, which goes on to the preview or the printer with them marked.
        if (const QString unreadable = mirror_months::unreadableMessage(months); !unreadable.isEmpty())
            msgBox(unreadable, vb::vbOKOnly | vb::vbExclamation);
        return true;
    } catch (const VbError& error) {
        showPlainError(error, {QStringLiteral("Calcula"), error_area::form(objectName())});
        return false;
    }
}
