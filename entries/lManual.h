#pragma once

#include "entries/month_window.h"

// "Lançamento manual de horas.": the month of one employee with the hours of each day as typed, opened
// modally from the main window's "Manual..." (F4) and its link "Manual". A double click on a day opens the
// one-day dialog for typed hours on it. Opens with the focus on the employee list.
class lManual : public MonthWindow {
    Q_OBJECT
public:
    explicit lManual(QWidget* parent = nullptr);

protected:
    QWidget* focusAtOpening() const override;
    void showDayDialog(const DayPreset& preset) override;
};
