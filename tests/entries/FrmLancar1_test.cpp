/*
 * Drives the dialog in which a clerk types the hours of single days of February 2009, and reads
 * the stored days and balances back. A save writes the day and the month's balance, beeps, shows a
 * notice and moves to the next day with the same values; on the month's last day it closes the
 * dialog instead. An unreadable time, a date outside the month or a locked database brings a
 * message and saves nothing. Tests announce such a message to the host before the call that raises
 * it. The last test goes through the month window, which opens the dialog by a double click.
 */
#include "tests/entries/day_dialog_fixture.h"

#include "controls/button.h"
#include "controls/date_picker.h"
#include "controls/memo_box.h"
#include "controls/time_box.h"
#include "core/settings_keys.h"
#include "entries/FrmLancar1.h"
#include "entries/lManual.h"
#include "tests/support/typing.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

class TypedHoursDialog : public DayDialogTest {
protected:
    // The order matters: Form_Load puts the default workload from the settings into the time to
    // work, and the preset then has to replace it. The dialog is shown last, already filled.
    void open(FrmLancar1& dialog, const DayPreset& preset) {
        dialog.Form_Load();
        dialog.applyPreset(preset);
        showActive(dialog);
    }
};

TEST_F(TypedHoursDialog, OpensOnThePresetDayWithItsTextsAndTheWeekday) {
    FrmLancar1 dialog;
    // The preset gives times in minutes: 420 to work shows as 07:00 and 300 worked as 05:00.
    open(dialog, presetOf(27, 420, 300, QString::fromUtf8("Médico")));
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Lançamento manual de horas."));
    EXPECT_EQ(QStringList({dialog.Label1->text(), dialog.Label3->text(), dialog.Label2->text(), dialog.Label5->text(),
                           dialog.Label4->text(), dialog.btLANCAR->text(), dialog.btCANCELAR->text()}),
              QStringList({"Dia", "A Trabalhar", "Trabalhado", "Tipo", QString::fromUtf8("Observações"), "&Gravar",
                           "&Cancelar"}));
    EXPECT_EQ(dialog.dtDia->MinDate(), QDate(2009, 2, 1));
    EXPECT_EQ(dialog.dtDia->MaxDate(), QDate(2009, 2, 28));
    EXPECT_TRUE(dialog.dtDia->hasFocus()); // first in the focus order: edited as the dialog opens
    EXPECT_EQ(dialog.dtDia->Text(), "27/02/2009");
    EXPECT_EQ(dialog.dtATrab->text(), "07:00");
    EXPECT_EQ(dialog.dtTrab->text(), "05:00");
    EXPECT_EQ(dialog.cOBS->Text(), QString::fromUtf8("Médico"));
    EXPECT_EQ(dialog.cTipo->count(), 6);
    EXPECT_EQ(dialog.cTipo->currentIndex(), 0);
    // The notice and its timer stay off until a day has been saved.
    EXPECT_FALSE(dialog.Picture1->isVisible());
    EXPECT_FALSE(dialog.Timer1->isActive());
    QTest::keyClick(dialog.dtDia, Qt::Key_Tab); // left, it shows the weekday after the date
    EXPECT_EQ(dialog.dtDia->Text(), "27/02/2009 - sex");
    QTest::mouseClick(dialog.dtDia, Qt::LeftButton);
    EXPECT_EQ(dialog.dtDia->Text(), "27/02/2009"); // while it is edited, the date alone
    QTest::keyClicks(dialog.dtDia, "15022009");
    QTest::keyClick(dialog.dtDia, Qt::Key_Tab);
    EXPECT_EQ(dialog.dtDia->Text(), "15/02/2009 - dom");
}

