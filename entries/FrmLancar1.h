#pragma once

#include "entries/day_dialog.h"

class QEvent;

// "Lançamento manual de horas.", the one-day dialog of the typed-hours month window (lManual): the time to work,
// the time worked, the entry type and the remark of one day, saved with "&Gravar", after which the dialog shows
// the next day with the same values, until the month's last day is saved. A double click on a day of lManual's
// grid opens it preset from that day; lManual shows the month again when it closes.
class FrmLancar1 : public DayDialog {
    Q_OBJECT
public:
    explicit FrmLancar1(QWidget* parent = nullptr);

    // Loads a new dialog, presets it as the month window asks and shows it modally over `owner`.
    static void showModal(QWidget& owner, const DayPreset& preset);

    // The caption bar, the default workload as the time to work, the banner's place, the texts, the entry types.
    void Form_Load();
    void Traduz();
    // "&Gravar": writes the day and moves on to the next one.
    void btLANCAR_Click();

    TimeBox* dtTrab;
    MemoBox* cOBS;
    Button* btLANCAR;
    QLabel* Label2; // "Trabalhado"

protected:
    void applyDayValues(const DayPreset& preset) override;
    QWidget* focusAfterAdvance() const override;
    // The keypad's minus and plus keys on the worked time step the entry type when they are released.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildContent();
};
