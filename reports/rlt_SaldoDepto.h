#pragma once

#include "reports/balance_figures.h"
#include "reports/balance_window.h"
#include "reports/report_blocks.h"

class qcPrinter;

// "Saldo do mês." by department: for one month, each department of the active company with its number of
// employees, the sum of their final balances and the average per employee, and a total row. Shown modally
// from the main window's "Saldo por departamento...".
class rlt_SaldoDepto : public BalanceWindow {
    Q_OBJECT
public:
    explicit rlt_SaldoDepto(QWidget* parent = nullptr);

    void ShowRelat() override;
};

// Shown when the company has no employee.
inline const QString kNoDepartments =
    QString::fromUtf8("Não há funcionários cadastrados ou os departamentos não estão preenchidos.");
// The row of the employees without a department.
inline const QString kWithoutDepartment = QStringLiteral(" (sem departamento)");

// Fills the printer's document with the balance by department of `departments` for the month `monthKey`;
// headed by the company `companyCode` (the main window's choice); false, after the company block's message,
// when the company has no row.
bool buildBalanceByDepartment(qcPrinter& printer, dao::Database& database, const QString& monthKey,
                              const std::vector<balance_figures::DepartmentBalance>& departments,
                              std::optional<int32_t> companyCode = selectedCompanyCode());
