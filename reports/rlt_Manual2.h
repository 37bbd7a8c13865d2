#pragma once

#include "reports/statement_window.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class CheckBox;

namespace dao {
class Recordset;
}

namespace month_rows {
struct MonthTotals;
}

// The year's sums of the annual statement: the twelve months' minutes to work and worked, and the sum of each
// month's final balance as the month windows show it (SaldoFinal + Saldo_Ant), added in 64 bits. Reading a sum
// beyond 32 bits raises 6, as the month totals do.
// None where a month's total cannot be read.
struct YearSums {
    std::optional<int64_t> SomaATrab = 0;
    std::optional<int64_t> SomaTrab = 0;
    std::optional<int64_t> SomaSaldo = 0;
    void add(const month_rows::ShownTotals& month);
    // "HH:MM", or the unreadable mark for none; raises 6 beyond 32 bits.
    static QString shown(const std::optional<int64_t>& sum);
};

// "Extrato de horas." for a year: the chosen employee's twelve months of the picker's year, each opened (and
// created when missing) with its totals rewritten, in one transaction; the days listed month after month (only
// those with some amount when ckSALDO is ticked) and the year's sums as totals. The statement covers 1 January
// to 31 December of the year loaded.
class rlt_Manual2 : public StatementWindow {
    Q_OBJECT
public:
    explicit rlt_Manual2(QWidget* parent = nullptr);
    ~rlt_Manual2() override;

    // The whole year of the chosen employee; one box naming ShowC when it cannot be loaded.
    void ShowC() override;
    // The month row in RsMes (none beside a row under a key that may be the month, where none is made): its totals
    // rewritten, its days listed, its totals added to the year's. A failing step leaves its part out and shows one
    // box naming Calcula; the year goes on. Values that cannot be read are marked and gathered for the year's one
    // box, which names a row that may be any month once.
    void Calcula();
    // The row of day `day` of the month MesAno, when ckSALDO lets it through.
    void AdItem(int day, int32_t toWork, int32_t worked, int32_t balance, const QString& remark);
    void ckSALDO_Click(); // the year again, except while loading

    CheckBox* ckSALDO;

    std::unique_ptr<dao::Recordset> RsMes;
    QString MesAno; // "MM/yyyy" of the month being loaded
    YearSums sums;

private:
    QDate m_month;                          // the month of MesAno
    month_rows::UnreadableKeys m_otherKeys; // the employee's, looked up once for the year
    Unreadable m_unreadable;                // of the year being loaded
};
