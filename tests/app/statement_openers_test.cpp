// The hours statements as the program opens them: from the real main window's report menu and from the month
// windows' "&Relatório", each built, printed to "PDF" through the print-options and progress dialogs, and read
// back with an independent reader (Poppler).
#include "app/window_registry.h"
#include "controls/button.h"
#include "controls/date_picker.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "entries/lAcalc.h"
#include "entries/lManual.h"
#include "export/report_output.h"
#include "grid/CellGrid.h"
#include "main/FrmMain.h"
#include "main/window_openers.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"
#include "printing/dialogs/qcPrinter.h"
#include "reports/hours_statement.h"
#include "reports/rlt_Manual.h"
#include "reports/rlt_Manual2.h"
#include "tests/app/pdf_printer_only.h"
#include "tests/printing/pdf_reader.h"
#include "tests/printing/print_dialogs_script.h"
#include "tests/printing/printed_cells.h"
#include "tests/support/database_fixture.h"
#include "tests/support/render_artifacts.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The headings the PDF must give back for a statement of typed hours, monthly or annual. A heading
// reworded in the report must be reworded here too.
const QStringList kTypedHeadings = {"Dia", "A trabalhar", "Trabalhado", "Saldo do dia", "Observações"};
// The punch statement has the typed one's five headings, with three in and out pairs between the
// day and the hours due: 11 in all.
const QStringList kPunchHeadings = {"Dia",   "Ent. 1",      "Sai 1",      "Ent. 2",       "Sai 2",      "Ent. 3",
                                    "Sai 3", "A trabalhar", "Trabalhado", "Saldo do dia", "Observações"};
// The angle brackets would read as a tag in HTML if left unescaped, and the accents must survive
// both the PDF and the saved page.
const QString kAna = QStringLiteral("Ana <Lima> Araújo");

