// "Espelho do ponto..." from the main window's menu to paper: the mirror printed to "PDF" through the
// print-options dialog with the real fonts and read back by Poppler, and saved as HTML from the same dialog.
#include "controls/button.h"
#include "core/config_file.h"
#include "core/settings_keys.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "export/report_output.h"
#include "main/FrmMain.h"
#include "platform/modal_window.h"
#include "platform/settings_store.h"
#include "platform/ui_host.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/engine/sheet_printer.h"
#include "reports/rlt_espelho.h"
#include "tests/printing/pdf_reader.h"
#include "tests/printing/print_dialogs_script.h"
#include "tests/printing/printed_cells.h"
#include "tests/reports/mirror_fixture.h"
#include "tests/support/fake_printers.h"
#include "tests/support/render_artifacts.h"
#include "tests/support/scoped_home.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>

namespace {

// Runs the mirror from the main menu down to the printer. The opener shows the real window,
// `sheet` is the active printer, and the preview call only notes its page count. Each test
// registers its dialog scripts first and then triggers mnuEspelho, because the modal windows run
// inside that call.
class MirrorPrinting : public MirrorTest {
protected:
    void SetUp() override {
        MirrorTest::SetUp();
        sheet.selectPrinter(pdfPrinterName());
        setPrinter(&sheet);
        setOpener(opener_names::rlt_espelho, [](QWidget& caller) { showModal<rlt_espelho>(&caller); });
        // The callback keeps `this`, so it must not outlive the fixture; TearDown removes it.
        report_output::setPreviewCall([this](qcPrinter& shown) { previewedPages = shown.Document().Pages(); });
    }
    void TearDown() override {
        report_output::setPreviewCall(nullptr);
        // The global printer points at the member `sheet`, so it is cleared before that member is
        // destroyed.
        setPrinter(nullptr);
        MirrorTest::TearDown();
    }

    // The mirror window prints "Todos" through the print dialog's "PDF" and the progress to its end, then closes.
    void printEveryoneToPdf() {
        // The print and progress dialogs open from within the mirror window's own script, at
        // Command3_Click, so their answers have to be in place by then.
        print_dialogs_script::printOn(host);
        print_dialogs_script::progressRunsToItsEnd(host);
        host.onModal(QStringLiteral("rlt_espelho"), [](QDialog& shown) {
            // The cast holds because the opener registered in SetUp creates exactly this type.
            auto& window = static_cast<rlt_espelho&>(shown);
            window.Combo1->setCurrentIndex(0); // "Todos"
            window.Command3_Click();
            // Closes the window, so that the menu call can return and result() is final.
            window.Command2_Click();
            return window.result();
        });
    }

