#pragma once

#include <memory>

class CTooltip;
class QWidget;

// The two balloon tips of every window that shows an employee's month (the month windows, the statements and
// the timesheet mirror): "Pré-saldo" on the previous-balance box, saying what it shows, and "Lançamentos" on the
// day grid, saying how hours are entered. The report windows keep both controls out of sight, where no tip shows.
struct MonthTips {
    std::unique_ptr<CTooltip> previousBalance;
    std::unique_ptr<CTooltip> entries;
};

MonthTips createMonthTips(QWidget& previousBalanceBox, QWidget& dayGrid);