// Prepares one company, one employee and one month with a single filled day, then scripts the
// dialogs before a window opens. The handlers given to the host run later, while a menu item's
// trigger() is still executing, so a test registers its handlers first, triggers the item, and
// only then reads the files the handlers caused to be written.
class StatementOpeners : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        pdfPrinter.emplace();
        clearOpeners();
        dao::Database database = openDatabase();
        const int32_t company = makeCompany(database, QStringLiteral("Padaria São João"));
        database.Execute("UPDATE EMPRESAS SET CNPJ_CPF = '12.345.678/0001-95', cidade = 'Recife', UF = 'PE'");
        appState().EmpresaAtiva = static_cast<int16_t>(company);
        ana = makeEmployee(database, {.Nome = kAna, .Empresa = company, .CARGO = QStringLiteral("Caixa")});
        // The suffix _2 is the day of the month, so only 2 March has hours. The balance is the
        // hours worked less the hours due: 540 - 480 = 60. Batidas_2 holds four punches of five
        // characters each, joined without a separator: 07:00, 11:00, 12:00 and 18:00.
        database.Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, ATrab_2, Trab_2, Saldo_2, Obs_2, "
                         "Batidas_2) VALUES (?, ?, '03/2009', 480, 540, 60, 'Inventário', '07:0011:0012:0018:00')",
                         {company, ana});
        // The month the windows open on. The periods the tests expect, 01/03/09 to 31/03/09 and
        // the whole of 2009, follow from this date and must change with it.
        writeMesCorrente(QDate(2009, 3, 10));
        registerWindowOpeners();
        printedThroughOptions();
    }
    // Undoes SetUp in reverse. The preview call and the openers are set through free functions and
    // would otherwise outlast this fixture and reach the next test.
    void TearDown() override {
        report_output::setPreviewCall(nullptr);
        clearOpeners();
        pdfPrinter.reset();
        DatabaseTest::TearDown();
    }

    // The print-options dialog prints on "PDF", whose file is asked for, and the progress dialog runs to its end.
    void printedThroughOptions() {
        // The handler returns the result the dialog set for itself when its button was clicked,
        // not a fixed code, so the caller goes on as it would after a real click.
        host.onModal(QStringLiteral("frmPrint"), [](QDialog& shown) {
            auto& dialog = static_cast<frmPrint&>(shown);
            EXPECT_EQ(dialog.cboPrinter->currentText(), "PDF on FILE");
            dialog.cmdPrint->click();
            return dialog.result();
        });
        print_dialogs_script::progressRunsToItsEnd(host);
    }

    // The preview, when it shows, saves the statement as an HTML page, then prints it through the options dialog.
    void previewSavesAndPrints(const QString& name) {
        // The name is captured by value because the handler runs after this method has returned.
        host.onModal(QStringLiteral("frmPreview"), [this, name](QDialog& shown) {
            auto& window = static_cast<frmPreview&>(shown);
            window.show();
            window.Form_Activate();
            previewedPages << window.pageCount();
            // Each file answer is given just before the click that asks for it. The page's name
            // carries its extension, while the PDF's is given bare and readBack() looks for it
            // with ".pdf" added.
            host.expectSaveFile(pathInProgramFolder(name + QStringLiteral(".htm")));
            window.cmdSave_Click();
            host.expectSaveFile(pathInProgramFolder(name));
            window.cmdPrint_Click();
            window.cmdClose_Click();
            return 0;
        });
    }

    // The page saved by the preview: its text holds the statement's, data as typed.
    void expectHtmlPage(const QString& name) {
        const QString page = QString::fromUtf8(readFile(pathInProgramFolder(name + QStringLiteral(".htm"))));
        EXPECT_TRUE(page.contains(QStringLiteral("Padaria São João"))) << name;
        EXPECT_TRUE(page.contains(QStringLiteral("Inventário")));
        EXPECT_TRUE(page.contains(QStringLiteral("Ana &lt;Lima&gt; Araújo"))) << "the name escaped, never a tag";
        EXPECT_FALSE(page.contains(QStringLiteral("<Lima>")));
        // The copy is made only when the variable names a folder; without it the page stays in the
        // test's program folder.
        const QString folder = qEnvironmentVariable("HORALIS_ARTIFACTS");
        if (!folder.isEmpty())
            QFile::copy(pathInProgramFolder(name + QStringLiteral(".htm")), folder + u'/' + name + ".htm");
    }

    // The pages a statement of `source` has, built on a printer object of its own as the button builds it.
    static int pagesOf(StatementSource& source) {
        // A printer apart from the window's own gives a page count to compare with the printed
        // file, without adding a job to those pdfPrinter records.
        qcPrinter printer;
        printer.setOrientation(orientation::kPortrait);
        EXPECT_TRUE(buildStatement(printer, source, selectedCompanyCode()));
        return printer.Document().Pages();
    }

    // The PDF printed into `name`.pdf, kept as an artefact, and read back.
    std::vector<PdfPage> readBack(const QString& name) {
        const QByteArray pdf = readFile(pathInProgramFolder(name + QStringLiteral(".pdf")));
        EXPECT_TRUE(pdf.startsWith("%PDF")) << name;
        SavePdfArtifact(pdf, name);
        // A PDF that cannot be read becomes an empty list, which expectStatementTexts() then
        // reports as a failure.
        std::vector<PdfPage> pages = readPdf(pdf).value_or(std::vector<PdfPage>());
        for (size_t n = 0; n < pages.size(); ++n)
            SaveRenderArtifact(pages[n].render, name + QStringLiteral("_page%1").arg(n + 1));
        return pages;
    }

    // Checks what a statement must say wherever it was opened from. An ASSERT here ends only this
    // helper, and the calling test carries on.
    static void expectStatementTexts(const std::vector<PdfPage>& pages, const QString& period) {
        ASSERT_FALSE(pages.empty());
        const QString first = pages.front().text;
        for (const QString& text :
             {QStringLiteral("Extrato de Horas"), QStringLiteral("Padaria São João"), kAna, period})
            EXPECT_TRUE(first.contains(text)) << text << " in " << first;
        // The remark of 2 March: on the first page of a month, on a later one of a year.
        EXPECT_TRUE(std::any_of(pages.begin(), pages.end(),
                                [](const PdfPage& page) { return page.text.contains(QStringLiteral("Inventário")); }));
        const QString last = pages.back().text;
        EXPECT_TRUE(last.contains(kAna + QStringLiteral(" - Cargo: Caixa"))) << "the name under the signature line";
        // Both places take the same number, so a statement of three pages must end with "Página 3
        // de 3".
        EXPECT_TRUE(last.contains(QStringLiteral("Página %1 de %1").arg(pages.size())));
        for (const PdfPage& page : pages)
            EXPECT_LT(page.size.width(), page.size.height()) << "portrait";
    }

    // Every heading of the day table of printed job `job` reads back whole and apart from its neighbours, and every
    // word of the table stays inside its cell.
    void expectCellsKeepTheirText(const std::vector<PdfPage>& pages, size_t job, const QStringList& headings) {
        // Jobs count from 0 in the order they were printed. The page counts must agree before the
        // loop, since page n of the PDF is measured against the rules recorded for page n of the
        // job.
        ASSERT_GT(pdfPrinter->sheet().jobs.size(), job);
        ASSERT_EQ(pdfPrinter->sheet().jobs[job].size(), pages.size());
        for (size_t n = 0; n < pages.size(); ++n) {
            const RuledSheetPrinter::PageRules& rules = pdfPrinter->sheet().jobs[job][n];
            // The headings are looked for on the first page only; the check of words against cells
            // runs on every page.
            if (n == 0) {
                EXPECT_EQ(headingsNotReadBack(pages[n], rules, headings).join(" | "), "");
            }
            EXPECT_EQ(wordsOutsideTheirCells(pages[n], rules).join(" | "), "") << "page " << n + 1;
        }
    }

    // Optional so that it can be built after the base class's SetUp and destroyed before its
    // TearDown.
    std::optional<PdfPrinterOnly<RuledSheetPrinter>> pdfPrinter;
    int32_t ana = 0;
    // The page count of each preview, in the order they were shown.
    QList<int> previewedPages;
};

