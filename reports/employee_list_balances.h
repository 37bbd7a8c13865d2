#pragma once

class CellGrid;
class MainWindowSource;
class qcPrinter;

namespace dao {
class Database;
}

// "Listagem de Funcionários com Saldo": the main window's employee grid as the screen shows it (its order,
// its column widths, the balances it holds) under the company block, previewed in portrait. Run by the main
// window's print button.
void ListaComSaldos(const MainWindowSource& mainWindow);

// The list's document on the printer: the standard page, the company block read through `database`, a
// spacer, the grid `employees` as a table. False, after the company block's message, when the company row is
// missing.
bool buildEmployeeListWithBalances(qcPrinter& printer, dao::Database& database, const CellGrid& employees);