TEST_F(TypedHoursDialog, SavingWritesTheDayAndItsTotalsThenMovesOnUntilTheLastDayCloses) {
    FrmLancar1 dialog;
    open(dialog, presetOf(27));
    dialog.dtTrab->setValue(QTime(9, 30));
    dialog.btLANCAR->click();
    EXPECT_EQ(day(27, "Trab").toInt(), 570);
    // 9:30 is 570 minutes, less the 480 to work: 90. The second day adds another 90, which makes
    // the month's balance 180.
    EXPECT_EQ(day(27, "Saldo").toInt(), 90);
    EXPECT_EQ(stored(ana, kFebruary, "SaldoFinal").toInt(), 90); // the bank balance is right at once
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_TRUE(dialog.Picture1->isVisible());
    EXPECT_EQ(dialog.Label6->text(), QString::fromUtf8("Horas incluídas com sucesso..."));
    EXPECT_EQ(dialog.Timer1->interval(), 400);
    // Called directly, so the test does not wait out the 400 ms. It hides the notice and stops the
    // timer; the day itself moves on with the save, not with the timer.
    dialog.Timer1_Timer();
    EXPECT_FALSE(dialog.Picture1->isVisible());
    EXPECT_EQ(dialog.Timer1->interval(), 0);
    // The next day, with the same values; only the day changed.
    EXPECT_EQ(dialog.dtDia->Value(), QDate(2009, 2, 28));
    EXPECT_EQ(dialog.dtDia->Text(), QString::fromUtf8("28/02/2009 - sáb"));
    EXPECT_EQ(dialog.dtTrab->text(), "09:30");
    // The caption changes with the first successful save; after a failed one it stays as it was.
    EXPECT_EQ(dialog.btCANCELAR->text(), "&Fechar");
    EXPECT_EQ(QApplication::focusWidget(), dialog.dtTrab);
    dialog.btLANCAR->click();
    EXPECT_EQ(day(28, "Trab").toInt(), 570);
    EXPECT_EQ(stored(ana, kFebruary, "SaldoFinal").toInt(), 180);
    EXPECT_FALSE(dialog.isVisible()); // the month's last day closes the dialog
    // There is no next day within the month, so the date stays on the 28th.
    EXPECT_EQ(dialog.dtDia->Value(), QDate(2009, 2, 28));
    EXPECT_EQ(readSetting(settings_keys::kHorasCargaPad), "08:00:00");
}

// The clerk clicks into "Trabalhado", wherever the caret falls, types the hours and saves.
TEST_F(TypedHoursDialog, AClickIntoTheWorkedTimeAndItsDigitsAreTheTimeSaved) {
    FrmLancar1 dialog;
    open(dialog, presetOf(12));
    // The click puts the caret behind the last digit, yet the typed digits must replace the whole
    // time: 08:30 is 510 minutes, 30 above the 480 to work.
    clickAtTheEndAndType(*dialog.dtTrab, "0830");
    QTest::mouseClick(dialog.btLANCAR, Qt::LeftButton);
    EXPECT_EQ(day(12, "Trab").toInt(), 510);
    EXPECT_EQ(day(12, "Saldo").toInt(), 30);
    // The next day's time, typed after the focus came back to the box.
    EXPECT_EQ(QApplication::focusWidget(), dialog.dtTrab);
    // No click this time: the save gave the focus back by itself, and the digits must again fill
    // the box from its first place.
    QTest::keyClicks(dialog.dtTrab, "0715");
    QTest::keyClick(dialog.dtTrab, Qt::Key_Tab);
    clickAtTheEndAndType(*dialog.dtATrab, "0700");
    QTest::mouseClick(dialog.btLANCAR, Qt::LeftButton);
    EXPECT_EQ(day(13, "ATrab").toInt(), 420);
    EXPECT_EQ(day(13, "Trab").toInt(), 435);
}

TEST_F(TypedHoursDialog, ATimeThatCannotBeReadIsSaidAndNothingIsSaved) {
    FrmLancar1 dialog;
    open(dialog, presetOf(12));
    // 25:99 is complete but no time of day; 08 leaves the minutes blank, and the box then shows
    // 08:__. Both must be refused.
    for (const char* typed : {"2599", "08"}) {
        clickAtTheEndAndType(*dialog.dtTrab, QString::fromLatin1(typed));
        // Announced anew in each round, since each try shows its own message.
        host.expectMessage(QString::fromUtf8("Hora inválida."));
        QTest::mouseClick(dialog.btLANCAR, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), dialog.dtTrab) << typed;
    }
    EXPECT_EQ(host.transcript().size(), 2u); // once for each try
    EXPECT_EQ(host.beeps(), 0);
    // A refused save does not move the day on, so the clerk can correct the time and save again.
    EXPECT_EQ(dialog.dtDia->Value(), QDate(2009, 2, 12));
    EXPECT_EQ(dialog.dtTrab->Text(), "08:__");
    EXPECT_EQ(stored(ana, kFebruary, "Saldo_12").toInt(), 0);
    EXPECT_EQ(stored(ana, kFebruary, "SaldoFinal").toInt(), 0);
}

