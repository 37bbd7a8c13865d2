#include "grid/CellGrid_testing.h"
#include "tests/entries/month_window_fixture.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "controls/time_box.h"
#include "core/settings_keys.h"
#include "entries/FrmLancar1.h"
#include "entries/lAcalc.h"
#include "entries/lManual.h"
#include "forms/day_rows.h"
#include "tests/main/column_headings.h"
#include "tests/support/render_artifacts.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTime>
#include <QToolButton>
#include <limits>

namespace {

const QString kFebruary2009 = QStringLiteral("02/2009");

class MonthWindows : public MonthWindowTest {
protected:
    // Ana's February 2009: a debit on Tuesday the 3rd, work on Saturday the 7th, stale totals, and January's
    // balance of -75.
    void anasFebruary() {
        writeMesCorrente(QDate(2009, 2, 10));
        emptyMonth(ana, "01/2009", -75);
        emptyMonth(ana, kFebruary2009, 999);
        setDay(ana, kFebruary2009, 3, 480, 450, -30, QString::fromUtf8("Médico"));
        setDay(ana, kFebruary2009, 7, 0, 120, 120, "Sábado");
    }
};

TEST_F(MonthWindows, ManualShowsFebruary2009DayByDayWithItsTotals) {
    anasFebruary();
    lManual window;
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Lançamento manual de horas."));
    EXPECT_EQ(window.OsenXPForm1->caption(), QString::fromUtf8("Lançamento manual de horas."));
    EXPECT_EQ(window.Combo1->currentText(), "Ana - Cargo: Gerente");
    EXPECT_EQ(window.DTPicker1->Text(), "02/2009");
    const CellGrid& grid = *window.ListView1;
    ASSERT_EQ(grid.Rows(), 28);
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.CellText(0, 0), "1 -dom");
    EXPECT_EQ(grid.CellText(27, 0), QString::fromUtf8("28 -sáb"));
    EXPECT_EQ(rowCells(grid, 2), QStringList({"3 -ter", "08:00", "07:30", "-00:30", QString::fromUtf8("Médico")}));
    EXPECT_EQ(rowCells(grid, 1), QStringList({"2 -seg", "", "", "", ""}));
    int weekendRows = 0;
    for (int row = 0; row < grid.Rows(); ++row) {
        weekendRows += grid.CellBackColor(row, 1) == day_rows::kWeekendColor ? 1 : 0;
        EXPECT_EQ(grid.CellBackColor(row, 0), 0xF7F7F7);
        EXPECT_EQ(grid.CellBackColor(row, 3), 0xDCFFD6);
    }
    EXPECT_EQ(weekendRows, 8);
    EXPECT_EQ(window.UltimoDia, QDate(2009, 2, 28));
    EXPECT_FALSE(host.waitCursor()); // the hourglass went with the month shown
    // The stale totals were recomputed and written back.
    EXPECT_EQ(window.lATRAB->text(), "08:00");
    EXPECT_EQ(window.lTRAB->text(), "09:30");
    EXPECT_EQ(window.lTOT->text(), "01:30");
    EXPECT_EQ(stored(ana, kFebruary2009, "SaldoFinal").toInt(), 90);
    EXPECT_EQ(window.Text1->text(), "-01:15");
    const QStringList captions = {window.Label1->text(),   window.Label2->text(),   window.Label3->text(),
                                  window.Label4->text(),   window.Label5->text(),   window.Label6->text(),
                                  window.Command1->text(), window.Command3->text(), window.Command2->text()};
    EXPECT_EQ(captions,
              QStringList({QString::fromUtf8("Funcionário selecionado"), "Mes e Ano", QString::fromUtf8("Pré-saldo"),
                           "Total a trabalhar", "Total trabalhado", QString::fromUtf8("Saldo final do mês"),
                           QString::fromUtf8("&Relatório"), "&Exportar", "&Fechar"}));
    EXPECT_TRUE(window.Text1->toolTip().isEmpty());
    window.show();
    EXPECT_EQ(window.size(), QSize(11220 / 15, 7800 / 15));
}

