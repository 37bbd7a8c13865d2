// The file name each report proposes when it is saved, run as the user runs it: reports that share the title on
// their pages (the two balances, the monthly and the annual statements) propose names of their own, with the
// employee, the department and the period that tell one copy from another.
#include "controls/date_picker.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/save_dialog.h"
#include "core/settings_keys.h"
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "entries/lAcalc.h"
#include "main/FrmMain.h"
#include "main/cadEmpresas.h"
#include "main/window_openers.h"
#include "reports/employee_list_balances.h"
#include "reports/employee_listing.h"
#include "reports/hours_statement.h"
#include "reports/register_sheets.h"
#include "reports/rlt_ExtratoAno.h"
#include "reports/rlt_Manual.h"
#include "reports/rlt_Manual2.h"
#include "reports/rlt_SaldoDepto.h"
#include "reports/rlt_SaldoFunc.h"
#include "reports/rlt_espelho.h"
#include "tests/main/employee_register_fixture.h"
#include "tests/reports/preview_recorder.h"

#include <QComboBox>
#include <functional>
#include <memory>

namespace {

// Every character here but the letters is one a file name cannot hold on some system.
const QString kUnsafeName = QStringLiteral("Ana\t\"Nina\" Souza/Lima: RH?");
// The 15th is there to show that the day does not reach a file name: the monthly names end in
// 03-2024.
const QDate kMarch2024(2024, 3, 15);

// Two employees in two departments, each with a row for March 2024, a main window with the company
// chosen, and a recorder in place of a visible preview. The helper methods drive the report
// windows through their own controls and click handlers, so the proposed name results from what a
// user could have selected.
class ReportFileNames : public EmployeeRegisterTest {
protected:
    // Rows, current month and printer are set up before the main window is built, and the report
    // windows are opened later by each case.
    void SetUp() override {
        EmployeeRegisterTest::SetUp();
        resetPageValues();
        setPrinter(&paper);
        bruno = employee({.Nome = QStringLiteral("Bruno Costa"), .DEPTO = QString::fromUtf8("Produção")});
        ana = employee({.Nome = kUnsafeName, .DEPTO = QString::fromUtf8("Expedição")});
        // Gives both employees a March balance of 60 minutes in the active company.
        for (const int32_t code : {bruno, ana})
            monthRow(db(), {.Matricula = code,
                            .mesano = QStringLiteral("03/2024"),
                            .SaldoFinal = 60,
                            .Empresa = static_cast<int16_t>(alfa)});
        // The statement helper never touches a date picker: its windows open on this stored month,
        // which is where their 03-2024 and 2024 come from.
        writeMesCorrente(kMarch2024);
        mainWindow = std::make_unique<FrmMain>();
        // Looks the company up by its code, since its position in the list is not fixed by the
        // test.
        mainWindow->cbEMPRESA->setCurrentIndex(mainWindow->cbEMPRESA->findData(alfa));
        appState().EmpresaAtiva = static_cast<int16_t>(alfa);
        // The month windows' "&Relatório", as the program registers it.
        setOpener(opener_names::MontaExtrato, [](QWidget& caller) {
            // A caller that is no StatementSource makes the cast null and nothing is opened; the
            // preview count in the test then shows it.
            if (auto* source = dynamic_cast<StatementSource*>(&caller)) MontaExtrato(*source, StatementOutput::Preview);
        });
    }
    // Undoes SetUp backwards. The window goes while printer and database still exist, and the
    // printer is unset because it points at the member paper, which dies with the fixture.
    void TearDown() override {
        mainWindow.reset();
        setPrinter(nullptr);
        resetPageValues();
        EmployeeRegisterTest::TearDown();
    }

    // A balance window on March 2024 with the department `department` chosen, "&Visualizar" pressed.
    template <class Window> void balancePreviewed(const QString& department = QString(), int year = 2024) {
        Window window(mainWindow.get());
        // A failed assertion leaves this helper, not the test; the test still notices, because no
        // preview was counted.
        ASSERT_TRUE(window.Form_Load());
        // The year can be moved while month and day stay, so 2023 gives 15 March 2023 and the
        // annual table must propose 2023.
        window.DTPicker1->setValue(QDate(year, kMarch2024.month(), kMarch2024.day()));
        // Without a department the combo stays as Form_Load left it, which the expected names
        // treat as all departments.
        if (!department.isEmpty()) window.Combo1->setCurrentIndex(window.Combo1->findText(department));
        window.Command1_Click();
    }
    // A window that shows an employee's month or year, on the employee `code`, its report button pressed.
    template <class Window> void statementPreviewed(int32_t code) {
        // The window picks its employee from this setting while loading, so it has to be written
        // before Form_Load.
        writeSetting(settings_keys::kLastsFuncAtivoCodigo, QString::number(code));
        Window window;
        window.Form_Load();
        window.Command1_Click();
    }
    // The mirror of March 2024 for the department `department` (all when empty) and the employee `name` (all
    // listed when empty).
    void mirrorPreviewed(const QString& department, const QString& name) {
        rlt_espelho window;
        window.Form_Load();
        window.DTPicker1->setValue(kMarch2024);
        // An empty argument leaves its combo untouched. A name that is not listed would make
        // findText return -1 and clear the selection.
        if (!department.isEmpty()) window.Combo2->setCurrentIndex(window.Combo2->findText(department));
        if (!name.isEmpty()) window.Combo1->setCurrentIndex(window.Combo1->findText(name));
        window.Command1_Click();
    }