TEST_F(StatementOpeners, TheMonthlyStatementPrintsFromTheReportMenu) {
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed";
    pdfPrinter->sheet().setOrientation(orientation::kLandscape); // as a landscape report leaves the printer
    // Filled in by the handler while the menu item is being triggered, so it is compared only
    // after trigger() returns.
    int expectedPages = 0;
    host.onModal(QStringLiteral("rlt_Manual"), [&](QDialog& shown) {
        auto& window = dynamic_cast<rlt_Manual&>(shown);
        EXPECT_EQ(window.Combo1->currentText(), kAna + QStringLiteral(" - Cargo: Caixa"));
        // Counted while the window is open, because the window itself is the source of the
        // statement.
        expectedPages = pagesOf(window);
        host.expectSaveFile(pathInProgramFolder(QStringLiteral("extrato_mes")));
        window.Command3->click();
        window.Command2_Click();
        return 0;
    });
    FrmMain main;
    ASSERT_TRUE(main.mnuExtrato->isEnabled());
    main.mnuExtrato->trigger();
    const std::vector<PdfPage> pages = readBack(QStringLiteral("extrato_mes"));
    EXPECT_EQ(int(pages.size()), expectedPages);
    expectStatementTexts(pages, QStringLiteral("01/03/09 a 31/03/09"));
    expectCellsKeepTheirText(pages, 0, kTypedHeadings);
}

TEST_F(StatementOpeners, TheAnnualStatementPreviewsFromTheReportMenu) {
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed";
    int expectedPages = 0;
    host.onModal(QStringLiteral("rlt_Manual2"), [&](QDialog& shown) {
        auto& window = dynamic_cast<rlt_Manual2&>(shown);
        // One row for each day of 2009, which is not a leap year.
        EXPECT_EQ(window.ListView1->Rows(), 365);
        expectedPages = pagesOf(window);
        window.Command1->click(); // the preview, saved and printed from it
        window.Command2_Click();
        return 0;
    });
    // Registered after the window's handler but before the trigger, which is what matters: the
    // preview opens from inside that handler.
    previewSavesAndPrints(QStringLiteral("extrato_ano"));
    FrmMain main;
    ASSERT_TRUE(main.mnuExtratoano2->isEnabled());
    main.mnuExtratoano2->trigger();
    const std::vector<PdfPage> pages = readBack(QStringLiteral("extrato_ano"));
    // A year must run over more than one page, or the checks on later pages would prove nothing.
    EXPECT_GT(expectedPages, 1);
    EXPECT_EQ(int(pages.size()), expectedPages);
    expectStatementTexts(pages, QStringLiteral("01/01/09 a 31/12/09"));
    expectCellsKeepTheirText(pages, 0, kTypedHeadings);
    EXPECT_TRUE(pages.back().text.contains(QStringLiteral("Saldo final do ano")));
    EXPECT_EQ(previewedPages, QList<int>({expectedPages}));
    expectHtmlPage(QStringLiteral("extrato_ano"));
}