TEST_F(MonthWindows, ALeapFebruaryHas29RowsAndAMonthWithoutARowIsCreatedEmpty) {
    writeMesCorrente(QDate(2024, 2, 1));
    lManual window;
    window.Form_Load();
    EXPECT_EQ(window.ListView1->Rows(), 29);
    EXPECT_EQ(window.ListView1->CellText(28, 0), "29 -qui");
    EXPECT_EQ(monthRows(ana, "02/2024"), 1);
    EXPECT_EQ(stored(ana, "02/2024", "Empresa").toInt(), company);
    EXPECT_EQ(QStringList({window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text(), window.Text1->text()}),
              QStringList({"00:00", "00:00", "00:00", "00:00"}));
}

TEST_F(MonthWindows, PunchesShowInSixCellsBesideTheHours) {
    anasFebruary();
    setDay(ana, kFebruary2009, 2, 480, 540, 60, "Extra", "07:0011:0012:0017:00");
    lAcalc window;
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Lançamento a calcular de horas."));
    const CellGrid& grid = *window.ListView1;
    ASSERT_EQ(grid.Cols(), 11);
    ASSERT_EQ(grid.Rows(), 28);
    EXPECT_EQ(rowCells(grid, 1), QStringList({"2 -seg", "07:00", "11:00", "12:00", "17:00", "     ", "     ", "08:00",
                                              "09:00", "01:00", "Extra"}));
    // A day entered as typed hours has blank punch cells.
    EXPECT_EQ(rowCells(grid, 2).mid(1, 9),
              QStringList({"     ", "     ", "     ", "     ", "     ", "     ", "08:00", "07:30", "-00:30"}));
    EXPECT_EQ(grid.RowTag(1), "A2");
    EXPECT_EQ(grid.RowData(1), 2);
    EXPECT_EQ(grid.CellBackColor(6, 4), day_rows::kWeekendColor); // Saturday the 7th
    EXPECT_EQ(grid.CellBackColor(6, 10), 0xFFFFFF);
    EXPECT_EQ(grid.CellBackColor(1, 8), 0xF7F7F7);
    EXPECT_EQ(grid.CellBackColor(1, 9), 0xDCFFD6);
    EXPECT_EQ(window.Label4->text(), "Total a trabalhar");
    EXPECT_EQ(window.lTOT->text(), "02:30");
    window.show();
    EXPECT_EQ(window.size(), QSize(11310 / 15, 7845 / 15));
}

TEST_F(MonthWindows, ManualOpensOnTheEmployeeListAndPunchesOnTheGrid) {
    anasFebruary();
    lManual manual;
    manual.Form_Load();
    manual.show();
    QApplication::setActiveWindow(&manual);
    EXPECT_EQ(QApplication::focusWidget(), manual.Combo1);
    manual.close();
    lAcalc punches;
    punches.Form_Load();
    punches.show();
    QApplication::setActiveWindow(&punches);
    EXPECT_EQ(QApplication::focusWidget(), punches.ListView1);
    // Once the window shows, choosing another employee gives the grid the focus, as the Part's Calcula does.
    punches.Combo1->setFocus();
    punches.Combo1->setCurrentIndex(1);
    EXPECT_EQ(QApplication::focusWidget(), punches.ListView1);
}

// The named controls in the order the tab key visits them, from the employee list on.
QStringList tabOrder(const MonthWindow& window) {
    const std::vector<std::pair<const QWidget*, QString>> named = {
        {window.Combo1, "Combo1"},     {window.Command4, "Command4"},   {window.DTPicker1, "DTPicker1"},
        {window.Text1, "Text1"},       {window.ListView1, "ListView1"}, {window.Command1, "Command1"},
        {window.Command3, "Command3"}, {window.Command2, "Command2"}};
    QStringList order;
    const QWidget* widget = window.Combo1;
    do {
        for (const auto& [control, name] : named)
            if (control == widget && !order.contains(name)) order << name;
        widget = widget->nextInFocusChain();
    } while (widget != window.Combo1);
    return order;
}

TEST_F(MonthWindows, EachWindowKeepsItsTabOrder) {
    lManual manual;
    EXPECT_EQ(tabOrder(manual), QStringList({"Combo1", "Command4", "DTPicker1", "ListView1", "Command1", "Command3",
                                             "Command2", "Text1"}));
    lAcalc punches;
    EXPECT_EQ(tabOrder(punches), QStringList({"Combo1", "Command4", "DTPicker1", "Text1", "ListView1", "Command1",
                                              "Command3", "Command2"}));
}

