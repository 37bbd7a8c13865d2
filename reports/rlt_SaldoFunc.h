#pragma once

#include "reports/balance_figures.h"
#include "reports/balance_window.h"
#include "reports/report_blocks.h"

class qcPrinter;

// "Saldo do mês." by employee: the month's final balance of every employee of the active company, or of one
// department, as a three-column table under the company block, with the grand total. Shown modally from the
// main window's "Saldo por funcionário...".
class rlt_SaldoFunc : public BalanceWindow {
    Q_OBJECT
public:
    explicit rlt_SaldoFunc(QWidget* parent = nullptr);

    void ShowRelat() override;
};

// What the balance by employee prints: the department line's text (the list's item as shown) and the month.
struct BalanceByEmployeeChoice {
    QString departmentText;
    QString monthKey; // "MM/yyyy"
};

// Fills the printer's document with the balance by employee of `balances`, headed by the company `companyCode`
// (the main window's choice); false, after the company block's message, when the company has no row.
bool buildBalanceByEmployee(qcPrinter& printer, dao::Database& database, const BalanceByEmployeeChoice& choice,
                            const std::vector<balance_figures::EmployeeBalance>& balances,
                            std::optional<int32_t> companyCode = selectedCompanyCode());
