#pragma once

#include "entries/month_window.h"

// "Lançamento a calcular de horas.": the month of one employee with each day's clock punches beside its
// hours, opened modally from the main window's "A calcular..." (F6) and its link "A Calcular". A double
// click on a day opens the one-day dialog for punches on it. Opens with the focus on the grid.
class lAcalc : public MonthWindow {
    Q_OBJECT
public:
    explicit lAcalc(QWidget* parent = nullptr);

protected:
    QWidget* focusAtOpening() const override;
    void showDayDialog(const DayPreset& preset) override;
};
