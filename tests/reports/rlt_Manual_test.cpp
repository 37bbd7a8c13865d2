/*
 * Drives the monthly statement window through its handlers and checks its grid, its totals and the
 * HORAS rows behind them. Form_Load takes the employee and month from what was remembered, and
 * ShowC loads that month, making its row if there is none. A new date in the picker only sets
 * MesAlterado; leaving the picker or calling loadPendingChange loads it. The statement methods
 * report what is loaded, not what the controls have been changed to since. Settings, rows and
 * expected message boxes therefore have to be in place before the call that uses them.
 */
#include "tests/reports/statement_window_fixture.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "core/settings_keys.h"
#include "forms/day_rows.h"
#include "reports/rlt_Manual.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

// The month as it is written both in the mesano column and in the picker's text.
const QString kMarch2009 = QStringLiteral("03/2009");

class MonthlyStatementWindow : public StatementWindowTest {
protected:
    // The windows open on this month unless a test picks another; the base fixture comes first
    // because it prepares the database.
    void SetUp() override {
        StatementWindowTest::SetUp();
        writeMesCorrente(QDate(2009, 3, 10));
    }

    // In this order: to work, worked, final balance, and the balance carried in.
    static QStringList totals(const rlt_Manual& window) {
        return {window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text(), window.Text1->text()};
    }
};

TEST_F(MonthlyStatementWindow, AMonthWithoutARowGetsExactlyOneWithTheActiveCompanyAndZeroTotals) {
    rlt_Manual window;
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Extrato de horas."));
    EXPECT_EQ(window.Combo1->currentText(), "Ana - Cargo: Gerente");
    EXPECT_EQ(window.DTPicker1->Text(), kMarch2009);
    // One row under this month and one row in all, so no neighbouring month was created along the
    // way.
    EXPECT_EQ(monthRows(ana, kMarch2009), 1);
    EXPECT_EQ(monthRowsOf(ana), 1);
    EXPECT_EQ(stored(ana, kMarch2009, "Empresa").toInt(), company);
    EXPECT_EQ(stored(ana, kMarch2009, "SaldoFinal").toInt(), 0);
    EXPECT_EQ(totals(window), QStringList({"00:00", "00:00", "00:00", "00:00"}));
    ASSERT_EQ(window.ListView1->Rows(), 31);
    EXPECT_EQ(window.ListView1->Cols(), 5);
    // 1 March 2009 was a Sunday; zero amounts show as empty cells, unlike the totals, which show
    // 00:00.
    EXPECT_EQ(rowCells(*window.ListView1, 0), QStringList({"1 -dom", "", "", "", ""}));
    EXPECT_TRUE(window.Command1->isEnabled());
    EXPECT_TRUE(window.Command3->isEnabled());
    // Opening it again finds the row.
    window.ShowC();
    EXPECT_EQ(monthRowsOf(ana), 1);

    const QStringList captions = {window.Label1->text(),   window.Label2->text(),   window.Label3->text(),
                                  window.Label4->text(),   window.Label5->text(),   window.Label6->text(),
                                  window.Command1->text(), window.Command3->text(), window.Command2->text()};
    EXPECT_EQ(captions, QStringList({QString::fromUtf8("Funcionário selecionado"), "Mes e Ano",
                                     QString::fromUtf8("Pré-saldo"), "Total a trabalhar", "Total trabalhado",
                                     QString::fromUtf8("Saldo final do mês"), "&Visualizar", "&Imprimir", "&Fechar"}));
    // Child widgets report themselves as not visible until their window is shown, so the check on
    // Text1 would mean nothing before this call.
    window.show();
    // 538 by 175 pixels.
    EXPECT_EQ(window.size(), QSize(8070 / 15, 2625 / 15));
    // The grid and the totals lie outside the visible area; the previous-balance box is hidden.
    EXPECT_FALSE(window.rect().intersects(QRect(window.ListView1->mapTo(&window, QPoint()), window.ListView1->size())));
    EXPECT_FALSE(window.rect().intersects(QRect(window.Frame1->mapTo(&window, QPoint()), window.Frame1->size())));
    EXPECT_FALSE(window.Text1->isVisible());
}

