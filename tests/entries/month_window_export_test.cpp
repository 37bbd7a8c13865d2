/*
 * Exports the month shown in the two month windows and reads the file back cell by cell. SetUp
 * stores one filled day in February 2009 and makes that the current month, which the windows open
 * on. Each test queues the file name and the closing box before pressing Command3, then checks the
 * cells or the report.
 */
#include "tests/entries/month_window_fixture.h"
#include "tests/export/biff_test_support.h"

#include "controls/button.h"
#include "controls/date_picker.h"
#include "entries/lAcalc.h"
#include "entries/lManual.h"

#include <QComboBox>

namespace {

const QString kFebruary2009 = QStringLiteral("02/2009");

class MonthWindowExport : public MonthWindowTest {
protected:
    void SetUp() override {
        MonthWindowTest::SetUp();
        // Has to be written before a window loads, since Form_Load picks its month from it.
        writeMesCorrente(QDate(2009, 2, 10));
        emptyMonth(ana, kFebruary2009);
        setDay(ana, kFebruary2009, 3, 480, 450, -30, QString::fromUtf8("Médico"));
    }

    QString path() const { return tempDir.filePath("ana.xls"); }

    // The texts of the file's text cells, in the order written, read as Windows-1252.
    QStringList cellsOf(const QString& file) const {
        QStringList texts;
        for (const BiffRecord& record : biffRecords(readFile(file))) {
            // In a text cell's record the text starts after the first 8 bytes of the body.
            if (record.opcode == 4) texts << QString::fromLatin1(record.body.mid(8));
        }
        return texts;
    }
};

TEST_F(MonthWindowExport, ExportarWritesTheMonthShownUnderTheEmployeesNameAndPeriod) {
    lManual window;
    window.Form_Load();
    ASSERT_TRUE(window.Command3->isEnabled());
    host.expectSaveFile(path()).expectMessage("Arquivo exportado");
    window.Command3->click();
    const QStringList cells = cellsOf(path());
    // One title, five headings and 28 days of five cells: 146.
    ASSERT_EQ(cells.size(), 1 + 5 + 28 * 5);
    EXPECT_EQ(cells[0], QString::fromUtf8("Funcionário: Ana - Cargo: Gerente, Período: 02/2009"));
    EXPECT_EQ(cells.mid(1, 5),
              QStringList({"Dia", "A trabalhar", "Trabalhado", "Saldo do dia", QString::fromUtf8("Observações")}));
    // Six cells come before day 1, and two days of five before day 3.
    EXPECT_EQ(cells.mid(6 + 2 * 5, 5),
              QStringList({"3 -ter", "08:00", "07:30", "-00:30", QString::fromUtf8("Médico")}));
}

TEST_F(MonthWindowExport, AMonthChosenButNotShownYetIsShownAndExported) {
    lAcalc window;
    window.Form_Load();
    window.DTPicker1->pickDate(QDate(2009, 3, 5)); // the picker still has the focus
    host.expectSaveFile(path()).expectMessage("Arquivo exportado");
    window.Command3_Click();
    const QStringList cells = cellsOf(path());
    // The 31 days show that March was exported, not the 28-day February the window opened on.
    ASSERT_EQ(cells.size(), 1 + 11 + 31 * 11);
    EXPECT_EQ(cells[0], QString::fromUtf8("Funcionário: Ana - Cargo: Gerente, Período: 03/2009"));
}

TEST_F(MonthWindowExport, AFailureIsReportedAsTheWindowsOwn) {
    lAcalc window;
    window.Form_Load();
    // The folder does not exist, so the file cannot be created.
    host.expectSaveFile(tempDir.filePath("sumiu/ana.xls")).expectMessage("Path not found");
    window.Command3->click();
    const QString report = host.transcript().back().text;
    EXPECT_TRUE(report.contains(QString::fromUtf8("Local : Command3_Click"))) << report;
    EXPECT_TRUE(report.contains(QString::fromUtf8("Área : Formulário lAcalc"))) << report;
}

TEST_F(MonthWindowExport, WithoutAMonthShownTheButtonIsOff) {
    appState().EmpresaAtiva = static_cast<int16_t>(makeCompany(db(), "Sem Funcionários"));
    lManual window;
    window.Form_Load();
    EXPECT_FALSE(window.Command3->isEnabled());
}

} // namespace