TEST_F(StatementOpeners, BothMonthWindowsPreviewTheirStatementThroughTheirReportButton) {
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed";
    const auto whenShown = [&](const QString& form, const QString& file) {
        host.onModal(form, [this, file](QDialog& shown) {
            auto& window = dynamic_cast<MonthWindow&>(shown);
            EXPECT_TRUE(window.Command1->isEnabled());
            // Both windows open the same preview form, so its script is registered inside each
            // window's handler, just before the click, to tie each preview to its own file.
            previewSavesAndPrints(file);
            window.Command1->click();
            window.Command2_Click();
            return 0;
        });
    };
    whenShown(QStringLiteral("lManual"), QStringLiteral("extrato_manual"));
    whenShown(QStringLiteral("lAcalc"), QStringLiteral("extrato_batidas"));
    FrmMain main;
    // The order of the two triggers makes the typed statement job 0 and the punch statement job 1,
    // and orders previewedPages the same way.
    main.mnuManual->trigger();
    main.mnuAcacl->trigger();
    const std::vector<PdfPage> manual = readBack(QStringLiteral("extrato_manual"));
    expectStatementTexts(manual, QStringLiteral("01/03/09 a 31/03/09"));
    const std::vector<PdfPage> punches = readBack(QStringLiteral("extrato_batidas"));
    expectStatementTexts(punches, QStringLiteral("01/03/09 a 31/03/09"));
    ASSERT_FALSE(punches.empty());
    // Both statements come from the same row of HORAS; only the one opened from the punch window
    // may show the punch columns.
    EXPECT_TRUE(punches.front().text.contains(QStringLiteral("Ent. 1")));
    EXPECT_TRUE(punches.front().text.contains(QStringLiteral("18:00")));
    EXPECT_FALSE(manual.front().text.contains(QStringLiteral("Ent. 1")));
    expectCellsKeepTheirText(manual, 0, kTypedHeadings);
    expectCellsKeepTheirText(punches, 1, kPunchHeadings);
    EXPECT_EQ(previewedPages, QList<int>({int(manual.size()), int(punches.size())}));
    expectHtmlPage(QStringLiteral("extrato_manual"));
}

TEST_F(StatementOpeners, AMissingCompanyRowAbandonsTheStatementAndTheProgramGoesOn) {
    host.onModal(QStringLiteral("rlt_Manual"), [&](QDialog& shown) {
        auto& window = dynamic_cast<rlt_Manual&>(shown);
        dao::Database database = openDatabase();
        // The row goes while the window is already open and filled, so the company is found
        // missing when the statement is asked for, not when the window loads.
        database.Execute("DELETE FROM EMPRESAS");
        host.expectMessage(QStringLiteral("Problema no cadastro de empresas, verifique."));
        window.Command1->click();
        // The window is as it was: its month still loaded, another statement can be asked for.
        EXPECT_TRUE(window.Command1->isEnabled());
        // The 31 days of March are still listed.
        EXPECT_EQ(window.ListView1->Rows(), 31);
        window.Command2_Click();
        return 0;
    });
    FrmMain main;
    main.mnuExtrato->trigger();
    // The list of shown windows proves that the statement stopped before any output dialog,
    // although SetUp scripted the print dialogs.
    EXPECT_EQ(host.modalsShown(), QStringList({"rlt_Manual"})) << "neither preview nor print dialog";
    EXPECT_FALSE(host.ended());
}

} // namespace
