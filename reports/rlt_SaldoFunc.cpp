/*
 * Prints one month's hour balance for each employee of the active company or of the department
 * chosen in the window. ShowRelat gathers the balances, then hands them with the printed heading
 * texts to buildBalanceByEmployee, which runs inside the callback of report_output::run. The rows
 * and the grand total come from that one list, so they agree even if the database changes in
 * between. An empty list ends the work before any document is started.
 */
#include "reports/rlt_SaldoFunc.h"

#include "controls/date_picker.h"
#include "core/app_state.h"
#include "core/month_rows.h"
#include "core/string_table.h"
#include "core/unreadable_values.h"
#include "document/markup.h"
#include "document/qcDocument.h"
#include "export/report_output.h"
#include "export/report_page.h"
#include "export/table_style.h"
#include "platform/ui_host.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/balance_tables.h"
#include "reports/report_blocks.h"

#include <QComboBox>

namespace {

// Applies to the employee's name only; the department is printed at full length.
constexpr int kNameCharacters = 40;
// The balance by department prints the same title: the file name tells the two apart.
const QString kFileTitle = QString::fromUtf8("Saldo de Horas por Funcionário");

} // namespace

// Unlike the balance by department, this window asks for the department list, which
// chosenDepartment and Combo1 supply to ShowRelat.
rlt_SaldoFunc::rlt_SaldoFunc(QWidget* parent)
    : BalanceWindow(parent, {.formName = QStringLiteral("rlt_SaldoFunc"),
                             .caption = QString::fromUtf8("Saldo do mês."),
                             .widthTwips = 6420,
                             .heightTwips = 2550,
                             .departments = true,
                             .pickerFormat = QStringLiteral("MM/yyyy"),
                             .holdPreviewWhileRunning = false}) {}

void rlt_SaldoFunc::ShowRelat() {
    const QString monthKey = month_rows::monthKey(DTPicker1->Value());
    const std::vector<balance_figures::EmployeeBalance> balances =
        balance_figures::employeeBalances(database(), appState().EmpresaAtiva, chosenDepartment(), monthKey);
    if (balances.empty()) {
        msgBox(balance_tables::kNoEmployees, vb::vbInformation);
        return;
    }
    const QStringList unreadable = balance_figures::unreadableOf(balances);
    // A warning, not a stop: the report is still produced after the box is closed.
    if (!unreadable.isEmpty()) msgBox(unreadable_values::message(unreadable), vb::vbOKOnly | vb::vbExclamation);
    // The heading takes the list's text as the user sees it, while the query and the file title
    // use chosenDepartment(), which may hold no value.
    const BalanceByEmployeeChoice choice{Combo1->currentText(), monthKey};
    // Without a chosen department an empty string takes its place, so the month stays the second
    // part of the title.
    const QString fileTitle = report_output::fileTitle(kFileTitle, {chosenDepartment().value_or(QString()), monthKey});
    // The callback refers to choice, balances and fileTitle by reference: they must outlive the
    // run.
    report_output::run(balance_tables::destination(Visualizar), report_output::Orientation::Portrait,
                       [&](qcPrinter& printer) {
                           if (!buildBalanceByEmployee(printer, database(), choice, balances)) return false;
                           printer.Document().setFileTitle(fileTitle);
                           return true;
                       });
}

bool buildBalanceByEmployee(qcPrinter& printer, dao::Database& database, const BalanceByEmployeeChoice& choice,
                            const std::vector<balance_figures::EmployeeBalance>& balances,
                            std::optional<int32_t> companyCode) {
    qcDocument& doc = printer.Document();
    modGENERAL::ConfiguraPagina(printer, modGENERAL::TextoRes(balance_tables::kBalanceTitle));
    EstiloTabela(printer, 3, {45, 35, 20});
    balance_tables::addInfoTemplate(doc, 12);
    // Leaves before the heading lines and the table are added; the caller passes the false on to
    // report_output::run.
    if (!BlocoEmpresa(doc, database, companyCode)) return false;
    // The department text comes from stored data and is escaped, since the document reads markup
    // in its texts; the month key needs no escaping, being only digits and a slash.
    balance_tables::addInfoLine(doc,
                                balance_tables::labelled(modGENERAL::TextoRes(balance_tables::kDepartmentText),
                                                         markup::escape(choice.departmentText)),
                                QStringLiteral("bIName"));
    balance_tables::addInfoLine(
        doc, balance_tables::labelled(modGENERAL::TextoRes(balance_tables::kPeriodText), choice.monthKey),
        QStringLiteral("bIperiodo"));
    balance_tables::addInfoLine(doc, QString(), QStringLiteral("bIperiodo1"));
    doc.InsertRow(QStringLiteral("Title"), QString(), false,
                  {QString::fromUtf8(" Funcionário"), modGENERAL::TextoRes(balance_tables::kDepartmentText),
                   QStringLiteral("Saldo")});
    for (const balance_figures::EmployeeBalance& line : balances) {
        // The name is cut first and escaped second, so no escape sequence is split; the space in
        // front is added last and does not count towards the 40 characters.
        doc.InsertRow(QStringLiteral("Data"), QString(), false,
                      {QStringLiteral(" ") + markup::escape(balance_figures::shortened(line.name, kNameCharacters)),
                       markup::escape(line.department), balance_figures::shownMinutes(line.balance)});
    }
    balance_tables::addInfoLine(doc, QStringLiteral(" "), QStringLiteral("bIperiodoaa"));
    // The grand total is a text block of its own after the table, not a row, so it need not fit
    // the three columns.
    doc.AddFormatBlock(QStringLiteral("Total geral: ") +
                           balance_figures::shownMinutes(balance_figures::totalOf(balances)),
                       QStringLiteral("Arial"), 10, true, false, false, 0, 2);
    return true;
}
