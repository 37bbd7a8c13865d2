// A month the windows only showed is no difference between the database and a restored copy of it: the month window,
// a day dialog left with "Cancelar" and the printed timesheet mirror each write a row for every month they show,
// which holds nothing, and the start's question about the copy names none of them. A day typed there is named.
#include "tests/entries/month_window_fixture.h"

#include "controls/time_box.h"
#include "core/config_file.h"
#include "core/copy_comparison.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "entries/FrmLancar1.h"
#include "entries/lManual.h"
#include "main/FrmMain.h"
#include "printing/engine/sheet_printer.h"
#include "reports/rlt_espelho.h"
#include "tests/printing/print_dialogs_script.h"
#include "tests/support/fake_printers.h"

#include <QFile>

namespace {

const QString kNoRestores = QStringLiteral("Nenhuma restauração foi registrada no banco de dados atual nem na cópia.");

class MonthsOnlyShown : public MonthWindowTest {
protected:
    void SetUp() override {
        MonthWindowTest::SetUp();
        sheet.selectPrinter(pdfPrinterName());
        setPrinter(&sheet);
        monthRow(db(), {.Matricula = bruno, .mesano = QStringLiteral("03/2024"), .Empresa = int16_t(company)});
        ASSERT_TRUE(QFile::copy(databasePath(), copyPath()));
    }
    void TearDown() override {
        setPrinter(nullptr);
        MonthWindowTest::TearDown();
    }

    QString copyPath() const { return pathInProgramFolder(QStringLiteral("Dados.BKR")); }
    QString question() { return copy_comparison::questionText(copy_comparison::compare(db(), copyPath())); }

    // The manual month window on `month`, first on one employee then on the other, a day of each opened and left
    // with "Cancelar".
    void lookAtBothEmployees(const QDate& month) {
        writeMesCorrente(month);
        host.onModal(QStringLiteral("FrmLancar1"), [](QDialog& shown) {
            dynamic_cast<FrmLancar1&>(shown).btCANCELAR_Click();
            return 0;
        });
        lManual window;
        window.Form_Load();
        for (const int employee : {0, 1}) {
            window.Combo1->setCurrentIndex(employee);
            window.ListView1->setRow(2);
            window.ListView1_DblClick();
        }
        window.Command2_Click();
    }

    FakePrinters printers;
    SheetPrinter sheet{std::make_shared<FontMetrics600>()};
};

TEST_F(MonthsOnlyShown, AreNoDifferenceUntilADayIsTypedInOne) {
    lookAtBothEmployees(QDate(2024, 4, 1));
    writeMesCorrente(QDate(2024, 5, 1));
    print_dialogs_script::printOn(host);
    print_dialogs_script::progressRunsToItsEnd(host);
    host.expectSaveFile(pathInProgramFolder(QStringLiteral("espelho.pdf")));
    {
        const FrmMain main; // whose company list names the company the mirror is headed with
        rlt_espelho mirror;
        mirror.Form_Load();
        mirror.Combo1->setCurrentIndex(0); // "Todos"
        mirror.Command3_Click();
        mirror.Command2_Click();
    }
    ASSERT_EQ(allMonthRows(), 5) << "April and May of both were written as they were shown";
    EXPECT_EQ(question(), QStringLiteral("A cópia tem os mesmos dados do banco de dados atual: instalá-la não muda "
                                         "nenhum mês de horas, funcionário, empresa nem a senha de acesso.\n\n") +
                              kNoRestores);

    // The window opens again on the employee and month last shown, Bruno's May, and one day is saved there.
    host.onModal(QStringLiteral("FrmLancar1"), [](QDialog& shown) {
        auto& dialog = dynamic_cast<FrmLancar1&>(shown);
        dialog.dtTrab->setValue(QTime(9, 0));
        dialog.btLANCAR_Click();
        dialog.btCANCELAR_Click();
        return 0;
    });
    lManual window;
    window.Form_Load();
    ASSERT_EQ(window.Combo1->currentText(), QStringLiteral("Bruno - Cargo: Torneiro"));
    window.ListView1->setRow(2);
    window.ListView1_DblClick();
    window.Command2_Click();
    EXPECT_EQ(question(), QStringLiteral("Meses que só existem no banco de dados atual e serão apagados:\nBruno: "
                                         "05/2024\n\n") +
                              kNoRestores +
                              QStringLiteral("\n\nInstalar a cópia substitui todos os dados atuais, neste e nos "
                                             "outros computadores, pelos da cópia."));
}

} // namespace