TEST_F(MonthWindows, BothWindowsOpenOnTheEmployeeAndMonthTheLastOneClosedOn) {
    lManual manual;
    manual.Form_Load();
    EXPECT_EQ(manual.DTPicker1->Value(), fakeClock.now().date()); // nothing stored: today
    manual.Combo1->setCurrentIndex(1);
    EXPECT_EQ(manual.Combo1->currentText(), "Bruno - Cargo: Torneiro");
    manual.DTPicker1->pickDate(QDate(2009, 3, 1)); // as the user changes it
    manual.DTPicker1_LostFocus();
    manual.Command2_Click();
    EXPECT_EQ(readSetting(settings_keys::kLastsFuncAtivo), "1");
    EXPECT_EQ(readSetting(settings_keys::kLastsFuncAtivoCodigo), QString::number(bruno));
    EXPECT_EQ(readMesCorrente(), QDate(2009, 3, 1));

    // An employee whose name sorts first moves Bruno down the list; the window still opens on him.
    makeEmployee(db(), {.Nome = "Aaron", .Empresa = company});
    lAcalc punches;
    punches.Form_Load();
    EXPECT_EQ(punches.Combo1->currentIndex(), 2);
    EXPECT_EQ(punches.Combo1->currentText(), "Bruno - Cargo: Torneiro");
    EXPECT_EQ(punches.ListView1->Rows(), 31);
    EXPECT_EQ(monthRows(bruno, "03/2009"), 1);
}

TEST_F(MonthWindows, AChangedMonthIsShownWhenThePickerIsLeft) {
    anasFebruary();
    lManual window;
    window.Form_Load();
    window.show();
    QApplication::setActiveWindow(&window);
    window.DTPicker1->setFocus();
    window.DTPicker1->pickDate(QDate(2009, 4, 20));
    EXPECT_TRUE(window.MesAlterado);
    EXPECT_EQ(window.ListView1->Rows(), 28);
    EXPECT_EQ(monthRows(ana, "04/2009"), 0);
    window.Command4->setFocus(); // leaving the picker
    EXPECT_FALSE(window.MesAlterado);
    EXPECT_EQ(window.ListView1->Rows(), 30);
    EXPECT_EQ(monthRows(ana, "04/2009"), 1);
    EXPECT_EQ(window.Text1->text(), "00:00"); // March has no row
}

TEST_F(MonthWindows, FecharLeavesAChangedPickerWithoutOpeningItsMonth) {
    anasFebruary();
    lManual window;
    window.Form_Load();
    window.show();
    QApplication::setActiveWindow(&window);
    window.DTPicker1->setFocus();
    window.DTPicker1->pickDate(QDate(2009, 4, 20));
    QTest::mouseClick(window.Command2, Qt::LeftButton, Qt::NoModifier, window.Command2->rect().center());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(monthRows(ana, "04/2009"), 0);
}

TEST_F(MonthWindows, AMonthThatCannotBeOpenedGivesOneBoxAndAnEmptyMonth) {
    anasFebruary();
    lManual window;
    window.Form_Load();
    ASSERT_EQ(window.ListView1->Rows(), 28);
    db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON HORAS BEGIN SELECT RAISE(IGNORE); END");
    host.expectMessage("in procedure ShowC of Formulário lManual");
    window.Combo1->setCurrentIndex(1); // Bruno has no February yet, and none can be made
    EXPECT_TRUE(host.transcript().back().text.startsWith("Error 3021 ("));
    EXPECT_EQ(window.ListView1->Rows(), 0);
    EXPECT_TRUE(window.ListView1->isVisible() || !window.isVisible());
    EXPECT_EQ(QStringList({window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text(), window.Text1->text()}),
              QStringList({"00:00", "00:00", "000:00", "00:00"}));
    EXPECT_EQ(window.UltimoDia, QDate(1000, 1, 1));
}

