/*
 * Drives the punch dialog through opening, typing, leaving boxes, saving and closing, then
 * compares its boxes, focus and messages with what is stored for Ana's February 2009. Typically a
 * test loads the form, applies a day's preset, fills some of the six boxes, which pair as entry
 * and exit, and saves through brINSERE. Text set directly skips the correction a box gets when the
 * user leaves it, so the choice between setText and real keystrokes decides which path is tested.
 * A message is announced to `host` before the step that raises it.
 */
#include "tests/entries/day_dialog_fixture.h"

#include "controls/button.h"
#include "controls/date_picker.h"
#include "controls/memo_box.h"
#include "controls/text_box.h"
#include "controls/time_box.h"
#include "core/settings_keys.h"
#include "entries/FrmLancar2.h"
#include "entries/lAcalc.h"

#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTest>

namespace {

class PunchDialog : public DayDialogTest {
protected:
    // Form_Load comes before the preset, and the dialog is shown last, as the active window, so
    // that the focus checks hold. The preset has 480 minutes to work and none worked; without
    // `punches` the six boxes start blank.
    void open(FrmLancar2& dialog, int dayOfMonth = 10, const QString& punches = QString()) {
        dialog.Form_Load();
        dialog.applyPreset(presetOf(dayOfMonth, 480, 0, QString(), day_rows::Layout::Punches, punches));
        showActive(dialog);
    }
    // Uses setText, with no key presses or focus changes, so a text such as "25:00" stays as
    // given. Empty strings clear what an earlier case left in a box.
    static void type(FrmLancar2& dialog, const punch_rules::Punches& punches) {
        for (int index = 0; index < day_rows::kPunchSlots; ++index)
            dialog.box(index)->setText(punches[static_cast<size_t>(index)]);
    }
    // Types into a box as the user does, then leaves it with Tab.
    static void typeAndLeave(TextBox& box, const QString& keys) {
        box.setFocus();
        QTest::keyClicks(&box, keys);
        QTest::keyClick(&box, Qt::Key_Tab);
    }
    // Reads the transcript of the whole test so far, so the number expected is cumulative.
    int invalidBoxes() const {
        int shown = 0;
        for (const auto& box : host.transcript())
            shown += box.text == punch_rules::kInvalidPunch ? 1 : 0;
        return shown;
    }
};

TEST_F(PunchDialog, OpensWithTheDaysPunchesAndTheBalloonOnTheFirstBox) {
    FrmLancar2 dialog;
    // Stored punches have no separator: each takes five characters, so these 20 fill the first
    // four boxes and leave the last two empty.
    open(dialog, 2, "07:0011:0012:0017:00");
    EXPECT_EQ(dialog.punches(), punch_rules::Punches({"07:00", "11:00", "12:00", "17:00", "", ""}));
    EXPECT_EQ(QStringList({dialog.Label2->text(), dialog.Label8->text(), dialog.Label9->text(), dialog.Label7->text(),
                           dialog.brINSERE->text(), dialog.btCANCELAR->text()}),
              QStringList({"Ponto do dia", QString::fromUtf8("1º Expediente"), QString::fromUtf8("2º Expediente"),
                           QString::fromUtf8("3º Expediente"), "&Inserir", "&Cancelar"}));
    EXPECT_EQ(dialog.dtDia->Text(), "02/02/2009"); // the picker, edited as the dialog opens
    // Leaving the picker appends the weekday; 2 February 2009 is a Monday, "seg".
    QTest::keyClick(dialog.dtDia, Qt::Key_Tab);
    EXPECT_EQ(dialog.dtDia->Text(), "02/02/2009 - seg");
    EXPECT_EQ(dialog.B1->maxLength(), 5);
}

TEST_F(PunchDialog, FourPunchesMakeTheWorkedTimeAndAreStoredInTheirSlots) {
    FrmLancar2 dialog;
    open(dialog, 10);
    type(dialog, {"07:00", "11:00", "13:00", "17:00", "", ""});
    dialog.brINSERE->click();
    // 07:00 to 11:00 and 13:00 to 17:00 are 240 minutes each, 480 in all, exactly the time to
    // work, hence the balance of 0.
    EXPECT_EQ(day(10, "Trab").toInt(), 480);
    EXPECT_EQ(day(10, "Saldo").toInt(), 0);
    // Six slots of five characters make 30, so the two blank slots are stored as ten spaces rather
    // than dropped.
    EXPECT_EQ(day(10, "Batidas").toString(), QStringLiteral("07:0011:0013:0017:00") + QString(10, ' '));
    EXPECT_EQ(host.beeps(), 1);
    // The next day keeps the punches, with the focus on the first box.
    EXPECT_EQ(dialog.dtDia->Value(), QDate(2009, 2, 11));
    EXPECT_EQ(dialog.punches()[3], "17:00");
    EXPECT_EQ(QApplication::focusWidget(), dialog.B1);
    EXPECT_EQ(dialog.btCANCELAR->text(), "&Fechar");
    // Nothing is retyped: the punches kept from the 10th are saved again for the 11th.
    dialog.brINSERE_Click();
    EXPECT_EQ(day(11, "Trab").toInt(), 480);
}

TEST_F(PunchDialog, PairsThatAddUpTo24HoursOrMoreAreStoredInFull) {
    FrmLancar2 dialog;
    open(dialog, 10);
    // The second exit is earlier than its entry and so falls on the next day: 720 + 720 = 1440
    // minutes, and 1440 - 480 leaves 960.
    type(dialog, {"07:00", "19:00", "19:00", "07:00", "", ""});
    dialog.brINSERE_Click();
    EXPECT_EQ(day(10, "Trab").toInt(), 1440);
    EXPECT_EQ(day(10, "Saldo").toInt(), 960);
    type(dialog, {"22:00", "06:00", "", "", "", ""});
    dialog.brINSERE_Click();
    EXPECT_EQ(day(11, "Trab").toInt(), 480);
    // The month's total takes in both saves: 1440 + 480.
    EXPECT_EQ(stored(ana, kFebruary, "Total_Trab").toInt(), 1920);
}

TEST_F(PunchDialog, AnExitAloneOrAnUncorrectedTextCountsAsNoPunchAndIsStoredAsTyped) {
    FrmLancar2 dialog;
    open(dialog, 10);
    // 11:00 is an exit with no entry before it and 25:00 is no time of day, so neither makes a
    // pair and the balance is 0 - 480. As the boxes are not all blank, the absence question does
    // not come up.
    type(dialog, {"", "11:00", "", "", "", "25:00"});
    dialog.brINSERE_Click();
    EXPECT_EQ(host.transcript().size(), 0u);
    EXPECT_EQ(day(10, "Trab").toInt(), 0);
    EXPECT_EQ(day(10, "Saldo").toInt(), -480);
    EXPECT_EQ(day(10, "Batidas").toString(), QStringLiteral("     11:00               25:00"));
}

TEST_F(PunchDialog, NoPunchAsksWhetherTheDayIsAnAbsence) {
    FrmLancar2 dialog;
    open(dialog, 10);
    // A No leaves the day without a value and the dialog on the same date, whereas the Yes below
    // writes 30 spaces. That keeps a day not yet entered apart from a confirmed absence.
    host.expectMessage(kAbsenceQuestion, vb::vbNo);
    dialog.brINSERE_Click();
    EXPECT_EQ(host.transcript().back().style, vb::vbYesNo);
    EXPECT_FALSE(day(10, "Batidas").isValid());
    EXPECT_EQ(dialog.dtDia->Value(), QDate(2009, 2, 10));
    host.expectMessage(kAbsenceQuestion, vb::vbYes);
    dialog.brINSERE_Click();
    EXPECT_EQ(day(10, "Trab").toInt(), 0);
    EXPECT_EQ(day(10, "Saldo").toInt(), -480);
    EXPECT_EQ(day(10, "Batidas").toString(), QString(30, ' '));
}

TEST_F(PunchDialog, AnEntryWithoutItsExitNamesThePairAndSavesNothing) {
    FrmLancar2 dialog;
    open(dialog, 10);
    const struct {
        punch_rules::Punches punches;
        TextBox* exit;
    } cases[] = {{{"07:00", "", "", "", "", ""}, dialog.B2}, {{"07:00", "11:00", "13:00", "", "", ""}, dialog.B4}};
    for (const auto& c : cases) {
        type(dialog, c.punches);
        host.expectMessage(kUnpairedPunches);
        dialog.brINSERE_Click();
        EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
        // The focus goes to the box still to be filled, B2 for the first pair and B4 for the
        // second, not to the entry already typed.
        EXPECT_EQ(QApplication::focusWidget(), c.exit);
    }
    EXPECT_FALSE(day(10, "Batidas").isValid());
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(PunchDialog, LeavingABoxPutsItsPunchRightWithOneMessagePerBadBox) {
    FrmLancar2 dialog;
    open(dialog, 10);
    typeAndLeave(*dialog.B1, "730");
    EXPECT_EQ(dialog.B1->text(), "07:30");
    EXPECT_EQ(QApplication::focusWidget(), dialog.B2);
    host.expectMessage(punch_rules::kInvalidPunch);
    // An hour of 25 is refused: B2 is emptied and keeps the focus instead of passing it to B3, so
    // the next keys start from a blank box.
    typeAndLeave(*dialog.B2, "2500");
    EXPECT_EQ(dialog.B2->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), dialog.B2);
    EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
    host.expectMessage(punch_rules::kInvalidPunch);
    QTest::keyClicks(dialog.B2, "12");
    QTest::keyClick(dialog.B2, Qt::Key_Tab);
    EXPECT_EQ(dialog.B2->text(), "");
    EXPECT_EQ(invalidBoxes(), 2);
    // Here the colon is already typed, unlike in "2500" above, and the text is kept instead of
    // erased. Being selected, it is replaced by the next key the user types.
    QTest::keyClicks(dialog.B2, "25:00");
    QTest::keyClick(dialog.B2, Qt::Key_Tab); // left selected for correction, without a message
    EXPECT_EQ(dialog.B2->text(), "25:00");
    EXPECT_EQ(dialog.B2->selectedText(), "25:00");
    EXPECT_EQ(QApplication::focusWidget(), dialog.B2);
    EXPECT_EQ(invalidBoxes(), 2);
}

TEST_F(PunchDialog, EnterReshapesFourDigitsAndMovesOnButKeepsAFinishedPunch) {
    FrmLancar2 dialog;
    open(dialog, 10);
    dialog.B1->setFocus();
    QTest::keyClicks(dialog.B1, "0730");
    QTest::keyClick(dialog.B1, Qt::Key_Return);
    EXPECT_EQ(dialog.B1->text(), "07:30");
    EXPECT_EQ(QApplication::focusWidget(), dialog.B2);
    QTest::keyClicks(dialog.B2, "11:00");
    // "11:00" already has its shape, so Enter leaves the focus where it is; the arrow keys move it
    // from here.
    QTest::keyClick(dialog.B2, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), dialog.B2);
    QTest::keyClick(dialog.B2, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), dialog.B3);
    QTest::keyClick(dialog.B3, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), dialog.B2);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PunchDialog, OnlyDigitsAndColonsEnterABoxTypedOrPasted) {
    FrmLancar2 dialog;
    open(dialog, 10);
    dialog.B1->setFocus();
    // The point turns into a colon while h and a are dropped, so six keys leave four characters.
    // The pasted text below is filtered the same way and loses its space and h.
    QTest::keyClicks(dialog.B1, "7h.3a0");
    EXPECT_EQ(dialog.B1->text(), "7:30");
    dialog.B2->setFocus();
    QApplication::clipboard()->setText("18.45 h");
    dialog.B2->paste();
    EXPECT_EQ(dialog.B2->text(), "18:45");
}