    PaperPrinter paper{std::make_shared<FixedMetrics>()};
    // Counts the previews and keeps the file title of the latest one, which stands until the next
    // preview replaces it.
    PreviewRecorder shown;
    std::unique_ptr<FrmMain> mainWindow;
    // Employee codes, valid once SetUp has stored the rows.
    int32_t bruno = 0;
    int32_t ana = 0;
};

TEST_F(ReportFileNames, EachReportProposesItsOwnTitleWithTheEmployeeAndPeriodItShows) {
    // One table row per report. The actions are std::function because each lambda has a type of
    // its own; they run inside the loop below, not while the table is built.
    const struct {
        const char* report;
        std::function<void()> run;
        QString proposed;
    } cases[] = {
        {"balance by employee", [this] { balancePreviewed<rlt_SaldoFunc>(); },
         QString::fromUtf8("Saldo de Horas por Funcionário - 03-2024.pdf")},
        {"balance by employee of one department",
         [this] { balancePreviewed<rlt_SaldoFunc>(QString::fromUtf8("Produção")); },
         QString::fromUtf8("Saldo de Horas por Funcionário - Produção - 03-2024.pdf")},
        {"balance by department", [this] { balancePreviewed<rlt_SaldoDepto>(); },
         QStringLiteral("Saldo de Horas por Departamento - 03-2024.pdf")},
        {"annual balance table", [this] { balancePreviewed<rlt_ExtratoAno>(); },
         QStringLiteral("Extrato anual - 2024.pdf")},
        {"annual balance table of one department",
         [this] { balancePreviewed<rlt_ExtratoAno>(QString::fromUtf8("Expedição"), 2023); },
         QString::fromUtf8("Extrato anual - Expedição - 2023.pdf")},
        {"monthly statement", [this] { statementPreviewed<rlt_Manual>(bruno); },
         QStringLiteral("Extrato de Horas - Bruno Costa - 03-2024.pdf")},
        {"monthly statement of a name a file cannot hold", [this] { statementPreviewed<rlt_Manual>(ana); },
         QStringLiteral("Extrato de Horas - Ana Nina Souza-Lima RH - 03-2024.pdf")},
        {"annual statement", [this] { statementPreviewed<rlt_Manual2>(bruno); },
         QStringLiteral("Extrato de Horas - Bruno Costa - 2024.pdf")},
        {"statement of the punch month window", [this] { statementPreviewed<lAcalc>(bruno); },
         QStringLiteral("Extrato de Horas - Bruno Costa - 03-2024.pdf")},
        {"mirror of one employee", [this] { mirrorPreviewed(QString(), QStringLiteral("Bruno Costa")); },
         QStringLiteral("Espelho de Ponto - Bruno Costa - 03-2024.pdf")},
        {"mirror of a department", [this] { mirrorPreviewed(QString::fromUtf8("Produção"), QString()); },
         QString::fromUtf8("Espelho de Ponto - Produção - 03-2024.pdf")},
        {"mirror of everyone", [this] { mirrorPreviewed(QString(), QString()); },
         QStringLiteral("Espelho de Ponto - 03-2024.pdf")},
        {"company sheet",
         [] {
             cadEmpresas window;
             ASSERT_TRUE(window.Form_Load());
             printCompanySheet(window);
         },
         QStringLiteral("Ficha da Empresa - Alfa.pdf")},
        {"employee sheet",
         [this] {
             // MN_Click has to bring the form to the second name in the expected file name, and
             // the assertion confirms it, so a wrong record fails here rather than as a puzzling
             // name.
             cadFuncionariosBasico window;
             open(window);
             window.MN_Click();
             ASSERT_EQ(window.cNOME->text(), QStringLiteral("Bruno Costa"));
             printEmployeeSheet(window);
         },
         QString::fromUtf8("Ficha do Funcionário - Bruno Costa.pdf")},
        {"employee listing",
         [this] {
             cadFuncionariosBasico window;
             open(window);
             // The listing asks a question before it previews; the answer No must be waiting when
             // MniLista asks it.
             host.expectMessage(kListDismissedQuestion, vb::vbNo);
             MniLista(window);
         },
         QString::fromUtf8("Listagem de Funcionários.pdf")},
        {"employee list with balances", [this] { ListaComSaldos(*mainWindow); },
         QString::fromUtf8("Listagem de Funcionários com Saldo.pdf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        // The recorder lives through the whole table, so each case is measured against the count
        // it started with.
        const int before = shown.previews;
        c.run();
        // Exactly one new preview is required before the title is read; otherwise the title left
        // by the previous case would be compared.
        ASSERT_EQ(shown.previews, before + 1);
        // The title goes through the same step that makes it fit for a file: in kUnsafeName the
        // tab ends up as a space, the slash as a hyphen, and the quotes, colon and question mark
        // vanish, giving "Ana Nina Souza-Lima RH".
        EXPECT_EQ(save_dialog::fileNameFor(shown.fileTitle, QStringLiteral("pdf")), c.proposed);
    }
}

} // namespace