// A value another program wrote where the program cannot read it is that one day's problem: the day stays in the
// grid, that value marked in its cell and never shown as a figure; each total is the sum of what its column shows, or
// marked where it would include the mark; nothing is written over the row; and one box names the value. At its
// limit a day's value is a figure, and a total past 32 bits is marked and named the same way.
TEST_F(MonthWindows, ADayThatCannotBeReadStaysInTheGridMarkedAndTheTotalsAddUpWhatItShows) {
    const struct {
        const char* name;
        const char* field; // of the 10th, which otherwise holds 08:00 to work and 08:00 worked
        QVariant stored;
        QStringList day10; // to work, worked, balance as the 10th's row shows them
        QStringList totals;
        QString named;
    } cases[] = {
        {"worked hours of 3,000,000,000 minutes",
         "Trab_10",
         3000000000LL,
         {"08:00", "ilegível", ""},
         {"16:00", "ilegível", "01:30"},
         "as horas trabalhadas do dia 10 (3000000000)"},
        {"worked hours that are a text",
         "Trab_10",
         "muito",
         {"08:00", "ilegível", ""},
         {"16:00", "ilegível", "01:30"},
         "as horas trabalhadas do dia 10 ('muito')"},
        {"hours to work at SQLite's largest number",
         "ATrab_10",
         std::numeric_limits<qlonglong>::max(),
         {"ilegível", "08:00", ""},
         {"ilegível", "17:30", "01:30"},
         "as horas a trabalhar do dia 10 (9223372036854775807)"},
        {"a balance that is a blob",
         "Saldo_10",
         QByteArray("\x01\x02", 2),
         {"08:00", "08:00", "ilegível"},
         {"16:00", "17:30", "ilegível"},
         "o saldo do dia 10 (dados binários)"},
        {"a balance one past 32 bits",
         "Saldo_10",
         2147483648LL,
         {"08:00", "08:00", "ilegível"},
         {"16:00", "17:30", "ilegível"},
         "o saldo do dia 10 (2147483648)"},
        {"worked hours at the highest figure, whose sum passes 32 bits",
         "Trab_10",
         2147483647,
         {"08:00", "35791394:07", ""},
         {"16:00", "ilegível", "01:30"},
         "o total trabalhado (a soma passa dos limites do Horalis)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM HORAS");
        anasFebruary();
        setDay(ana, kFebruary2009, 10, 480, 480, 0);
        db().Execute(QStringLiteral("UPDATE HORAS SET %1 = ? WHERE Matricula = ? AND mesano = ?").arg(c.field),
                     {c.stored, ana, kFebruary2009});
        host.expectMessage(QStringLiteral("O Horalis não pode ler este valor de Ana em 02/2009: %1.").arg(c.named));
        RecordingWindow<lManual> window;
        window.Form_Load();
        const CellGrid& grid = *window.ListView1;
        ASSERT_EQ(grid.Rows(), 28);
        EXPECT_EQ(rowCells(grid, 9), QStringList({"10 -ter"}) + c.day10 + QStringList({""}));
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(grid.CellBackColor(9, column) == day_rows::kUnreadableCellColor,
                      c.day10[column - 1] == "ilegível")
                << column;
        // The days around it as ever.
        EXPECT_EQ(rowCells(grid, 2), QStringList({"3 -ter", "08:00", "07:30", "-00:30", QString::fromUtf8("Médico")}));
        EXPECT_EQ(QStringList({window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text()}), c.totals);
        EXPECT_EQ(window.Text1->text(), "-01:15");
        EXPECT_EQ(stored(ana, kFebruary2009, "SaldoFinal").toInt(), 999); // nothing summed over what cannot be read
        EXPECT_EQ(window.UltimoDia, QDate(2009, 2, 28));
        // The day of a row is its own: the row after the 10th opens the 11th. The month shown again after the dialog
        // names nothing new: the box is not shown again while the window is open.
        window.ListView1->setRow(10);
        const size_t boxes = host.transcript().size();
        window.ListView1_DblClick();
        ASSERT_EQ(window.presets.size(), 1u);
        EXPECT_EQ(window.presets[0].day, QDate(2009, 2, 11));
        EXPECT_EQ(host.transcript().size(), boxes);
        EXPECT_EQ(QStringList({window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text()}), c.totals);
    }
}