TEST_F(TypedHoursDialog, TheDayTypedIsTheDaySavedWithinTheMonth) {
    FrmLancar1 dialog;
    open(dialog, presetOf(12));
    clickAtTheEndAndType(*dialog.dtDia, "20022009");
    QTest::keyClick(dialog.dtDia, Qt::Key_Tab);
    EXPECT_EQ(dialog.dtDia->Text(), "20/02/2009 - sex");
    clickAtTheEndAndType(*dialog.dtTrab, "0900");
    // Called without a click, so the focus is still in the time box and the save itself has to
    // take in the digits just typed.
    dialog.btLANCAR_Click();
    EXPECT_EQ(day(20, "Trab").toInt(), 540);

    clickAtTheEndAndType(*dialog.dtDia, "01032009");
    host.expectMessage("A data deve estar entre 01/02/2009 e 28/02/2009.");
    dialog.btLANCAR_Click();
    EXPECT_EQ(day(22, "Trab").toInt(), 0);
    // The refused date is dropped and the box returns to the 21st, the day the previous save had
    // moved to.
    EXPECT_EQ(dialog.dtDia->Value(), QDate(2009, 2, 21));
}

TEST_F(TypedHoursDialog, CancelAfterThreeSavesKeepsTheThreeDaysAndDropsTheFourth) {
    FrmLancar1 dialog;
    open(dialog, presetOf(10));
    dialog.dtTrab->setValue(QTime(8, 0));
    // Each save writes at once and moves on by a day, so these three store the 10th, 11th and
    // 12th.
    for (int save = 0; save < 3; ++save)
        dialog.btLANCAR_Click();
    // Typed for the 13th but not saved; written by mistake, it would show there as 60.
    dialog.dtTrab->setValue(QTime(1, 0));
    dialog.btCANCELAR->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QVariantList({day(10, "Trab"), day(11, "Trab"), day(12, "Trab")}), QVariantList({480, 480, 480}));
    EXPECT_EQ(day(13, "Trab").toInt(), 0);
    EXPECT_EQ(day(9, "Trab").toInt(), 0);
}

TEST_F(TypedHoursDialog, TheEntryTypesTextBecomesTheRemarkAndIsCarriedToTheNextDays) {
    FrmLancar1 dialog;
    open(dialog, presetOf(3));
    dialog.dtTrab->setValue(QTime(10, 0));
    dialog.cTipo->setCurrentIndex(1);
    dialog.btLANCAR_Click();
    // 10 hours are 120 minutes more than the 480 to work, and the type chosen credits them with
    // half as much again: 180.
    EXPECT_EQ(day(3, "Saldo").toInt(), 180);
    EXPECT_EQ(day(3, "Obs").toString(), QString::fromUtf8("Crédito a 50%"));
    EXPECT_EQ(dialog.cOBS->Text(), QString::fromUtf8("Crédito a 50%"));
    dialog.dtTrab->setValue(QTime(7, 0));
    dialog.btLANCAR_Click();
    // 7 hours fall 60 minutes short, and the shortfall is stored without the extra half.
    EXPECT_EQ(day(4, "Saldo").toInt(), -60);
    EXPECT_EQ(day(4, "Obs").toString(), QString::fromUtf8("Crédito a 50%"));
}

