/*
 * Turns the main window's employee grid into a previewed document. ListaComSaldos supplies the
 * printer, a connection and the grid, and buildEmployeeListWithBalances appends the blocks in
 * reading order; a false from either one becomes the result of the callback given to
 * report_output::run.
 */
#include "reports/employee_list_balances.h"

#include "core/database_connection.h"
#include "document/qcDocument.h"
#include "export/grid_to_table.h"
#include "export/report_output.h"
#include "export/report_page.h"
#include "forms/main_window_source.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/report_blocks.h"

bool buildEmployeeListWithBalances(qcPrinter& printer, dao::Database& database, const CellGrid& employees) {
    qcDocument& doc = printer.Document();
    modGENERAL::ConfiguraPagina(printer, QString::fromUtf8("Listagem de Funcionários com Saldo"));
    // Stops before the spacer and the table, so no employee rows are laid out without a company
    // block above them.
    if (!BlocoEmpresa(doc, database)) return false;
    doc.AddFormatBlock(QStringLiteral(" "), QStringLiteral("Arial"), 8);
    modHoralis::GridQP(employees, printer, QString(), 0, 0);
    return true;
}

void ListaComSaldos(const MainWindowSource& mainWindow) {
    report_output::run(report_output::Destination::Preview, report_output::Orientation::Portrait,
                       [&](qcPrinter& printer) {
                           // A connection of the list's own, for the company block.
                           std::unique_ptr<dao::Database> database = modGENERAL::OpendDB();
                           if (!database) return false; // OpendDB has said why
                           // The connection belongs to this callback and lives until it returns,
                           // which covers the whole building of the document.
                           return buildEmployeeListWithBalances(printer, *database, mainWindow.employeeGrid());
                       });
}