// A row of Ana's under a key that is no month key and may be February (another program's blob spelling "02/2009", a
// word that spells no month) may hold February's days too. Beside February's own row the window shows its days, its
// totals as "ilegível" and writes nothing; without one it makes none beside that row and shows the month the same way.
// Every box names the other row, once while the window is open. The balance before, of a month the word may be too, is
// "ilegível".
TEST_F(MonthWindows, AMonthBesideARowUnderAKeyThatMayBeItIsNeverDoubledNorTotalled) {
    const struct {
        const char* name;
        QVariant key;
        QString named;
        QString previousBalance; // January's, which a word may be too
    } cases[] = {
        {"a blob spelling February", QByteArray("02/2009"), "um mês gravado como dados binários ('02/2009')", "-01:15"},
        {"a word", QStringLiteral("abc"), "um mês gravado como 'abc'", "ilegível"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM HORAS");
        anasFebruary();
        db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, SaldoFinal) VALUES (?, ?, ?, 480)",
                     {company, ana, c.key});
        const size_t before = host.transcript().size();
        host.expectMessage(QStringLiteral("O Horalis não pode ler este valor de Ana em 02/2009: %1.").arg(c.named));
        lManual window;
        window.Form_Load();
        ASSERT_EQ(window.ListView1->Rows(), 28);
        EXPECT_EQ(rowCells(*window.ListView1, 2),
                  QStringList({"3 -ter", "08:00", "07:30", "-00:30", QString::fromUtf8("Médico")}));
        EXPECT_EQ(QStringList({window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text()}),
                  QStringList({"ilegível", "ilegível", "ilegível"}));
        EXPECT_EQ(stored(ana, kFebruary2009, "SaldoFinal").toInt(), 999);
        EXPECT_EQ(window.Text1->text(), c.previousBalance);
        window.show();
        SaveRenderArtifact(window.grab().toImage(), QStringLiteral("lManual_beside_an_unreadable_key"));

        // A day edited there is refused, plainly and naming that row, and nothing is written into February's row.
        size_t refusals = 0;
        host.onModal("FrmLancar1", [&](QDialog& shown) {
            auto& dialog = dynamic_cast<FrmLancar1&>(shown);
            dialog.dtTrab->setValue(QTime(9, 0));
            dialog.btLANCAR_Click();
            refusals += host.transcript().back().style == (vb::vbOKOnly | vb::vbExclamation);
            dialog.btCANCELAR_Click();
            return 0;
        });
        host.expectMessage(
            QStringLiteral("O Horalis não gravou o mês 02/2009 deste funcionário, porque ele tem %1, que o "
                           "Horalis não pode ler e que pode ser este mesmo mês. Nada foi gravado.")
                .arg(c.named));
        window.ListView1->setRow(2);
        window.ListView1_DblClick(); // the month shown again after the dialog names nothing new
        EXPECT_EQ(refusals, 1u);
        EXPECT_EQ(host.transcript().size(), before + 2);
        EXPECT_EQ(stored(ana, kFebruary2009, "Trab_3").toInt(), 450);
        EXPECT_EQ(stored(ana, kFebruary2009, "SaldoFinal").toInt(), 999);
        EXPECT_EQ(monthRows(ana, kFebruary2009), 1);

        // Without a row of its own, February gets none beside the one that may be it, and shows its days empty and its
        // totals marked, the box already shown.
        db().Execute("DELETE FROM HORAS WHERE mesano = ?", {kFebruary2009});
        window.ShowC();
        EXPECT_EQ(monthRows(ana, kFebruary2009), 0);
        EXPECT_EQ(window.ListView1->Rows(), 28);
        EXPECT_EQ(rowCells(*window.ListView1, 2), QStringList({"3 -ter", "", "", "", ""}));
        EXPECT_EQ(QStringList({window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text()}),
                  QStringList({"ilegível", "ilegível", "ilegível"}));
        EXPECT_EQ(host.transcript().size(), before + 2);
    }
}

// A previous month whose balance cannot be read shows the mark in its box, and the window's box names it; this month
// is shown as ever.
TEST_F(MonthWindows, APreviousBalanceThatCannotBeReadIsMarked) {
    anasFebruary();
    db().Execute("UPDATE HORAS SET SaldoFinal = 'abc' WHERE mesano = '01/2009'");
    host.expectMessage(QString::fromUtf8("O Horalis não pode ler este valor de Ana em 02/2009: o pré-saldo, saldo "
                                         "gravado de 01/2009 ('abc')."));
    lManual window;
    window.Form_Load();
    EXPECT_EQ(window.Text1->text(), "ilegível");
    EXPECT_EQ(window.lTOT->text(), "01:30");
    EXPECT_EQ(stored(ana, kFebruary2009, "SaldoFinal").toInt(), 90);
}

