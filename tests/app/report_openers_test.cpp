// The balance reports and the printouts reached as the user reaches them: the main window's report menu and
// print button, the company register's print button and the employee register's print menu, each through the
// opener the program registers.
#include "app/window_registry.h"
#include "controls/button.h"
#include "core/app_state.h"
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "main/FrmMain.h"
#include "main/cadEmpresas.h"
#include "main/cadFuncionariosBasico.h"
#include "main/window_openers.h"
#include "reports/balance_window.h"
#include "reports/employee_listing.h"
#include "tests/main/menu_rows.h"
#include "tests/reports/preview_recorder.h"
#include "tests/support/database_fixture.h"

#include <QAction>
#include <QComboBox>

namespace {

class ReportOpeners : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        resetPageValues();
        setPrinter(&paper);
        clearOpeners();
        dao::Database database = openDatabase();
        const int32_t company = makeCompany(database, "Empresa Modelo");
        const int32_t ana = makeEmployee(database, {.Nome = "Ana", .Empresa = company, .DEPTO = "Adm"});
        monthRow(database, {.Matricula = ana, .mesano = "01/2026", .SaldoFinal = 75});
        registerWindowOpeners();
    }
    void TearDown() override {
        clearOpeners();
        setPrinter(nullptr);
        resetPageValues();
        DatabaseTest::TearDown();
    }
    // The balance window `form`, when it runs modally, previews its report and closes.
    void previewAndClose(const QString& form) {
        host.onModal(form, [](QDialog& dialog) {
            auto& window = dynamic_cast<BalanceWindow&>(dialog);
            window.Command1->click();
            window.Command2->click();
            return 0;
        });
    }

    PaperPrinter paper{std::make_shared<FixedMetrics>()};
    PreviewRecorder shown;
};

// Every item of the report menu opens its window as the program opens it, and each balance window among them previews
// its report.
TEST_F(ReportOpeners, TheReportMenuShowsItsWindowsAndThePrintButtonTheList) {
    FrmMain main;
    for (const FrmMain::MenuItem& row : FrmMain::menuItems()) {
        const auto* item = std::get_if<FrmMain::InMenu>(&row.place);
        if (!item || item->menu != &FrmMain::mnuRelat) continue;
        SCOPED_TRACE(menu_rows::nameOf(main, row));
        ASSERT_TRUE(row.window);
        ASSERT_TRUE(menu_rows::isEnabled(main, row));
        bool balanceWindow = false;
        host.onModal(*row.window, [&balanceWindow](QDialog& dialog) {
            if (auto* window = dynamic_cast<BalanceWindow*>(&dialog)) {
                balanceWindow = true;
                window->Command1->click();
                window->Command2->click();
            }
            return 0;
        });
        const int before = shown.previews;
        menu_rows::activate(main, row);
        EXPECT_TRUE(host.modalsShown().contains(*row.window));
        EXPECT_EQ(shown.previews, before + (balanceWindow ? 1 : 0));
        if (*row.window == opener_names::rlt_ExtratoAno) {
            EXPECT_TRUE(shown.rows("Data").front().startsWith("Ana | ")) << "the annual table of the year";
        }
    }

    ASSERT_TRUE(main.cPRINT->isEnabled());
    const int before = shown.previews;
    main.cPRINT->click();
    EXPECT_EQ(shown.previews, before + 1);
    EXPECT_TRUE(
        shown.linesStarting("header 0").front().contains(QString::fromUtf8("Listagem de Funcionários com Saldo")));
    EXPECT_TRUE(shown.rows("Data.").front().endsWith("| 01:15"));
}

TEST_F(ReportOpeners, TheRegistersPrintTheirSheetsAndTheListing) {
    {
        cadEmpresas companies;
        ASSERT_TRUE(companies.Form_Load());
        ASSERT_TRUE(companies.cIMPRIME->isEnabled());
        companies.cIMPRIME->click();
        EXPECT_EQ(shown.previews, 1);
        EXPECT_TRUE(shown.linesStarting("header 0 \"Ficha da Empresa\"").size() == 1);
    }
    appState().EmpresaAtiva = 1;
    cadFuncionariosBasico employees;
    ASSERT_TRUE(employees.Form_Load());
    ASSERT_TRUE(employees.MnuFICHA->isEnabled());
    ASSERT_TRUE(employees.MniLista->isEnabled());
    employees.MnuFICHA->trigger();
    EXPECT_EQ(shown.previews, 2);
    EXPECT_TRUE(shown.linesStarting("header 0").front().contains(QString::fromUtf8("Ficha do Funcionário\\r\\nAna")));
    host.expectMessage(kListDismissedQuestion, vb::vbNo);
    employees.MniLista->trigger();
    EXPECT_EQ(shown.previews, 3);
    EXPECT_EQ(shown.rows("Data"), QStringList({" Ana |  |  | Adm |  | "}));
}

} // namespace
