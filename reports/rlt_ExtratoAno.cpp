/*
 * Prints the month balances of a year as one landscape table. The balances are gathered first, and
 * the user is told of values that could not be read; only then does the output routine get a
 * callback that fills the printer's document from those same rows. The fill puts the company's
 * lines into the page header, then adds the headings, a row for each employee and the closing
 * total. An empty list or a missing company ends the work before any row is inserted.
 */
#include "reports/rlt_ExtratoAno.h"

#include "controls/date_picker.h"
#include "core/app_state.h"
#include "core/unreadable_values.h"
#include "document/markup.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "export/report_output.h"
#include "export/report_page.h"
#include "export/table_style.h"
#include "platform/ui_host.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/balance_figures.h"
#include "reports/balance_tables.h"
#include "reports/report_blocks.h"

#include <memory>

namespace {

constexpr int kNameCharacters = 25;
// The name, twelve months and the total: 1 + 12 + 1. The headings, the width list and the cells of
// yearRow have to keep to the same number and order.
constexpr int kColumns = 14;
// The window's caption names the report: the company heads its pages.
const QString kCaption = QStringLiteral("Extrato anual");

const QStringList kHeadings = {QString::fromUtf8("Funcionário"),
                               "Jan",
                               "Fev",
                               "Mar",
                               "Abr",
                               "Mai",
                               "Jun",
                               "Jul",
                               "Ago",
                               "Set",
                               "Out",
                               "Nov",
                               "Dez",
                               "Total"};

// The company's lines as its block prints them, joined into the text of the page header: the name line,
// the address in 8 points, the city line. The block's own rule makes them (and says when the company row is
// missing), built aside in a document of their own. That document is made before the report's page set-up,
// since a new document puts the program-wide unit back to twips.
std::optional<QString> companyHeader(dao::Database& database, std::optional<int32_t> companyCode) {
    qcDocument aside;
    if (!BlocoEmpresa(aside, database, companyCode)) return std::nullopt;
    // Positions count from 1, and the first item of the block is a blank spacer, so the name line
    // is item 2.
    const auto line = [&aside](int32_t position) {
        return asFormatBlock(aside.DocumentItems().Item(position))->Text();
    };
    // Only the texts are taken over, not the sizes of their items. The header is set in 10 points
    // for the name, so the tag brings back the 8 points of the other two lines.
    return line(2) + QStringLiteral("\r\n<SIZE=8>") + line(3) + QStringLiteral("\r\n") + line(4);
}

QVariantList yearRow(const year_balances::EmployeeYear& employee) {
    // The name is shortened first and escaped after; the other way round, the cut could fall
    // inside an escape and its characters would count towards the 25.
    QVariantList cells{markup::escape(balance_figures::shortened(employee.name, kNameCharacters))};
    // A month without a value still gets its cell, otherwise the later months would slide under
    // the wrong headings.
    for (const std::optional<int32_t>& month : employee.months)
        cells << balance_figures::shownMinutes(month);
    cells << balance_figures::shownMinutes(employee.total);
    return cells;
}

} // namespace

rlt_ExtratoAno::rlt_ExtratoAno(QWidget* parent)
    : BalanceWindow(parent, {.formName = QStringLiteral("rlt_ExtratoAno"),
                             .caption = kCaption,
                             .widthTwips = 5955,
                             .heightTwips = 2505,
                             .departments = true,
                             .pickerFormat = QStringLiteral("yyyy"),
                             .holdPreviewWhileRunning = true}) {}

void rlt_ExtratoAno::ShowRelat() {
    std::vector<year_balances::EmployeeYear> employees;
    {
        // The inner block ends the hourglass before any message box opens.
        WaitCursor hourglass;
        employees = year_balances::yearBalances(database(), appState().EmpresaAtiva, chosenDepartment(),
                                                DTPicker1->Value().year());
    }
    if (employees.empty()) {
        msgBox(balance_tables::kNoEmployees, vb::vbInformation);
        return;
    }
    // The notes of all employees are pooled, so the user answers one box at most, and the report
    // goes on after it.
    QStringList unreadable, recomputed;
    for (const year_balances::EmployeeYear& employee : employees) {
        unreadable << employee.unreadable;
        recomputed << employee.recomputed;
    }
    if (const QString told = unreadable_values::monthsMessage(unreadable, recomputed); !told.isEmpty())
        msgBox(told, vb::vbOKOnly | vb::vbExclamation);
    const QString fileTitle = report_output::fileTitle(
        kCaption, {chosenDepartment().value_or(QString()), QString::number(DTPicker1->Value().year())});
    // The callback holds the local rows and the file title by reference, so it has to be run
    // before ShowRelat returns.
    report_output::run(balance_tables::destination(Visualizar), report_output::Orientation::Landscape,
                       [&](qcPrinter& printer) {
                           // No company code is passed, so the page header takes the company
                           // selected in the main window's list, while the rows were gathered for
                           // EmpresaAtiva. False means the company block has already shown its
                           // message.
                           if (!buildAnnualBalance(printer, database(), employees)) return false;
                           printer.Document().setFileTitle(fileTitle);
                           return true;
                       });
}

bool buildAnnualBalance(qcPrinter& printer, dao::Database& database,
                        const std::vector<year_balances::EmployeeYear>& employees, std::optional<int32_t> companyCode) {
    // Comes before anything touches the printer's document, so a missing company leaves that
    // document unchanged.
    const std::optional<QString> header = companyHeader(database, companyCode);
    if (!header) return false;
    qcDocument& doc = printer.Document();
    // The standard page gives the unit, the margins and the footer; the company takes the title's place.
    modGENERAL::ConfiguraPagina(printer, QString());
    doc.setTitle(kCaption);
    doc.SetHeaderContent(page_type::kEveryPage, *header, QStringLiteral("Arial"), 10, true);
    doc.SetHeader(page_type::kEveryPage, true);
    balance_tables::addInfoTemplate(doc, 0);
    // The widths add up to 100: 22 for the name and 13 times 6. A wider column has to take its
    // share from the others. Columns count from 1 here, so 2 to 13 are the months and 14 is the
    // total, in bold.
    EstiloTabela(printer, kColumns, {22, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
                 TableStyleOptions{.repeatHeading = true, .dataAlignment = {}, .boldData = {kColumns}}
                     .align(2, kColumns - 1, 1)
                     .align(kColumns, kColumns, 2));
    doc.InsertRow(QStringLiteral("Title"), QString(), false, QVariantList(kHeadings.begin(), kHeadings.end()));
    for (const year_balances::EmployeeYear& employee : employees)
        doc.InsertRow(QStringLiteral("Data"), QString(), false, yearRow(employee));
    balance_tables::addInfoLine(doc, QStringLiteral(" "), QStringLiteral("bIperiodoaa"));
    // The total is worked out from the same list that filled the rows. The blank at the end stands
    // between the figure and the right edge.
    balance_tables::addInfoLine(doc,
                                QStringLiteral("<ALIGN=RIGHT>Total geral: ") +
                                    balance_figures::shownMinutes(year_balances::grandTotal(employees)) +
                                    QStringLiteral(" "),
                                QStringLiteral("bIperiodo1ass"));
    return true;
}