TEST_F(MonthWindows, ACompanyWithoutEmployeesOpensEmptyAndItsSearchSaysSo) {
    appState().EmpresaAtiva = static_cast<int16_t>(makeCompany(db(), "Vazia"));
    lManual window;
    window.Form_Load();
    EXPECT_EQ(window.Combo1->count(), 0);
    EXPECT_EQ(window.ListView1->Rows(), 0);
    EXPECT_EQ(window.Text1->text(), "00:00");
    EXPECT_FALSE(window.Command1->isEnabled());
    host.expectMessage(QString::fromUtf8("Não há Funcionários cadastrados."));
    window.Command4_Click();
    window.ListView1_DblClick(); // nothing to open
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(MonthWindows, TheSearchShowsThePickedEmployeesMonth) {
    anasFebruary();
    emptyMonth(bruno, kFebruary2009);
    setDay(bruno, kFebruary2009, 2, 300, 300, 0);
    lManual window;
    window.Form_Load();
    searchPicks(bruno);
    window.Command4_Click();
    EXPECT_EQ(window.Combo1->currentText(), "Bruno - Cargo: Torneiro");
    EXPECT_EQ(window.lATRAB->text(), "05:00");
}

TEST_F(MonthWindows, ADoubleClickPresetsTheDialogFromTheDayAndShowsTheMonthAgain) {
    anasFebruary();
    writeSetting(settings_keys::kHorasCargaPad, "07:20:00");
    RecordingWindow<lManual> window;
    window.Form_Load();
    window.ListView1_DblClick(); // no current row yet
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_TRUE(window.presets.empty());

    window.dialog = [this](const DayPreset& preset) {
        month_rows::writeDays(db(), preset.employee, preset.day,
                              {{.day = preset.day.day(), .entry = {440, 500, 60, ""}}});
    };
    window.ListView1->setRow(27);
    window.ListView1_DblClick();
    ASSERT_EQ(window.presets.size(), 1u);
    const DayPreset& last = window.presets[0];
    EXPECT_EQ(last.employee, ana);
    EXPECT_EQ(last.day, QDate(2009, 2, 28));
    EXPECT_EQ(last.firstDay, QDate(2009, 2, 1));
    EXPECT_EQ(last.lastDay, QDate(2009, 2, 28));
    EXPECT_EQ(last.toWork, 440); // the default workload
    EXPECT_EQ(last.worked, 0);
    EXPECT_EQ(window.ListView1->CellText(27, 2), "08:20"); // the month shown again
    EXPECT_EQ(window.lTOT->text(), "02:30");

    window.dialog = {};
    window.ListView1->setRow(2);
    window.ListView1_DblClick();
    ASSERT_EQ(window.presets.size(), 2u);
    EXPECT_EQ(window.presets[1].toWork, 480);
    EXPECT_EQ(window.presets[1].worked, 450);
    EXPECT_EQ(window.presets[1].remark, QString::fromUtf8("Médico"));
}

// The month is typed after a click anywhere in the picker, and shown as the picker is left; Up then Tab shows the
// next month at the first Tab.
TEST_F(MonthWindows, AMonthTypedInThePickerIsShownWhenTabLeavesIt) {
    anasFebruary();
    for (const bool punches : {false, true}) {
        writeMesCorrente(QDate(2009, 2, 10));
        std::unique_ptr<MonthWindow> window =
            punches ? std::unique_ptr<MonthWindow>(new lAcalc) : std::unique_ptr<MonthWindow>(new lManual);
        window->Form_Load();
        window->show();
        QApplication::setActiveWindow(window.get());
        clickAtTheEndAndType(*window->DTPicker1, "032024");
        EXPECT_EQ(window->DTPicker1->Text(), "03/2024");
        QTest::keyClick(window->DTPicker1, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), window->DTPicker1);
        EXPECT_EQ(window->ListView1->Rows(), 31);
        EXPECT_EQ(window->statementPeriod().month.toString("MM/yyyy"), "03/2024");
        EXPECT_EQ(monthRows(ana, "03/2024"), 1);

        window->DTPicker1->setFocus();
        QTest::keyClick(window->DTPicker1, Qt::Key_Up);
        QTest::keyClick(window->DTPicker1, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), window->DTPicker1);
        EXPECT_EQ(window->ListView1->Rows(), 30);
        EXPECT_EQ(window->statementPeriod().month.toString("MM/yyyy"), "04/2024");
        window->Command2_Click();
    }
}

