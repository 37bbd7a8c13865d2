/*
 * Appends the mirror's pieces to the printer's document in reading order. The caller alternates
 * appendSection and appendSeparator, so the last section has no page break after it.
 */
#include "reports/timesheet_mirror.h"

#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcolDocItems.h"
#include "export/grid_to_table.h"
#include "export/report_page.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/report_blocks.h"

namespace {

const QString kArial = QStringLiteral("Arial");
constexpr int32_t kBreakAfter = 2; // NewPage: a new page after the block

// The text is a single space, so the block's height comes from `size`. Only the separator passes a
// key, to find its block again.
void appendBlank(qcDocument& document, float size, const QString& key = QString()) {
    document.AddFormatBlock(QStringLiteral(" "), kArial, size, false, false, false, 0, 0, 0, 0, 0, false, false, false,
                            key, std::nullopt, std::nullopt, false);
}

} // namespace

namespace timesheet_mirror {

// When the employee block fails, the company block is already in the document, so the caller must
// drop the whole document.
bool appendSection(qcPrinter& printer, dao::Database& database, const CompanyBlock& company,
                   const mirror_months::EmployeeMonth& month, const CellGrid& days, const Totals& totals) {
    modGENERAL::ConfiguraPagina(printer, kTitle);
    qcDocument& document = printer.Document();
    appendCompanyBlock(document, company);
    if (!BlocoFuncionario(document, database, month.employee, ReportPeriod::month(month.month), QString()))
        return false;
    appendBlank(document, 8);
    modHoralis::GridQP(days, printer, QStringLiteral("x") + QString::number(month.employee), 0, 0);
    appendBlank(document, 8);
    BlocoTotais(document, totals.captions[0], totals.values[0], totals.captions[1], totals.values[1],
                totals.captions[2], totals.values[2], month.name, SecondTotalLine::UnderlinedValue);
    return true;
}

// Position 3 gives the key "xdxd3", by which the block just added is fetched to set its break;
// positions must therefore differ within one document.
void appendSeparator(qcDocument& document, int position) {
    const QString key = QStringLiteral("xdxd") + QString::number(position);
    appendBlank(document, 10, key);
    asFormatBlock(document.DocumentItems().Item(key))->setNewPage(kBreakAfter);
}

} // namespace timesheet_mirror
