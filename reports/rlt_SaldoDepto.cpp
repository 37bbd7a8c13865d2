/*
 * Prints one month's hour balances of the active company, one row per department and a grand
 * total. ShowRelat reads the figures once, for the picker's month, and that same list decides
 * whether there is anything to print, which unreadable values are reported and what the table
 * holds. The document is filled by buildBalanceByDepartment inside the callback given to
 * report_output::run, where false means that no report was built. The builder takes its figures as
 * arguments and passes the database only to the company block.
 */
#include "reports/rlt_SaldoDepto.h"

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

namespace {

// Counts the characters of the name itself: the leading space and the escapes are added after the
// cut.
constexpr int kDepartmentCharacters = 30;
// The balance by employee prints the same title: the file name tells the two apart.
const QString kFileTitle = QStringLiteral("Saldo de Horas por Departamento");

// Shortens before escaping, because a cut made afterwards could fall inside an escape sequence and
// leave broken markup. The text for an empty name brings its own leading space, so both kinds of
// row line up.
QString departmentCell(const QString& department) {
    if (department.isEmpty()) return kWithoutDepartment;
    return QStringLiteral(" ") + markup::escape(balance_figures::shortened(department, kDepartmentCharacters));
}

} // namespace

// No department list is asked for, since ShowRelat queries by company and month alone.
rlt_SaldoDepto::rlt_SaldoDepto(QWidget* parent)
    : BalanceWindow(parent, {.formName = QStringLiteral("rlt_SaldoDepto"),
                             .caption = QString::fromUtf8("Saldo do mês."),
                             .widthTwips = 4110,
                             .heightTwips = 2505,
                             .departments = false,
                             .pickerFormat = QStringLiteral("MM/yyyy"),
                             .holdPreviewWhileRunning = false}) {}

void rlt_SaldoDepto::ShowRelat() {
    const QString monthKey = month_rows::monthKey(DTPicker1->Value());
    const std::vector<balance_figures::DepartmentBalance> departments =
        balance_figures::departmentBalances(database(), appState().EmpresaAtiva, monthKey);
    if (departments.empty()) {
        msgBox(kNoDepartments, vb::vbOKOnly);
        return;
    }
    // Unreadable values are only announced: the report still follows once the box is closed.
    const QStringList unreadable = balance_figures::unreadableOf(departments);
    if (!unreadable.isEmpty()) msgBox(unreadable_values::message(unreadable), vb::vbOKOnly | vb::vbExclamation);
    // The callback holds the locals by reference, so it has to run before ShowRelat returns.
    report_output::run(balance_tables::destination(Visualizar), report_output::Orientation::Portrait,
                       [&](qcPrinter& printer) {
                           if (!buildBalanceByDepartment(printer, database(), monthKey, departments)) return false;
                           printer.Document().setFileTitle(report_output::fileTitle(kFileTitle, {monthKey}));
                           return true;
                       });
}

bool buildBalanceByDepartment(qcPrinter& printer, dao::Database& database, const QString& monthKey,
                              const std::vector<balance_figures::DepartmentBalance>& departments,
                              std::optional<int32_t> companyCode) {
    qcDocument& doc = printer.Document();
    modGENERAL::ConfiguraPagina(printer, modGENERAL::TextoRes(balance_tables::kBalanceTitle));
    balance_tables::addInfoTemplate(doc, 12);
    // One width for each of the four columns; the title, department and total rows below must all
    // supply four cells in this order.
    EstiloTabela(printer, 4, {30, 14, 14, 14});
    // Stops before any table row is inserted, and ShowRelat's callback then sets no file title.
    if (!BlocoEmpresa(doc, database, companyCode)) return false;
    balance_tables::addInfoLine(doc,
                                balance_tables::labelled(modGENERAL::TextoRes(balance_tables::kPeriodText), monthKey),
                                QStringLiteral("bIperiodo"));
    balance_tables::addInfoLine(doc, QString(), QStringLiteral("bIperiodo1"));
    doc.InsertRow(QStringLiteral("Title"), QString(), false,
                  {QStringLiteral(" Departamento"), QStringLiteral("Qtd. Funcs"), QStringLiteral("Total Horas"),
                   QString::fromUtf8("Média p/ func.")});
    for (const balance_figures::DepartmentBalance& department : departments) {
        doc.InsertRow(QStringLiteral("Data"), QString(), false,
                      {departmentCell(department.department), QString::number(department.employees),
                       balance_figures::shownMinutes(department.sum),
                       balance_figures::shownMinutes(department.average())});
    }
    balance_tables::addInfoLine(doc, QStringLiteral(" "), QStringLiteral("bIperiodoaa"));
    // The last average is taken on the totals, not on the departments' averages: 600 minutes for 1
    // employee and 0 for 3 others give 600 / 4 = 150 each, where averaging 600 and 0 would give
    // 300.
    const balance_figures::DepartmentBalance total = balance_figures::totalsOf(departments);
    doc.InsertRow(QStringLiteral("Data"), QString(), false,
                  {QStringLiteral("<ALIGN=RIGHT><B>Total geral"), QString::number(total.employees),
                   balance_figures::shownMinutes(total.sum), balance_figures::shownMinutes(total.average())});
    return true;
}