TEST_F(MonthlyStatementWindow, StaleTotalsAreRewrittenOnOpeningAndTheFinalBalanceCarriesTheBalanceIn) {
    // 999 is a wrong final balance on purpose, as is the 1 in Total_ATrab below; opening the
    // window must replace both.
    emptyMonth(ana, kMarch2009, 999);
    db().Execute("UPDATE HORAS SET Saldo_Ant = 45, Total_ATrab = 1 WHERE Matricula = ?", {ana});
    setDay(ana, kMarch2009, 2, 480, 510, 30, QString::fromUtf8("Reunião"));
    setDay(ana, kMarch2009, 7, 0, 60, 60);
    rlt_Manual window;
    window.Form_Load();
    // The stored balance is the days' sum, 30 + 60 = 90, without the 45 carried in. The window
    // adds it: 90 + 45 = 135 minutes, shown as 02:15. Worked time is 510 + 60 = 570, shown as
    // 09:30.
    EXPECT_EQ(stored(ana, kMarch2009, "SaldoFinal").toInt(), 90);
    EXPECT_EQ(stored(ana, kMarch2009, "Total_ATrab").toInt(), 480);
    EXPECT_EQ(totals(window), QStringList({"08:00", "09:30", "02:15", "00:45"}));
    EXPECT_EQ(rowCells(*window.ListView1, 1),
              QStringList({"2 -seg", "08:00", "08:30", "00:30", QString::fromUtf8("Reunião")}));
    EXPECT_EQ(window.ListView1->CellBackColor(6, 1), day_rows::kWeekendColor); // Saturday the 7th
    EXPECT_EQ(window.ListView1->CellBackColor(1, 3), day_rows::kBalanceCellColor);
}

// A day's value another program wrote where the program cannot read it stays in the grid the statement prints,
// marked; the totals add up what the grid shows, marked where they would include it; nothing is written over the
// row; one box names the value.
TEST_F(MonthlyStatementWindow, ADayThatCannotBeReadIsListedMarkedAndNothingIsWritten) {
    emptyMonth(ana, kMarch2009, 999);
    db().Execute("UPDATE HORAS SET Saldo_Ant = 45 WHERE Matricula = ?", {ana});
    setDay(ana, kMarch2009, 2, 480, 510, 30, QString::fromUtf8("Reunião"));
    // Text in a column of minutes: this is the value the window cannot read.
    setDay(ana, kMarch2009, 3, 480, "muito", 0);
    host.expectMessage(QStringLiteral("O Horalis não pode ler este valor de Ana em 03/2009: as horas trabalhadas do "
                                      "dia 3 ('muito')."));
    rlt_Manual window;
    window.Form_Load();
    ASSERT_EQ(window.ListView1->Rows(), 31);
    EXPECT_EQ(rowCells(*window.ListView1, 2), QStringList({"3 -ter", "08:00", "ilegível", "", ""}));
    EXPECT_EQ(window.ListView1->CellBackColor(2, 2), day_rows::kUnreadableCellColor);
    // To work is 480 + 480 = 960 minutes, 16:00. The final balance stays readable because day 3
    // holds a plain 0 there: 30 + 0 + 45 = 75, 01:15. Only the worked total includes the bad
    // value.
    EXPECT_EQ(totals(window), QStringList({"16:00", "ilegível", "01:15", "00:45"}));
    // With every value readable the 999 would have been replaced, as in the test above.
    EXPECT_EQ(stored(ana, kMarch2009, "SaldoFinal").toInt(), 999);
    EXPECT_TRUE(window.Command1->isEnabled());
    EXPECT_EQ(host.transcript().size(), 1u);
}

TEST_F(MonthlyStatementWindow, APickerChangeIsLoadedWhenThePickerIsLeftAndOnlyThen) {
    rlt_Manual window;
    window.Form_Load();
    // Leaving an untouched picker must not load or create anything.
    window.DTPicker1_LostFocus(); // left without a change
    EXPECT_EQ(monthRowsOf(ana), 1);
    window.DTPicker1->pickDate(QDate(2009, 2, 1));
    EXPECT_TRUE(window.MesAlterado);
    // Still March's 31 days: picking February has neither reloaded the grid nor made a row.
    EXPECT_EQ(window.ListView1->Rows(), 31);
    EXPECT_EQ(monthRows(ana, "02/2009"), 0);
    window.DTPicker1_LostFocus();
    EXPECT_FALSE(window.MesAlterado);
    EXPECT_EQ(window.ListView1->Rows(), 28);
    EXPECT_EQ(monthRows(ana, "02/2009"), 1);
}

TEST_F(MonthlyStatementWindow, FecharLeavesAChangedPickerWithoutLoadingItsMonth) {
    rlt_Manual window;
    window.Form_Load();
    window.show();
    // The window must be active for the picker to really hold the focus that the click then takes
    // away.
    QApplication::setActiveWindow(&window);
    window.DTPicker1->setFocus();
    window.DTPicker1->pickDate(QDate(2009, 2, 1));
    // A real click, not a call of Command2_Click, because the focus may move off the picker on the
    // way, and that must not load February or make its row.
    QTest::mouseClick(window.Command2, Qt::LeftButton, Qt::NoModifier, window.Command2->rect().center());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(monthRows(ana, "02/2009"), 0);
}