TEST_F(TypedHoursDialog, TheKeypadsPlusAndMinusOnTheWorkedTimeStepTheEntryType) {
    FrmLancar1 dialog;
    open(dialog, presetOf(3));
    // The step answers to the release of the key and takes the keypad's plus alone. It is not one
    // entry per press in both directions: five presses end at 4, and a single minus goes from 4
    // back to 0.
    for (int press = 0; press < 5; ++press)
        QTest::keyRelease(dialog.dtTrab, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(dialog.cTipo->currentIndex(), 4);
    QTest::keyRelease(dialog.dtTrab, Qt::Key_Plus); // the plus of the main keys is no step
    EXPECT_EQ(dialog.cTipo->currentIndex(), 4);
    QTest::keyRelease(dialog.dtTrab, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(dialog.cTipo->currentIndex(), 0);
}

TEST_F(TypedHoursDialog, ALockHeldElsewhereGivesOneBoxAndKeepsTheDay) {
    FrmLancar1 dialog;
    open(dialog, presetOf(5));
    dialog.dtTrab->setValue(QTime(9, 0));
    // A connection of its own, because the lock has to be held outside the one the dialog saves
    // through.
    dao::Database elsewhere = openDatabase();
    elsewhere.BeginTrans(); // another computer saving
    host.expectMessage("in procedure btLANCAR_Click of Formulário FrmLancar1");
    dialog.btLANCAR_Click();
    EXPECT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(host.beeps(), 0);
    EXPECT_FALSE(dialog.Picture1->isVisible());
    // Day, time and caption all stay as before the try, so the same save can simply be repeated.
    EXPECT_EQ(dialog.dtDia->Value(), QDate(2009, 2, 5));
    EXPECT_EQ(dialog.dtTrab->text(), "09:00");
    EXPECT_EQ(dialog.btCANCELAR->text(), "&Cancelar");
    // The lock must go before the second try, or that one would fail as well.
    elsewhere.Rollback();
    dialog.btLANCAR_Click(); // the same day, saved once the lock is gone
    EXPECT_EQ(day(5, "Trab").toInt(), 540);
    EXPECT_EQ(dialog.dtDia->Value(), QDate(2009, 2, 6));
}

TEST_F(TypedHoursDialog, AMonthRowDeletedMeanwhileIsSaidAndClosesWithoutMakingOne) {
    FrmLancar1 dialog;
    open(dialog, presetOf(5));
    // The row goes while the dialog is open, so the save finds no month to write the day into.
    db().Execute("DELETE FROM HORAS WHERE Matricula = ?", {ana});
    host.expectMessage(kMonthRowGone);
    dialog.btLANCAR_Click();
    // The beep sounds here too, though no day was stored; it is no proof of a save.
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(monthRows(ana, kFebruary), 0);
}

TEST_F(TypedHoursDialog, TheDefaultWorkloadIsReadInEitherFormAndKeptAsTheLastTimeToWork) {
    writeSetting(settings_keys::kHorasCargaPad, "07:20");
    FrmLancar1 loaded;
    // No preset follows here, so the box shows what was read from the settings.
    loaded.Form_Load();
    EXPECT_EQ(loaded.dtATrab->text(), "07:20");
    writeSetting(settings_keys::kHorasCargaPad, "06:10:00");
    FrmLancar1 dialog;
    dialog.Form_Load();
    EXPECT_EQ(dialog.dtATrab->text(), "06:10");
    dialog.applyPreset(presetOf(5, 300));
    dialog.dtATrab->setValue(QTime(4, 45));
    // Cancelling stores no day but still writes the time to work, with seconds: the next dialog
    // starts from 04:45.
    dialog.btCANCELAR_Click();
    EXPECT_EQ(readSetting(settings_keys::kHorasCargaPad), "04:45:00");
}

TEST_F(TypedHoursDialog, TheMonthWindowsDoubleClickOpensItAndShowsTheSavedDays) {
    writeMesCorrente(QDate(2009, 2, 1));
    setDay(ana, kFebruary, 2, 480, 450, -30, "Atraso");
    std::vector<QString> opened;
    // The handler runs in place of the dialog's modal loop: it notes what the dialog opened with,
    // saves one day and closes it. The double click below returns after that.
    host.onModal("FrmLancar1", [&](QDialog& shown) {
        // A cast to a reference throws if another dialog was opened under this name, so the test
        // cannot go on with the wrong one.
        auto& dialog = dynamic_cast<FrmLancar1&>(shown);
        opened.push_back(dialog.dtDia->Text() + " " + dialog.dtATrab->text() + " " + dialog.dtTrab->text() + " " +
                         dialog.cOBS->Text());
        dialog.dtTrab->setValue(QTime(8, 0));
        dialog.btLANCAR_Click();
        dialog.btCANCELAR_Click();
        return 0;
    });
    lManual window;
    window.Form_Load();
    // Rows count from 0, so row 1 is the 2nd of February, the day stored above.
    window.ListView1->setRow(1);
    window.ListView1_DblClick();
    EXPECT_EQ(opened, std::vector<QString>({"02/02/2009 - seg 08:00 07:30 Atraso"}));
    EXPECT_EQ(window.ListView1->CellText(1, 2), "08:00");
    EXPECT_EQ(window.ListView1->CellText(2, 2), ""); // the dialog had moved on, and was closed
    EXPECT_EQ(window.ListView1->CellText(1, 4), "Atraso");
    // The saved 8 hours meet the 480 minutes to work, so the stored balance of -30 is gone and the
    // window's total shows it.
    EXPECT_EQ(window.lTOT->text(), "00:00");
}

} // namespace
