#pragma once

#include "reports/statement_window.h"

#include <memory>

namespace dao {
class Recordset;
}

// "Extrato de horas." for one month: the chosen employee's month, opened (and created when missing, except beside a
// row that may be it) with its totals rewritten at every load, laid out as the manual month window lays it out;
// "&Visualizar" and "&Imprimir" build the hours statement from it.
class rlt_Manual : public StatementWindow {
    Q_OBJECT
public:
    explicit rlt_Manual(QWidget* parent = nullptr);
    ~rlt_Manual() override;

    void Traduz() override;
    // Opens (or creates) the month row of the chosen employee and the picker's month, then Calcula.
    void ShowC() override;
    // Rewrites the open month row's totals, lays out its days and shows its totals and carried-in balance.
    // A failing step leaves its part out and shows one box naming Calcula.
    void Calcula();

private:
    std::unique_ptr<dao::Recordset> m_monthRow; // none for a month beside a row that may be it, without its own
    month_rows::UnreadableKeys m_otherKeys;     // the employee's, looked up with his month row
    QDate m_month;                              // the month opened; none until ShowC opens one
};