TEST_F(MonthlyStatementWindow, TheStatementSourceLoadsAPendingChangeAndNamesTheMonthLoaded) {
    rlt_Manual window;
    window.Form_Load();
    window.DTPicker1->pickDate(QDate(2008, 2, 20));
    // Printing now would pair March's days with March's name, although the picker already shows
    // February 2008.
    EXPECT_EQ(window.statementPeriod().month, QDate(2009, 3, 10)); // still March's days
    window.loadPendingChange();
    const StatementSource::Period period = window.statementPeriod();
    EXPECT_EQ(period.month, QDate(2008, 2, 20));
    EXPECT_FALSE(period.wholeYear);
    // February 2008 has 29 days, so the grid was reloaded along with the period.
    EXPECT_EQ(window.statementDays().Rows(), 29);
    EXPECT_EQ(window.statementEmployee(), ana);
    EXPECT_EQ(window.statementEmployeeText(), "Ana - Cargo: Gerente");
    const StatementSource::Totals totals = window.statementTotals();
    EXPECT_EQ(QStringList({totals.toWorkCaption, totals.workedCaption, totals.finalCaption}),
              QStringList({"Total a trabalhar", "Total trabalhado", QString::fromUtf8("Saldo final do mês")}));
    EXPECT_EQ(window.statementDatabase() != nullptr, true);
}

TEST_F(MonthlyStatementWindow, AnEmptyListDisablesTheButtonsAndTheSearchSaysSo) {
    // A new company without employees is made active before loading, which leaves the combo empty.
    appState().EmpresaAtiva = static_cast<int16_t>(makeCompany(db(), "Vazia"));
    rlt_Manual window;
    window.Form_Load();
    EXPECT_EQ(window.Combo1->count(), 0);
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_FALSE(window.Command3->isEnabled());
    EXPECT_EQ(window.statementEmployee(), std::nullopt);
    host.expectMessage(QString::fromUtf8("Não há Funcionários cadastrados."));
    window.Command4_Click();
}

TEST_F(MonthlyStatementWindow, ARememberedEmployeeNotListedSelectsNothingAndLoadsNothing) {
    // No listed employee has this code. The window must not fall back on the first name, since
    // loading it would create a month row nobody asked for.
    writeSetting(settings_keys::kLastsFuncAtivoCodigo, "999");
    rlt_Manual window;
    window.Form_Load();
    EXPECT_EQ(window.Combo1->currentIndex(), -1);
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_EQ(monthRowsOf(ana) + monthRowsOf(bruno), 0);
}

TEST_F(MonthlyStatementWindow, AMonthThatCannotBeOpenedGivesTheShowCBoxAndDisablesTheButtons) {
    rlt_Manual window;
    window.Form_Load();
    ASSERT_TRUE(window.Command1->isEnabled());
    // RAISE(IGNORE) drops the insert without an SQL error, so ShowC has to find out for itself
    // that the row is missing.
    db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON HORAS BEGIN SELECT RAISE(IGNORE); END");
    host.expectMessage(QString::fromUtf8("in procedure ShowC of Formulário rlt_Manual"));
    // Changing the selection loads the month at once, with no further call.
    window.Combo1->setCurrentIndex(1); // Bruno has no March, and none can be made
    EXPECT_EQ(window.ListView1->Rows(), 0);
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_FALSE(window.Command3->isEnabled());
    // After a failure the final balance reads 000:00, with three hour digits, while a loaded month
    // without hours shows 00:00.
    EXPECT_EQ(totals(window), QStringList({"00:00", "00:00", "000:00", "00:00"}));
    // The combo still stands on the second employee, but with nothing loaded there is no employee
    // to print.
    EXPECT_EQ(window.statementEmployee(), std::nullopt);
}

TEST_F(MonthlyStatementWindow, ClosingRemembersTheEmployeeAndTheMonthForTheOtherWindows) {
    rlt_Manual window;
    window.Form_Load();
    window.Combo1->setCurrentIndex(1);
    // Picked but never loaded; closing remembers the picker's date all the same.
    window.DTPicker1->pickDate(QDate(2010, 7, 4));
    window.Command2_Click();
    // One setting keeps the position in the list, the next the employee's code.
    EXPECT_EQ(readSetting(settings_keys::kLastsFuncAtivo), "1");
    EXPECT_EQ(readSetting(settings_keys::kLastsFuncAtivoCodigo), QString::number(bruno));
    EXPECT_EQ(readMesCorrente(), QDate(2010, 7, 4));
}

} // namespace
