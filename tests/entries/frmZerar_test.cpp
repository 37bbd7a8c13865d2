/*
 * Drives the window that deletes a month's rows from HORAS, either for the whole active company or
 * for one chosen employee. SetUp leaves four rows, and each clearing is judged by which of them
 * remain. A test loads the window, sets the month and the option, queues on the host the boxes it
 * expects with their answers, and only then runs the command. The host's transcript keeps the
 * boxes in order, so the tests can also tell that nothing followed a No.
 */
#include "tests/entries/month_window_fixture.h"

#include "controls/button.h"
#include "controls/check_buttons.h"
#include "controls/date_picker.h"
#include "entries/frmZerar.h"
#include "platform/modal_window.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QComboBox>

namespace {

const QString kMarch = QStringLiteral("03/2026");
const QString kFebruary = QStringLiteral("02/2026");

class Clearing : public MonthWindowTest {
protected:
    // Ana and Bruno have February and March; Ana's March row was made while another company was active.
    void SetUp() override {
        MonthWindowTest::SetUp();
        other = makeCompany(db(), "Outra");
        emptyMonth(bruno, kMarch, 100);
        emptyMonth(bruno, kFebruary, 10);
        emptyMonth(ana, kFebruary, 20);
        // Only Empresa sets this row apart from one of the active company: a deletion by Matricula
        // and mesano alone would take it too.
        db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, SaldoFinal) VALUES (?, ?, ?, 30)",
                     {other, ana, kMarch});
    }
    void load(frmZerar& window) {
        ASSERT_TRUE(window.Form_Load());
        // Any day of March serves, since the rows are found by the month key, here 03/2026.
        window.DT1->setValue(QDate(2026, 3, 20));
    }
    // Counts the rows of both companies, so a deletion that reaches too far shows up as well: four
    // after SetUp.
    int rows() { return db().OpenRecordset("SELECT * FROM HORAS").RecordCount(); }

    int32_t other = 0;
};

TEST_F(Clearing, OpensOnTodaysMonthWithTheEmployeeOptionAndTheCompanysEmployees) {
    frmZerar window;
    ASSERT_TRUE(window.Form_Load());
    EXPECT_EQ(window.windowTitle(), "Zerar horas");
    EXPECT_EQ(window.DT1->Text(), "01/2026");
    EXPECT_TRUE(window.Option2->isChecked());
    EXPECT_TRUE(window.Combo1->isEnabled());
    ASSERT_EQ(window.Combo1->count(), 2);
    EXPECT_EQ(window.Combo1->currentText(), "Ana");
    // The item's data is the employee's code. Other tests choose by position and rely on Ana being
    // 0 and Bruno 1.
    EXPECT_EQ(window.Combo1->itemData(1).toInt(), bruno);
    window.Option1->click();
    EXPECT_FALSE(window.Combo1->isEnabled());
    window.Option2->click();
    EXPECT_TRUE(window.Combo1->isEnabled());
}