TEST_F(PunchDialog, EnterInAnEmptySecondEntryClosesUnlessSomethingChanged) {
    {
        FrmLancar2 untouched;
        open(untouched, 10);
        untouched.B4->setFocus();
        QTest::keyClick(untouched.B4, Qt::Key_Return); // an empty exit does nothing
        EXPECT_TRUE(untouched.isVisible());
        untouched.B3->setFocus();
        QTest::keyClick(untouched.B3, Qt::Key_Return);
        EXPECT_FALSE(untouched.isVisible());
    }
    FrmLancar2 dialog;
    open(dialog, 10);
    type(dialog, {"07:00", "11:00", "", "", "", ""});
    dialog.B3->setFocus();
    host.expectMessage(kLeaveWithoutSaving, vb::vbNo);
    QTest::keyClick(dialog.B3, Qt::Key_Return);
    EXPECT_EQ(host.transcript().back().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_TRUE(dialog.isVisible());
    // Once the day is saved, the next one starts unchanged: Enter closes at once.
    dialog.brINSERE_Click();
    // The boxes still hold 07:00 and 11:00 for the 11th, but punches carried over do not count as
    // a change, so no question is announced.
    dialog.B3->setFocus();
    QTest::keyClick(dialog.B3, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(day(10, "Trab").toInt(), 240);
    EXPECT_FALSE(day(11, "Batidas").isValid());
    EXPECT_EQ(readSetting(settings_keys::kHorasCargaPad), "08:00");
}

TEST_F(PunchDialog, AnsweringYesLeavesWithoutSavingTheDay) {
    FrmLancar2 dialog;
    open(dialog, 10);
    type(dialog, {"07:00", "11:00", "", "", "", ""});
    dialog.B5->setFocus();
    host.expectMessage(kLeaveWithoutSaving, vb::vbYes);
    // The third entry behaves like the second, and the keypad's Enter like Return.
    QTest::keyClick(dialog.B5, Qt::Key_Enter);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(day(10, "Batidas").isValid());
}

TEST_F(PunchDialog, TheSavePutsTheFocusedBoxRightAndStopsWhenItIsRefused) {
    FrmLancar2 dialog;
    open(dialog, 10);
    type(dialog, {"", "11:00", "", "", "", ""});
    dialog.B1->setFocus();
    dialog.B1->setText("2500");
    host.expectMessage(punch_rules::kInvalidPunch);
    // B1 still has the focus, so the save itself has to put it right first. The refusal stops the
    // whole save, although B2 holds a well-formed punch.
    dialog.brINSERE_Click();
    EXPECT_EQ(dialog.B1->text(), "");
    EXPECT_FALSE(day(10, "Batidas").isValid());
    dialog.B1->setText("730");
    dialog.brINSERE_Click();
    EXPECT_EQ(day(10, "Batidas").toString().left(10), "07:3011:00");
    // 07:30 to 11:00 is three and a half hours, or 210 minutes.
    EXPECT_EQ(day(10, "Trab").toInt(), 210);
}

TEST_F(PunchDialog, AFailedWriteNamesTheSaveAndKeepsThePunches) {
    FrmLancar2 dialog;
    open(dialog, 10);
    type(dialog, {"07:00", "11:00", "", "", "", ""});
    // SetUp has already created the month row, so saving a day updates it, and this trigger makes
    // that update fail inside the database.
    db().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON HORAS BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    host.expectMessage("in procedure brINSERE_Click of Formulário FrmLancar2");
    dialog.brINSERE_Click();
    // The dialog must stay on the 10th after a failure, or a second try would store these punches
    // under the wrong day.
    EXPECT_EQ(dialog.dtDia->Value(), QDate(2009, 2, 10));
    EXPECT_EQ(dialog.punches()[1], "11:00");
    EXPECT_FALSE(dialog.Picture1->isVisible());
}

TEST_F(PunchDialog, ThePunchWindowsDoubleClickOpensItWithTheDaysPunches) {
    writeMesCorrente(QDate(2009, 2, 1));
    setDay(ana, kFebruary, 3, 480, 1440, 960, "", "07:0019:0019:0007:00");
    QStringList opened;
    // Plays the user while the dialog is open, and copies the punches out so that they can be
    // compared once the window has returned.
    host.onModal("FrmLancar2", [&](QDialog& shown) {
        auto& dialog = dynamic_cast<FrmLancar2&>(shown);
        const punch_rules::Punches punches = dialog.punches();
        opened = QStringList(punches.begin(), punches.end());
        dialog.B5->setText("08:00");
        dialog.B6->setText("09:00");
        // A save keeps the dialog open on the next day, so closing it is a step of its own.
        dialog.brINSERE_Click();
        dialog.btCANCELAR_Click();
        return 0;
    });
    lAcalc window;
    window.Form_Load();
    // Rows count from 0, so row 2 is the 3rd.
    window.ListView1->setRow(2);
    window.ListView1_DblClick();
    EXPECT_EQ(opened, QStringList({"07:00", "19:00", "19:00", "07:00", "", ""}));
    EXPECT_EQ(window.ListView1->CellText(2, 5), "08:00");
    // 720 + 720 + 60 for the pair just added make 1500 minutes, shown as 25:00 and not wrapped at
    // 24 hours.
    EXPECT_EQ(window.ListView1->CellText(2, 8), "25:00");
}

} // namespace

namespace {

TEST_F(PunchDialog, APunchRefusedAsTheSaveButtonTakesTheFocusSavesNothingThatClick) {
    FrmLancar2 dialog;
    open(dialog, 10);
    type(dialog, {"", "11:00", "", "", "", ""});
    dialog.B1->setFocus();
    dialog.B1->setText("2500");
    host.expectMessage(punch_rules::kInvalidPunch);
    dialog.brINSERE->setFocus(); // the mouse goes down on the button
    EXPECT_EQ(QApplication::focusWidget(), dialog.B1);
    // The refusal came as the focus moved, so this click is swallowed. Otherwise the day would be
    // saved with a blank first entry before the user could correct it.
    dialog.brINSERE_Click(); // and comes up
    EXPECT_FALSE(day(10, "Batidas").isValid());
    EXPECT_EQ(invalidBoxes(), 1);
    dialog.brINSERE_Click(); // saved as the boxes now stand
    EXPECT_EQ(day(10, "Batidas").toString().left(10), "     11:00");
}

TEST_F(PunchDialog, ABoxLeftForCancelarIsPutRightBySavingInstead) {
    FrmLancar2 dialog;
    open(dialog, 10);
    type(dialog, {"", "11:00", "", "", "", ""});
    // Ctrl+A lets the keys replace the old text. Releasing the mouse outside Cancelar gives it the
    // focus without a click, so the dialog stays open. A failed ASSERT leaves only this lambda,
    // not the test.
    const auto leaveForCancelarWithoutClosing = [&dialog](const QString& keys) {
        dialog.B1->setFocus();
        QTest::keyClick(dialog.B1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.B1, keys);
        QTest::mousePress(dialog.btCANCELAR, Qt::LeftButton, Qt::NoModifier, dialog.btCANCELAR->rect().center());
        QTest::mouseRelease(dialog.btCANCELAR, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
        ASSERT_TRUE(dialog.btCANCELAR->hasFocus());
        EXPECT_EQ(dialog.B1->text(), keys);
    };
    const auto clickInserir = [&dialog] {
        QTest::mouseClick(dialog.brINSERE, Qt::LeftButton, Qt::NoModifier, dialog.brINSERE->rect().center());
    };
    leaveForCancelarWithoutClosing("2500");
    host.expectMessage(punch_rules::kInvalidPunch);
    // The focus passes from Cancelar to Inserir, so this click leaves no box; the save still
    // checks B1, refuses it and brings the focus back.
    clickInserir();
    EXPECT_FALSE(day(10, "Batidas").isValid());
    EXPECT_EQ(QApplication::focusWidget(), dialog.B1);

    leaveForCancelarWithoutClosing("0730");
    clickInserir();
    EXPECT_EQ(day(10, "Batidas").toString().left(10), "07:3011:00");
    EXPECT_EQ(invalidBoxes(), 1);
}

TEST_F(PunchDialog, ClosingNeverPutsABoxRight) {
    FrmLancar2 dialog;
    open(dialog, 10);
    dialog.B1->setFocus();
    dialog.B1->setText("2500");
    // The same text is refused when the focus goes to Inserir; on the way to Cancelar it is let
    // through, so giving up on a day raises no message.
    dialog.btCANCELAR->setFocus();
    EXPECT_EQ(dialog.B1->text(), "2500");
    dialog.btCANCELAR_Click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(host.transcript().empty());
}

} // namespace
