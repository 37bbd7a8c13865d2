#include "reports/hours_statement.h"

#include "core/employees.h"
#include "core/month_rows.h"
#include "core/string_table.h"
#include "document/qcDocument.h"
#include "export/grid_to_table.h"
#include "export/report_output.h"
#include "export/report_page.h"
#include "forms/statement_source.h"
#include "platform/error_report.h"
#include "platform/vb_error.h"
#include "printing/dialogs/qcPrinter.h"

namespace {

constexpr int16_t kStatementTitle = 178;

// The blank line between the blocks and the table, and between the table and the totals.
void appendSpacer(qcDocument& document) {
    document.AddFormatBlock(QStringLiteral(" "), QStringLiteral("Arial"), 8);
}

ReportPeriod periodOf(const StatementSource::Period& loaded) {
    return loaded.wholeYear ? ReportPeriod::year(loaded.month.year()) : ReportPeriod::month(loaded.month);
}

// The monthly and the annual statements share their title: the employee and the month or year tell them apart.
QString statementFileTitle(dao::Database& database, int32_t employee, const StatementSource::Period& loaded) {
    const QString period = loaded.wholeYear ? QString::number(loaded.month.year()) : month_rows::monthKey(loaded.month);
    return report_output::fileTitle(modGENERAL::TextoRes(kStatementTitle),
                                    {employees::nameOf(database, employee).value_or(QString()), period});
}

report_output::Destination destinationOf(StatementOutput output) {
    return output == StatementOutput::Preview ? report_output::Destination::Preview
                                              : report_output::Destination::Printer;
}

} // namespace

bool buildStatement(qcPrinter& printer, StatementSource& source, std::optional<int32_t> companyCode) {
    const std::optional<int32_t> employee = source.statementEmployee();
    dao::Database* database = source.statementDatabase();
    if (!employee || !database) return false;
    modGENERAL::ConfiguraPagina(printer, modGENERAL::TextoRes(kStatementTitle));
    qcDocument& document = printer.Document();
    if (!BlocoEmpresa(document, *database, companyCode)) return false;
    if (!BlocoFuncionario(document, *database, *employee, periodOf(source.statementPeriod()))) return false;
    document.setFileTitle(statementFileTitle(*database, *employee, source.statementPeriod()));
    appendSpacer(document);
    modHoralis::GridQP(source.statementDays(), printer, QString(), 0, 0);
    appendSpacer(document);
    const StatementSource::Totals totals = source.statementTotals();
    BlocoTotais(document, totals.toWorkCaption, totals.toWork, totals.workedCaption, totals.worked, totals.finalCaption,
                totals.finalBalance, source.statementEmployeeText());
    return true;
}

void MontaExtrato(StatementSource& source, StatementOutput output, std::optional<int32_t> companyCode) {
    // The period line names the picker's month or year: its days are loaded first if they are not yet.
    source.loadPendingChange();
    if (!source.statementEmployee()) return;
    try {
        report_output::run(destinationOf(output), report_output::Orientation::Portrait,
                           [&](qcPrinter& printer) { return buildStatement(printer, source, companyCode); });
    } catch (const VbError& error) {
        // The statement is dropped; the window that asked for it stays as it was.
        showPlainError(error, {QStringLiteral("MontaExtrato"), error_area::module(QStringLiteral("modHoralis"))});
    }
}