TEST_F(Clearing, TheWholeCompanysMonthGoesOnlyAfterItsQuestion) {
    frmZerar window;
    load(window);
    window.Option1->click();
    // Answered No first, to show that the question alone deletes nothing.
    host.expectMessage(QString::fromUtf8("Deseja mesmo excluir as horas lançadas de todos os funcionários desta "
                                         "empresa no mês 03/2026?\r\n\r\nConfirma?"),
                       vb::vbNo);
    window.Command1_Click();
    // The second button of a Yes/No box is No, so pressing Enter at once keeps the hours.
    EXPECT_EQ(host.transcript().back().style, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    EXPECT_EQ(rows(), 4);
    // Part of the text is enough for a box to match; the whole wording was checked above.
    host.expectMessage(QString::fromUtf8("no mês 03/2026"), vb::vbYes);
    host.expectMessage(kHoursDeleted);
    window.Command1_Click();
    // Bruno's March goes; February stays, and so does Ana's March, recorded under the other company.
    EXPECT_EQ(monthRows(bruno, kMarch), 0);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(monthRows(ana, kMarch), 1);
}

TEST_F(Clearing, TheChosenEmployeesMonthGoesAfterHisQuestion) {
    frmZerar window;
    load(window);
    // Row 1 is Bruno, who has a March row under the active company, so a Yes has something to
    // delete.
    window.Combo1->setCurrentIndex(1);
    host.expectMessage(QString::fromUtf8("Deseja mesmo excluir todas as horas lançadas para o funcionário\r\nBruno"
                                         "\r\n\r\nConfirma?"),
                       vb::vbNo);
    window.Command1_Click();
    EXPECT_EQ(host.transcript().back().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(host.transcript().size(), 1u); // No: nothing follows
    EXPECT_EQ(rows(), 4);
    host.expectMessage("Bruno", vb::vbYes);
    host.expectMessage(kHoursDeleted);
    window.Command1_Click();
    EXPECT_EQ(monthRows(bruno, kMarch), 0);
    EXPECT_EQ(monthRows(bruno, kFebruary), 1);
    // Ana's March was made under another company: this company's clearing leaves it.
    window.Combo1->setCurrentIndex(0);
    host.expectMessage("Ana", vb::vbYes);
    // The same success box comes although no row of Ana's matched: it does not depend on how many
    // rows went.
    host.expectMessage(kHoursDeleted);
    window.Command1_Click();
    EXPECT_EQ(monthRows(ana, kMarch), 1);
}

// A month holding a day whose values cannot be read is cleared as any other, by either option, with no box but the
// question and "Horas apagadas.".
TEST_F(Clearing, AMonthHoldingAnUnreadableDayIsClearedAsAnyOther) {
    for (const bool wholeCompany : {false, true}) {
        SCOPED_TRACE(wholeCompany ? "the whole company" : "one employee");
        // The first pass deletes Bruno's March, so the second has to make it again before spoiling
        // a day in it.
        if (monthRows(bruno, kMarch) == 0) emptyMonth(bruno, kMarch);
        // A blob, a word and 2^32, which is one more than 32 bits can hold: three kinds of value
        // that do not read as minutes.
        setDay(bruno, kMarch, 5, QByteArray("\x01"), "oito", 4294967296LL);
        frmZerar window;
        load(window);
        window.Combo1->setCurrentIndex(1);
        if (wholeCompany) window.Option1->click();
        // The transcript runs on over both passes, so the boxes are counted from here: the
        // question and the success make two.
        const size_t before = host.transcript().size();
        host.expectMessage(QString::fromUtf8("Deseja mesmo excluir"), vb::vbYes);
        host.expectMessage(kHoursDeleted);
        window.Command1_Click();
        EXPECT_EQ(host.transcript().size(), before + 2);
        EXPECT_EQ(monthRows(bruno, kMarch), 0);
    }
}

// A name of 3,000 lines is cut short on one line in the question, as every box names an employee.
TEST_F(Clearing, TheQuestionCutsALongNameShort) {
    db().Execute("UPDATE FUNCS SET Nome = ? WHERE Codigo = ?", {QStringLiteral("Bruno\n").repeated(3000), bruno});
    frmZerar window;
    load(window);
    // Chosen by code, because the name has just been changed and the position is not what is
    // tested.
    window.Combo1->setCurrentIndex(window.Combo1->findData(bruno));
    // Each line break shows as a space. Thirteen times "Bruno " is 78 characters, and "B" and the
    // ellipsis bring the name to 80.
    host.expectMessage(QString::fromUtf8("Deseja mesmo excluir todas as horas lançadas para o funcionário\r\n") +
                           QStringLiteral("Bruno ").repeated(13) + QString::fromUtf8("B…\r\n\r\nConfirma?"),
                       vb::vbNo);
    window.Command1_Click();
    EXPECT_EQ(rows(), 4);
}

TEST_F(Clearing, AMonthWithoutRowsStillSaysTheHoursWentAndAFailureSaysOnlyWhatHappened) {
    frmZerar window;
    load(window);
    window.DT1->setValue(QDate(2025, 7, 1));
    host.expectMessage("Ana", vb::vbYes);
    host.expectMessage(kHoursDeleted);
    window.Command1_Click();
    EXPECT_EQ(rows(), 4);

    // SQLite fires this trigger for each row about to be deleted, and ABORT undoes what the
    // statement had done. A month without rows would never set it off.
    db().Execute("CREATE TRIGGER refuse BEFORE DELETE ON HORAS BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    // Back to March, where Bruno's row gives the trigger something to refuse.
    window.DT1->setValue(QDate(2026, 3, 1));
    window.Option1->click();
    host.expectMessage("03/2026", vb::vbYes);
    // The error report takes the place of the success box, so no deletion is claimed after the
    // failure.
    host.expectMessage("in procedure Command1_Click of Formulário frmZerar");
    window.Command1_Click();
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly);
}

// The month cleared is the month typed; a month that cannot be read clears nothing.
TEST_F(Clearing, TheMonthTypedIsTheMonthClearedAndAnUnreadableOneClearsNothing) {
    frmZerar window;
    load(window);
    // The window is shown and made active so that the clicks and keys below reach it as a user's
    // would.
    window.show();
    QApplication::setActiveWindow(&window);
    window.Combo1->setCurrentIndex(1);
    // Leaves only "0" in the box, which is no month. The keys sent later carry on from it and make
    // 02/2026.
    clickAtTheEndAndType(*window.DT1, "0");
    host.expectMessage(QString::fromUtf8("Data inválida."));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(host.transcript().size(), 1u);
    QTest::keyClicks(window.DT1, "2/2026");
    host.expectMessage("Bruno", vb::vbYes);
    host.expectMessage(kHoursDeleted);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(monthRows(bruno, kFebruary), 0);
    EXPECT_EQ(monthRows(bruno, kMarch), 1);
}

TEST_F(Clearing, ACompanyWithoutEmployeesSaysSoAndTheWindowIsNeverShown) {
    // The window takes its employees from the active company, so this has to be set before it is
    // opened.
    appState().EmpresaAtiva = static_cast<int16_t>(makeCompany(db(), "Vazia"));
    host.expectMessage(kNoEmployees);
    QWidget owner;
    showModal<frmZerar>(&owner); // an unexpected modal window would fail the test
    EXPECT_TRUE(host.modalsShown().isEmpty());
    EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
}

TEST_F(Clearing, TheSearchChoosesTheEmployee) {
    frmZerar window;
    load(window);
    searchPicks(bruno);
    // This option disables the employee list, yet the search must still be able to change its
    // choice.
    window.Option1->click();
    window.OsenXPButton1_Click(); // the search works whichever option is chosen
    EXPECT_EQ(window.Combo1->currentText(), "Bruno");
}

} // namespace
