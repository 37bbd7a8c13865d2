/*
 * Asks whether dismissed employees belong in the listing, reads the register's rows and turns them
 * into a landscape table in one forward pass. Page, table style, heading and each row have a try
 * block of their own, so a VbError in one is reported and the work goes on with the next. The Step
 * passed to report tells the user which part failed.
 */
#include "reports/employee_listing.h"

#include "core/employees.h"
#include "core/record_helpers.h"
#include "document/markup.h"
#include "document/qcDocument.h"
#include "export/report_output.h"
#include "export/report_page.h"
#include "export/table_style.h"
#include "main/cadFuncionariosBasico.h"
#include "platform/dao/recordset.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "printing/dialogs/qcPrinter.h"

namespace {

const QString kProcedure = QStringLiteral("MnuListar_Click");
const QString kArea = QStringLiteral("Formulário cad_FUNCIONARIOS");

// Numbered steps, for the line of the error text.
enum Step { kPage = 1, kTable = 2, kHeading = 3, kRow = 4 };

void report(const VbError& error, Step step) {
    modHoralis::MostraErro(error.number(), problemText(error.description(), step), kProcedure, kArea);
}

// Null becomes text first, then the text is escaped, so characters in the data are not taken for
// document markup.
QString field(dao::Recordset& rows, const char* name) {
    return markup::escape(modGENERAL::SemNulo(rows(name)));
}

} // namespace

// Starts at the current record without rewinding and leaves `rows` at its end, so a second pass
// needs a fresh reading.
void buildEmployeeListing(qcPrinter& printer, dao::Recordset& rows, bool listDismissed) {
    qcDocument& doc = printer.Document();
    try {
        // The standard page without its footer: the listing's pages carry no number and no date.
        modGENERAL::ConfiguraPagina(printer, QString::fromUtf8("Listagem de Funcionários"));
        // Must follow ConfiguraPagina, which sets up the standard page; the other way round the
        // footer could come back.
        doc.SetFooter(page_type::kEveryPage, false);
    } catch (const VbError& error) {
        report(error, kPage);
    }
    try {
        // One width for each of the six columns, adding up to 100 (30 + 5 x 14). The heading and
        // the data cells below must keep the same count and order.
        EstiloTabela(printer, 6, {30, 14, 14, 14, 14, 14},
                     TableStyleOptions{.repeatHeading = true, .dataAlignment = {}, .boldData = {}}.align(2, 6, 1));
    } catch (const VbError& error) {
        report(error, kTable);
    }
    try {
        doc.InsertRow(QStringLiteral("Title"), QString(), false,
                      {QStringLiteral("Nome"), QStringLiteral("PIS"), QStringLiteral("CTPS"), QStringLiteral("Depto"),
                       QString::fromUtf8("Função"), QStringLiteral("CPF")});
    } catch (const VbError& error) {
        report(error, kHeading);
    }
    // MoveNext sits in the loop header so that a skipped employee and a row that failed both move
    // on; inside the try block, an error would repeat the same record.
    for (; !rows.Eof(); rows.MoveNext()) {
        try {
            if (!listDismissed && employees::holdsDismissalDate(rows("rescisao").Value())) continue;
            // The cells are read in full before InsertRow is called, so a field that fails leaves
            // no half-filled row in the table.
            const QVariantList cells{QStringLiteral(" ") + field(rows, "Nome"),
                                     field(rows, "PIS"),
                                     field(rows, "CTPS"),
                                     field(rows, "DEPTO"),
                                     field(rows, "CARGO"),
                                     field(rows, "CPF")};
            doc.InsertRow(QStringLiteral("Data"), QString(), false, cells);
        } catch (const VbError& error) {
            report(error, kRow);
        }
    }
}

void MniLista(cadFuncionariosBasico& window) {
    WaitCursor hourglass;
    // Any answer but Yes, closing the box included, leaves dismissed employees out.
    const bool listDismissed =
        msgBox(kListDismissedQuestion, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
    try {
        dao::Recordset rows = window.readRows();
        report_output::run(report_output::Destination::Preview, report_output::Orientation::Landscape,
                           [&](qcPrinter& printer) {
                               buildEmployeeListing(printer, rows, listDismissed);
                               return true;
                           });
    } catch (const VbError& error) {
        // Catches what the builder does not handle itself, such as a failure of readRows, and
        // reports it under the row step as well.
        report(error, kRow);
    }
}
