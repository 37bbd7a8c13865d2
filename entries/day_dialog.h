#pragma once

#include "controls/twips.h"
#include "entries/day_preset.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>

class Button;
class CaptionBar;
class DatePicker;
class MemoBox;
class QComboBox;
class QFrame;
class QLabel;
class QTimer;
class TimeBox;

// What the two one-day dialogs share: the day picker limited to the month the month window shows, the time to
// work, the entry type, the remark, the save that writes the day and moves on to the next one, the success
// banner and the closing. The typed-hours dialog (FrmLancar1) adds the worked time; the punch dialog
// (FrmLancar2) the six punches.
//
// The employee and the month come from the month window's preset and stay the same while the dialog is open.
// A save opens a connection of its own and writes the day through the month-row service in one transaction,
// with the month's totals, so the bank balance is right as soon as the day is saved.
class DayDialog : public QDialog {
    Q_OBJECT
public:
    // What tells the two dialogs apart besides their controls.
    struct Design {
        QString formName;
        QString saveProcedure; // the save handler's name, for the error box
        int widthTwips;
        int heightTwips;
        twips::Rect banner;
        QString workloadFormat; // how the time to work is kept as the default workload
    };

    ~DayDialog() override;

    // The month window's part of opening: the day picker's range and day, the time to work, the remark, and what
    // the dialog adds. The entry type stays at the first.
    void applyPreset(const DayPreset& preset);

    // The banner's timer: the banner goes 400 ms after a save.
    void Timer1_Timer();
    // Closes; days saved before stay saved, what is on screen is dropped.
    void btCANCELAR_Click();

    CaptionBar* OsenXPForm1;
    DatePicker* dtDia;
    TimeBox* dtATrab;
    QComboBox* cTipo;
    Button* btCANCELAR;
    QLabel* Label1;   // "Dia"
    QLabel* Label3;   // "A Trabalhar"
    QLabel* Label5;   // "Tipo"
    QLabel* Label4;   // "Observações"
    QFrame* Picture1; // the success banner
    QLabel* Image1;
    QLabel* Label6;
    QTimer* Timer1;

protected:
    DayDialog(const Design& design, MemoBox* remark, Button* save, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The load steps both dialogs take: the caption bar, the banner's place, the texts, the entry types.
    void loadCommon();
    // Sets the texts both dialogs load; each adds its own.
    void translateCommon();
    // What the dialog adds to the month window's preset.
    virtual void applyDayValues(const DayPreset& preset) = 0;
    // Where the focus goes once the dialog has moved on to the next day.
    virtual QWidget* focusAfterAdvance() const = 0;
    // A new day is shown, or the dialog has just opened: what it shows is what a save would write.
    virtual void dayShown() {}

    // Writes the day shown with `worked` minutes and, for punches, the punch text, then beeps, shows the banner
    // and moves on to the next day, or closes after the month's last day. A write that fails shows the error
    // box and leaves the day on screen; a month row deleted meanwhile closes the dialog after saying so. A day saved
    // beside another whose value cannot be read is saved, and the month's totals stay as stored: one box says so
    // while the dialog is open, naming that value and how to mend it.
    void saveDay(int32_t worked, const std::optional<QString>& punches);

    // Takes what the user typed in the day and the time to work; a text that cannot be read stops the save.
    bool typedDayAccepted();

    // Moves the focus as Tab (next) or Shift+Tab does.
    void moveFocus(bool next) { focusNextPrevChild(next); }

    void done(int result) override;

    MemoBox* m_remark;
    Button* m_save;

private:
    void showDayFormats(bool editing);
    void tellWhatTheWriteMetOnce(const QDate& day, const month_rows::WrittenDays& written);
    void fitDayPickerToMonth();
    void closeDialog();

    Design m_design;
    int32_t m_employee = 0;
    QDate m_month;
    bool m_unloaded = false;
    QStringList m_findingsTold; // what the writes met in the month, once named
};

// The message of a save whose month row is gone.
inline const QString kMonthRowGone =
    QString::fromUtf8("O lançamento não foi gravado: o mês deste funcionário não existe mais no banco de dados.");

// A time picker's time from minutes (below 24 hours), and the default workload as the time to work.
QTime timeOfMinutes(int32_t minutes);
