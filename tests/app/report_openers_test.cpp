// The reports and the printouts reached as the user reaches them: the report windows of the main window's menu
// table, its print button, the company register's print button and the employee register's print menu, each
// through the opener the program registers.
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
    PaperPrinter paper{std::make_shared<FixedMetrics>()};
    PreviewRecorder shown;
};

// The rows of the menu table that open a report window: the items of the report menu and the links of its side
// panel.
std::vector<FrmMain::MenuItem> reportRows() {
    std::vector<FrmMain::MenuItem> rows;
    for (const FrmMain::MenuItem& row : FrmMain::menuItems()) {
        const auto* item = std::get_if<FrmMain::InMenu>(&row.place);
        const auto* link = std::get_if<FrmMain::OnPanel>(&row.place);
        if ((item && item->menu == &FrmMain::mnuRelat) || (link && link->panel == &FrmMain::fraRELAT && row.window))
            rows.push_back(row);
    }
    return rows;
}

// The button that shows a report window's report in the preview: "&Visualizar", or "&Relatório" in the timesheet
// mirror, whose design names it so. None when the window has no such button, or more than one.
Button* previewButton(QDialog& window) {
    static const QStringList kCaptions = {QStringLiteral("&Visualizar"), QString::fromUtf8("&Relatório")};
    std::vector<Button*> found;
    for (Button* button : window.findChildren<Button*>())
        if (kCaptions.contains(button->text())) found.push_back(button);
    return found.size() == 1 ? found.front() : nullptr;
}

// Every report window the menu table lists opens as the program opens it and shows its report in the preview: a
// window whose preview shows nothing, or nothing but the page, fails here.
TEST_F(ReportOpeners, EveryReportWindowOfTheMenuTableShowsItsReportInThePreview) {
    FrmMain main;
    const std::vector<FrmMain::MenuItem> rows = reportRows();
    ASSERT_FALSE(rows.empty());
    for (const FrmMain::MenuItem& row : rows) {
        SCOPED_TRACE(menu_rows::nameOf(main, row));
        ASSERT_TRUE(row.window);
        ASSERT_TRUE(menu_rows::isEnabled(main, row));
        bool clicked = false;
        host.onModal(*row.window, [&clicked](QDialog& window) {
            Button* preview = previewButton(window);
            EXPECT_TRUE(preview) << "one button \"&Visualizar\"";
            if (!preview) return 0;
            EXPECT_TRUE(preview->isEnabled());
            preview->click();
            clicked = true;
            return 0;
        });
        const int before = shown.previews;
        shown.outline.clear();
        shown.pages = 0;
        menu_rows::activate(main, row);
        ASSERT_TRUE(host.modalsShown().contains(*row.window));
        ASSERT_TRUE(clicked);
        EXPECT_EQ(shown.previews, before + 1) << "the preview shown once";
        EXPECT_GE(shown.pages, 1);
        const QStringList body = shown.linesStarting("text ") + shown.linesStarting("format ");
        EXPECT_FALSE(body.isEmpty()) << shown.outline.join('\n');
        const QString text = body.join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains("Ana") || text.contains("Adm")) << "the employee or her department\n" << text;
        if (*row.window == opener_names::rlt_ExtratoAno) {
            EXPECT_TRUE(shown.rows("Data").front().startsWith("Ana | ")) << "the annual table of the year";
        }
    }
}

// The print button beside the company list previews the employee list with the balances.
TEST_F(ReportOpeners, ThePrintButtonPreviewsTheListWithTheBalances) {
    FrmMain main;
    ASSERT_TRUE(main.cPRINT->isEnabled());
    main.cPRINT->click();
    EXPECT_EQ(shown.previews, 1);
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
