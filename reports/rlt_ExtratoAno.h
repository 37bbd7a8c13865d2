#pragma once

#include "reports/balance_window.h"
#include "reports/report_blocks.h"
#include "reports/year_balances.h"

class qcPrinter;

// "Extrato anual": the twelve month balances of a year and the year's sum for every employee of the active
// company, or of one department, as a landscape table under the company's page header, with the grand total.
// Every month row it reads has its totals recomputed and stored first. Shown modally from the main window's
// "Extrato anual...".
class rlt_ExtratoAno : public BalanceWindow {
    Q_OBJECT
public:
    explicit rlt_ExtratoAno(QWidget* parent = nullptr);

    void ShowRelat() override;
};

// Fills the printer's document with the annual table of `employees` under the page header of the company
// `companyCode` (the main window's choice); false, after the company block's message, when the company has
// no row.
bool buildAnnualBalance(qcPrinter& printer, dao::Database& database,
                        const std::vector<year_balances::EmployeeYear>& employees,
                        std::optional<int32_t> companyCode = selectedCompanyCode());