// The clerk scrolls to the end of March, then types April into the picker and leaves it with Tab; a day saved in
// the one-day dialog shows its month again where the clerk was.
TEST_F(MonthWindows, AnotherMonthShowsFromItsFirstDayAndADaySavedStaysInPlace) {
    writeMesCorrente(QDate(2009, 3, 10));
    for (const bool punches : {false, true}) {
        SCOPED_TRACE(punches ? "lAcalc" : "lManual");
        std::unique_ptr<MonthWindow> window = punches ? std::unique_ptr<MonthWindow>(new RecordingWindow<lAcalc>)
                                                      : std::unique_ptr<MonthWindow>(new RecordingWindow<lManual>);
        window->Form_Load();
        window->show();
        QApplication::setActiveWindow(window.get());
        CellGrid& days = *window->ListView1;
        ASSERT_EQ(days.Rows(), 31);
        QScrollBar* bar = nullptr;
        for (QScrollBar* child : days.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (child->orientation() == Qt::Vertical) bar = child;
        ASSERT_TRUE(bar && bar->isVisible());
        bar->triggerAction(QAbstractSlider::SliderToMaximum); // as the thumb dragged to the end
        const int scrolledTop = days.RowFirstVisible();
        ASSERT_GT(scrolledTop, 0);
        ASSERT_EQ(days.RowLastVisible(), 30);

        days.setRow(27);
        window->ListView1_DblClick(); // the dialog saves nothing; the month is read again
        EXPECT_EQ(days.RowFirstVisible(), scrolledTop);
        EXPECT_EQ(bar->value(), scrolledTop);

        clickAtTheEndAndType(*window->DTPicker1, "042009");
        QTest::keyClick(window->DTPicker1, Qt::Key_Tab);
        ASSERT_EQ(days.Rows(), 30);
        EXPECT_EQ(days.RowFirstVisible(), 0);
        EXPECT_EQ(bar->value(), 0);
        // The first row the paint drew below the headings is the 1st of April.
        EXPECT_EQ(days.CellText(days.RowFirstVisible(), 0), QString::fromUtf8("1 -qua"));
        SaveRenderArtifact(window->grab().toImage(),
                           QStringLiteral("month_window_april_from_day_1_") + window->objectName());
        writeMesCorrente(QDate(2009, 3, 10));
    }
}

TEST_F(MonthWindows, AMonthThatCannotBeReadIsSaidAndTheMonthShownStays) {
    anasFebruary();
    lManual window;
    window.Form_Load();
    window.show();
    QApplication::setActiveWindow(&window);
    clickAtTheEndAndType(*window.DTPicker1, "132009");
    host.expectMessage(QString::fromUtf8("Data inválida."));
    QTest::keyClick(window.DTPicker1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.DTPicker1);
    EXPECT_EQ(window.ListView1->Rows(), 28);
    host.expectMessage(QString::fromUtf8("Data inválida."));
    QTest::mouseClick(window.Command3, Qt::LeftButton); // no export of a month the user did not type
    EXPECT_EQ(host.transcript().size(), 2u);
    QTest::keyClick(window.DTPicker1, Qt::Key_Escape);
    EXPECT_EQ(window.DTPicker1->Text(), "02/2009");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MonthWindows, ADoubleClickOpensNothingOnADayOf24HoursOrOnAMonthNotShownYet) {
    anasFebruary();
    setDay(ana, kFebruary2009, 5, 480, 1440, 960);
    RecordingWindow<lManual> window;
    window.Form_Load();
    host.expectMessage(kDayTooLongToChange);
    window.ListView1->setRow(4);
    window.ListView1_DblClick();
    EXPECT_TRUE(window.presets.empty());

    window.DTPicker1->pickDate(QDate(2009, 3, 5));
    window.ListView1->setRow(0);
    window.ListView1_DblClick();
    EXPECT_TRUE(window.presets.empty());
    EXPECT_FALSE(window.MesAlterado);
    EXPECT_EQ(window.ListView1->Rows(), 31);
}

TEST_F(MonthWindows, TheStatementButtonRunsItsOpenerWhenThereIsOneAndTheExportIsOffered) {
    anasFebruary();
    QWidget* caller = nullptr;
    setOpener(opener_names::MontaExtrato, [&caller](QWidget& window) { caller = &window; });
    lManual window;
    window.Form_Load();
    EXPECT_TRUE(window.Command1->isEnabled());
    EXPECT_TRUE(window.Command3->isEnabled());
    window.Command1->click();
    EXPECT_EQ(caller, &window);
    clearOpeners();
    lAcalc without;
    without.Form_Load();
    EXPECT_FALSE(without.Command1->isEnabled());
}

// The statement is a picture of the window: the month shown (a picker change is shown first), its grid and totals,
// with the string table's captions whatever the window shows.
TEST_F(MonthWindows, AsAStatementSourceTheWindowGivesTheMonthItShows) {
    anasFebruary();
    lManual window;
    window.Form_Load();
    window.DTPicker1->pickDate(QDate(2009, 3, 5));
    EXPECT_EQ(window.statementPeriod().month, QDate(2009, 2, 10));
    window.loadPendingChange();
    EXPECT_EQ(window.statementPeriod().month, QDate(2009, 3, 5));
    EXPECT_FALSE(window.statementPeriod().wholeYear);
    EXPECT_EQ(&window.statementDays(), window.ListView1);
    EXPECT_EQ(window.statementDays().Rows(), 31);
    EXPECT_EQ(window.statementEmployee(), ana);
    EXPECT_EQ(window.statementEmployeeText(), "Ana - Cargo: Gerente");
    const StatementSource::Totals totals = window.statementTotals();
    EXPECT_EQ(QStringList({totals.toWorkCaption, totals.toWork, totals.workedCaption, totals.worked,
                           totals.finalCaption, totals.finalBalance}),
              QStringList({"Total a trabalhar", "00:00", "Total trabalhado", "00:00",
                           QString::fromUtf8("Saldo final do mês"), "00:00"}));
    EXPECT_NE(window.statementDatabase(), nullptr);

    clearOpeners();
    appState().EmpresaAtiva = static_cast<int16_t>(makeCompany(db(), "Vazia"));
    lAcalc empty;
    empty.Form_Load();
    EXPECT_EQ(empty.statementEmployee(), std::nullopt);
}

TEST_F(MonthWindows, ClosingWithNobodyChosenOpensWithNobody) {
    writeSetting(settings_keys::kLastsFuncAtivoCodigo, "999");
    lManual window;
    window.Form_Load();
    EXPECT_EQ(window.Combo1->currentIndex(), -1);
    EXPECT_EQ(window.ListView1->Rows(), 0);
    window.show();
    window.OsenXPForm1->closeButton()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(readSetting(settings_keys::kLastsFuncAtivo), "-1");
}

TEST_F(MonthWindows, WindowPicturesWithWeekendsADebitAndPunches) {
    anasFebruary();
    setDay(ana, kFebruary2009, 2, 480, 540, 60, "Extra", "07:0011:0012:0017:00");
    setDay(ana, kFebruary2009, 4, 480, 420, -60, "Atraso", "08:0011:0013:0017:00");
    lManual manual;
    manual.Form_Load();
    manual.show();
    lAcalc punches;
    punches.Form_Load();
    punches.show();
    for (QWidget* window : {static_cast<QWidget*>(&manual), static_cast<QWidget*>(&punches)}) {
        const QImage image = window->grab().toImage();
        EXPECT_FALSE(image.isNull());
        SaveRenderArtifact(image, QStringLiteral("month_window_") + window->objectName());
    }
    // The fixed colours reach the screen: weekend rows, day cells and balance cells.
    for (const MonthWindow* window : {static_cast<MonthWindow*>(&manual), static_cast<MonthWindow*>(&punches)}) {
        const QImage grid = grid_testing::SurfaceImage(*window->ListView1).convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < grid.height(); ++y)
            for (int x = 0; x < grid.width(); ++x)
                colours.insert(grid.pixel(x, y) & 0xFFFFFF);
        for (const QRgb expected : {QRgb(0xF7F9E1), QRgb(0xF7F7F7), QRgb(0xD6FFDC)})
            EXPECT_TRUE(colours.contains(expected)) << window->objectName() << " " << std::hex << expected;
    }
}

TEST_F(MonthWindows, EveryColumnHeadingReadsWhole) {
    lManual manual;
    manual.Form_Load();
    manual.show();
    ExpectHeadingsReadWhole(*manual.ListView1, "lManual.ListView1");
    lAcalc punches;
    punches.Form_Load();
    punches.show();
    ExpectHeadingsReadWhole(*punches.ListView1, "lAcalc.ListView1");
}

} // namespace