    FakePrinters printers;
    RuledSheetPrinter sheet{std::make_shared<FontMetrics600>()};
    // Stays 0 unless a preview is shown.
    int32_t previewedPages = 0;
};

TEST_F(MirrorPrinting, TheMenuEntryPreviewsPrintsToPdfAndSavesAsHtml) {
    const int32_t ana = employee(QString::fromUtf8("Ana Conceição"), "Vendas");
    employee("Bruno", "Vendas");
    writeMesCorrente(QDate(2009, 3, 1));
    emptyMonth(ana, "03/2009");
    // The angle brackets are there for the HTML page, where they must come out as entities and not
    // as a tag.
    setDay(ana, "03/2009", 2, 480, 420, -60, QString::fromUtf8("Saída <cedo>"), "08:0012:0013:0016:00");
    const QString pdfFile = pathInProgramFolder("espelho.pdf");
    const QString htmlFile = pathInProgramFolder("espelho.htm");

    int printDialogs = 0;
    // The dialog appears twice, because saving as HTML returns to it. The counter picks the
    // answer: save the first time, choose the PDF entry and print the second.
    host.onModal(QStringLiteral("frmPrint"), [&](QDialog& shown) {
        auto& dialog = static_cast<frmPrint&>(shown);
        if (++printDialogs == 1) {
            dialog.cmdSave_Click(); // the HTML page, and the dialog comes back
        } else {
            dialog.cboPrinter->setCurrentIndex(dialog.cboPrinter->findText(print_dialogs_script::pdfEntry()));
            dialog.cmdPrint->click();
        }
        return dialog.result();
    });
    print_dialogs_script::progressRunsToItsEnd(host);
    host.onModal(QStringLiteral("rlt_espelho"), [](QDialog& shown) {
        auto& window = static_cast<rlt_espelho&>(shown);
        window.Combo1->setCurrentIndex(0); // "Todos"
        // The preview comes first and supplies previewedPages, the count the printed PDF is later
        // held against.
        window.Command1_Click();
        window.Command3_Click();
        window.Command2_Click();
        return window.result();
    });
    // Queued in the order the dialogs ask: the HTML file from the first round, the PDF from the
    // second.
    host.expectSaveFile(htmlFile);
    host.expectSaveFile(pdfFile);

    FrmMain main;
    ASSERT_TRUE(main.mnuEspelho->isEnabled());
    main.mnuEspelho->trigger();
    // One progress window for two outputs: it belongs to the printing, and saving as HTML opens
    // none.
    EXPECT_EQ(host.modalsShown(), QStringList({"rlt_espelho", "frmPrint", "frmPrint", "frmPrinting"}));
    ASSERT_EQ(previewedPages, 2);

    const QByteArray html = readFile(htmlFile);
    EXPECT_TRUE(html.contains(QString::fromUtf8("Ana Conceição").toUtf8()));
    EXPECT_TRUE(html.contains(QString::fromUtf8("Saída &lt;cedo&gt;").toUtf8())) << "data is escaped";
    // 2 March 2009 was a Monday.
    EXPECT_TRUE(html.contains("2 -seg"));

    const QByteArray pdf = readFile(pdfFile);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    SavePdfArtifact(pdf, QStringLiteral("timesheet_mirror"));
    const QString artifacts = qEnvironmentVariable("HORALIS_ARTIFACTS");
    // An unset variable reads as an empty string, so the copy is made only where a folder for
    // artifacts was named.
    if (!artifacts.isEmpty()) QFile::copy(htmlFile, QDir(artifacts).filePath(QStringLiteral("timesheet_mirror.htm")));
    // Placed after the HTML, preview and dialog checks, so those still count on a machine without
    // Poppler; only reading the PDF back is skipped.
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler is not installed";
    const std::optional<std::vector<PdfPage>> pages = readPdf(pdf);
    ASSERT_TRUE(pages);
    // Must hold before front() and back() are used, and it ties the paper to the preview. The cast
    // avoids comparing signed with unsigned.
    ASSERT_EQ(static_cast<int32_t>(pages->size()), previewedPages);
    for (size_t n = 0; n < pages->size(); ++n)
        SaveRenderArtifact((*pages)[n].render, QStringLiteral("timesheet_mirror_page%1").arg(n + 1));
    const PdfPage& first = pages->front();
    EXPECT_TRUE(first.text.contains("Espelho de Ponto"));
    EXPECT_TRUE(first.text.contains(QString::fromUtf8("Ana Conceição")));
    EXPECT_TRUE(first.text.contains(QString::fromUtf8("Página 1 de 2")));
    EXPECT_TRUE(first.text.contains("16:00"));
    EXPECT_TRUE(pages->back().text.contains("Bruno"));
    // Each employee starts a new page, so Bruno's name may stand only on the second.
    EXPECT_FALSE(first.text.contains("Bruno"));
    EXPECT_LT(first.size.width(), first.size.height()) << "portrait";
}

// The mirror printed to "PDF" from its window: the file dialog proposes the report's title with its month in the
// folder used last, else in Documents, else at home; the folder chosen is the next one proposed, and the PDF
// carries the title.
TEST_F(MirrorPrinting, ThePdfIsProposedUnderTheReportsTitleAndCarriesIt) {
    const int32_t ana = employee(QString::fromUtf8("Ana Conceição"), "Vendas");
    writeMesCorrente(QDate(2009, 3, 1));
    emptyMonth(ana, "03/2009");
    const QString home = tempDir.filePath("casa");
    const QString documents = home + "/Documents";
    const QString remembered = tempDir.filePath("relatorios");
    const ScopedHome scopedHome(home);
    // Only the home folder is made; the first case depends on Documents not being there yet.
    QDir().mkpath(home);

    // One registration serves all three runs of the loop, while the file to save is queued afresh
    // in each.
    printEveryoneToPdf();

    struct Case {
        const char* name;
        bool rememberedThere;
        bool documentsThere;
        QString proposedFolder;
    };
    // The order matters, because folders made for one case stay for the next: the case without
    // Documents has to run first.
    const Case cases[] = {
        {"nothing remembered, no Documents", false, false, home},
        {"nothing remembered", false, true, documents},
        {"the folder used last", true, true, remembered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run ends by remembering its chosen folder, which would otherwise be proposed in the
        // next.
        DeleteSetting(QStringLiteral("Horalis"), QStringLiteral("Lasts"), QStringLiteral("PastaArquivos"));
        if (c.rememberedThere) {
            QDir().mkpath(remembered);
            writeSetting(settings_keys::kLastsPastaArquivos, remembered);
        }
        if (c.documentsThere) QDir().mkpath(documents);
        // The count of file dialogs shown so far grows with each run, giving every run a folder of
        // its own.
        const QString chosenFolder =
            tempDir.filePath(QStringLiteral("escolhida %1").arg(host.fileDialogsShown().size()));
        QDir().mkpath(chosenFolder);
        const QString pdfFile = chosenFolder + "/espelho.pdf";
        host.expectSaveFile(pdfFile);

        FrmMain main;
        main.mnuEspelho->trigger();

        ASSERT_FALSE(host.fileDialogsShown().empty());
        // The month appears as "03-2009", since a slash would split the file name into folders.
        EXPECT_EQ(host.fileDialogsShown().back().startDir, c.proposedFolder + "/Espelho de Ponto - 03-2009.pdf");
        // What is remembered is the folder chosen in the dialog, which differs from the proposed
        // one in every case.
        EXPECT_EQ(readSetting(settings_keys::kLastsPastaArquivos), chosenFolder);
        const QByteArray pdf = readFile(pdfFile);
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        if (pdfReaderAvailable()) {
            EXPECT_EQ(pdfTitle(pdf), QStringLiteral("Espelho de Ponto"));
        }
    }
    // Reported as skipped only after the folder checks of all cases have run.
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler is not installed: the PDF's title was not read";
}

// "Espelho do ponto..." for every employee of a month in which another program wrote into Bruno's row a worked time
// the program cannot read: one box names Bruno and the month, and the PDF is printed all the same, Ana's section
// with her figures, Bruno's with that day's worked time and the month's worked total as "ilegível".
TEST_F(MirrorPrinting, AValueOfOneEmployeeThatCannotBeReadIsNamedOnceAndThePdfPrintsEveryone) {
    const int32_t ana = employee(QString::fromUtf8("Ana Conceição"), "Vendas");
    const int32_t bruno = employee("Bruno", "Vendas");
    writeMesCorrente(QDate(2009, 3, 1));
    emptyMonth(ana, "03/2009");
    setDay(ana, "03/2009", 2, 480, 420, -60, QString(), "08:0012:0013:0016:00");
    // The 999 serves as a marker: if it is still there afterwards, the row's totals were not
    // rewritten.
    emptyMonth(bruno, "03/2009", 999);
    // 3000000000 is beyond the 32-bit maximum of 2147483647, hence the LL literal. The other two
    // amounts of the day remain readable.
    setDay(bruno, "03/2009", 3, 480, 3000000000LL, 75);
    const QString pdfFile = pathInProgramFolder("espelho.pdf");
    printEveryoneToPdf();
    host.expectMessage(QStringLiteral("O Horalis não pode ler este valor de Bruno em 03/2009: as horas trabalhadas "
                                      "do dia 3 (3000000000)."));
    host.expectSaveFile(pdfFile);
    FrmMain main;
    main.mnuEspelho->trigger();

    ASSERT_EQ(host.transcript().size(), 1u) << "one box for the whole mirror";
    EXPECT_EQ(host.transcript().front().style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(stored(bruno, "03/2009", "SaldoFinal").toInt(), 999) << "a row that cannot be read is not totalled";
    // Ana's total is brought up to date all the same: one unreadable row does not hold back the
    // others.
    EXPECT_EQ(stored(ana, "03/2009", "SaldoFinal").toInt(), -60);
    const QByteArray pdf = readFile(pdfFile);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    SavePdfArtifact(pdf, QStringLiteral("timesheet_mirror_unreadable"));
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler is not installed: the PDF was not read back";
    const std::optional<std::vector<PdfPage>> pages = readPdf(pdf);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 2u);
    // simplified() turns every run of spaces and line breaks into one space, so a table row can be
    // compared as a single string.
    const QString first = pages->front().text.simplified();
    const QString second = pages->back().text.simplified();
    EXPECT_TRUE(first.contains(QString::fromUtf8("Ana Conceição"))) << first;
    // 480, 420 and -60 minutes print as 08:00, 07:00 and -01:00.
    EXPECT_TRUE(first.contains("2 -seg 08:00 12:00 13:00 16:00 08:00 07:00 -01:00")) << first;
    EXPECT_TRUE(first.contains(QString::fromUtf8("Total trabalhado: 07:00"))) << first;
    EXPECT_TRUE(first.contains(QString::fromUtf8("Saldo final do mês: -01:00"))) << first;
    EXPECT_FALSE(first.contains(QString::fromUtf8("ilegível")));
    EXPECT_TRUE(second.contains("Bruno")) << second;
    // There are no punches on this day, so the amounts follow the weekday directly; the balance of
    // 75 minutes prints as 01:15.
    EXPECT_TRUE(second.contains(QString::fromUtf8("3 -ter 08:00 ilegível 01:15"))) << second;
    EXPECT_TRUE(second.contains(QString::fromUtf8("Total trabalhado: ilegível"))) << second;
    // The final balance adds up the daily balances, not the worked times, so it can still be given
    // as 01:15.
    EXPECT_TRUE(second.contains(QString::fromUtf8("Saldo final do mês: 01:15"))) << second;
}

// The day table's headings read back whole, each apart from its neighbours, however narrow its column; no word
// of the table crosses its cell's frame.
TEST_F(MirrorPrinting, EveryHeadingReadsBackWholeAndEveryWordStaysInItsCell) {
    // Skipped at the very start, because everything this test checks is read from the PDF.
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler is not installed";
    const int32_t ana = employee(QString::fromUtf8("Ana Conceição"), "Vendas");
    writeMesCorrente(QDate(2009, 3, 1));
    emptyMonth(ana, "03/2009");
    // A remark of several words, so that more than one word has to stay within the remarks cell.
    setDay(ana, "03/2009", 2, 480, 420, -60, QString::fromUtf8("Consulta médica às 16 horas"), "08:0012:0013:0016:00");
    const QString pdfFile = pathInProgramFolder("espelho.pdf");
    print_dialogs_script::printOn(host);
    print_dialogs_script::progressRunsToItsEnd(host);
    host.onModal(QStringLiteral("rlt_espelho"), [](QDialog& shown) {
        auto& window = static_cast<rlt_espelho&>(shown);
        window.Command3_Click();
        window.Command2_Click();
        return window.result();
    });
    host.expectSaveFile(pdfFile);
    FrmMain main;
    main.mnuEspelho->trigger();

    const QByteArray pdf = readFile(pdfFile);
    SavePdfArtifact(pdf, QStringLiteral("timesheet_mirror_cells"));
    const std::optional<std::vector<PdfPage>> pages = readPdf(pdf);
    ASSERT_TRUE(pages && !pages->empty());
    ASSERT_EQ(sheet.jobs.size(), 1u);
    // Page n of the job is paired with page n of the PDF below, so the counts must agree before
    // either is indexed.
    ASSERT_EQ(sheet.jobs.front().size(), pages->size());
    const QStringList headings = {"Dia",   "Ent. 1",      "Sai 1",      "Ent. 2",       "Sai 2",      "Ent. 3",
                                  "Sai 3", "A trabalhar", "Trabalhado", "Saldo do dia", "Observações"};
    for (size_t n = 0; n < pages->size(); ++n) {
        SaveRenderArtifact((*pages)[n].render, QStringLiteral("timesheet_mirror_cells_page%1").arg(n + 1));
        const RuledSheetPrinter::PageRules& rules = sheet.jobs.front()[n];
        // The helper returns the headings it could not find; comparing the joined list with an
        // empty text makes a failure print their names.
        EXPECT_EQ(headingsNotReadBack((*pages)[n], rules, headings).join(" | "), "") << "page " << n + 1;
        EXPECT_EQ(wordsOutsideTheirCells((*pages)[n], rules).join(" | "), "") << "page " << n + 1;
    }
    // The cell check looks only at words that were printed, so a remark missing altogether would
    // pass it unnoticed.
    EXPECT_TRUE(pages->front().text.contains(QString::fromUtf8("Consulta")));
}

} // namespace
