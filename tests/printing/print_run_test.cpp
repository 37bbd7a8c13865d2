// Printing a document: PrintDoc's settling of the pages, the progress dialog's run in its order of copies, its
// cancel, the run without it, the print-options dialog around it and ChoosePrinter.
#include "controls/button.h"
#include "controls/check_buttons.h"
#include "controls/text_box.h"
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "platform/vb_error.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/engine/sheet_printer.h"
#include "tests/document/document_test.h"
#include "tests/printing/pdf_reader.h"
#include "tests/support/fake_printers.h"
#include "tests/support/private_temp_folder.h"
#include "tests/support/render_artifacts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTest>
#include <functional>
#include <numeric>

namespace {

// The number and the text thrown with it come back in the message box that the failing-page test
// expects.
constexpr int kPrinterError = 482;

// The program's printer, keeping the job's steps and every text drawn, in order; it can be made to fail on the
// blank that begins each sheet.
class RecordingSheet : public SheetPrinter {
public:
    using SheetPrinter::SheetPrinter;

    // The step is noted before the base class acts, so the list keeps the order of the calls even
    // when the base call throws. EndDoc and KillDoc do the same.
    void NewPage() override {
        events << QStringLiteral("NewPage");
        SheetPrinter::NewPage();
    }
    bool EndDoc() override {
        events << QStringLiteral("EndDoc");
        return SheetPrinter::EndDoc();
    }
    void KillDoc() override {
        events << QStringLiteral("KillDoc");
        SheetPrinter::KillDoc();
    }

    // Grows over the whole test: a test that prints several jobs clears it between them, or the
    // sheets of one job would be counted with the next.
    QStringList events;
    int failAtBlank = 0; // the blank that fails, counted from 1; 0: none
    // Counts on across jobs, the failing blank included. A test that wants the same failure in a
    // second job sets it back to 0.
    int blanks = 0;
    std::function<void()> onBlank; // at the blank that begins each page

protected:
    // A lone space marks the start of a sheet. The failure is thrown before the text is noted or
    // drawn, so a failed sheet leaves no blank in the events, and onBlank does not run for it.
    void drawText(float x, float y, const QString& text) override {
        if (text == QStringLiteral(" ")) {
            if (++blanks == failAtBlank) throw VbError(kPrinterError, QStringLiteral("Printer error"));
            if (onBlank) onBlank();
        }
        events << text;
        SheetPrinter::drawText(x, y, text);
    }
};

// A printer object over three printers ("Escritório", the default, "Etiquetas" and "PDF"), whose document has
// pages that name themselves: page n begins with the word "Folhan" and has ten lines.
class PrintRunTest : public DocumentTest {
protected:
    // Declared first, so the temporary folder outlives every job the test leaves to its tear-down.
    PrivateTempFolder privateTemp;

    // The order matters: the temporary jobs already there are listed before the test can add its
    // own, and the sheet becomes the program's printer before the qcPrinter that works with it is
    // made.
    void SetUp() override {
        DocumentTest::SetUp();
        leftovers = temporaryJobs();
        printers.catalog =
            FakePrinterCatalog({QString::fromUtf8("Escritório"), QStringLiteral("Etiquetas"), pdfPrinterName()},
                               QString::fromUtf8("Escritório"));
        sheet = std::make_unique<RecordingSheet>(std::make_shared<FixedMetrics>());
        setPrinter(sheet.get());
        object = std::make_unique<qcPrinter>();
    }
    // Undone in reverse: the printer object goes while its sheet still exists, and the program
    // lets go of the sheet before it is destroyed, so no pointer to it is left dangling. The
    // folder is compared after that, when a job's temporary file has no owner left to remove it.
    void TearDown() override {
        object.reset();
        setPrinter(nullptr);
        sheet.reset();
        EXPECT_EQ(temporaryJobs(), leftovers) << "no temporary job is left behind";
        EXPECT_FALSE(pageValues().Printing);
        DocumentTest::TearDown();
    }

    // Hidden files are listed too, so a job whose name or attributes hide it still counts as left
    // behind.
    static QStringList temporaryJobs() {
        return QDir::temp().entryList({QStringLiteral("horalis-impressao-*")}, QDir::Files | QDir::Hidden);
    }

    // Each page is one block of ten lines, "Folha1" and nine times "x" for the first. The name
    // stands on a line of its own, which lets sheetsPrinted find it as a whole text.
    void addPages(int pages) {
        for (int page = 1; page <= pages; ++page) {
            QStringList lines{QStringLiteral("Folha%1").arg(page)};
            for (int line = 1; line < 10; ++line)
                lines << QStringLiteral("x");
            object->Document().AddFormatBlock(lines.join(QStringLiteral("\r\n")));
            // The break is set on the block just added, and the last block gets none, so three
            // blocks make three pages.
            if (page < pages) object->Document().DocumentItems().RecentFormatBlock()->setNewPage(2);
        }
        // A failed ASSERT leaves this function, not the test that called it; the test goes on with
        // the wrong number of pages and is reported as failed.
        ASSERT_EQ(object->Document().Pages(), pages);
    }

    // The options dialog answered with Save the first time and Cancel after; the count of its showings.
    const int& saveThenCancel() {
        // Save is answered by calling the handler directly and Cancel by a click. The dialog is
        // expected to come back after a save, so the second answer is what ends the loop of
        // showings.
        host.onModal(QStringLiteral("frmPrint"), [this](QDialog& shown) {
            auto& dialog = static_cast<frmPrint&>(shown);
            if (++optionShowings == 1)
                dialog.cmdSave_Click();
            else
                dialog.cmdCancel->click();
            return dialog.result();
        });
        // Returned by reference: the caller takes it before printing and reads the final count
        // afterwards.
        return optionShowings;
    }

    // The progress dialog run as its window events would run it: activated, then tick after tick until it hides.
    // Each tick's pages (counted by the blanks that begin them) and, when another tick follows, its delay.
    void runProgressDialogs() {
        // Installs the answer for later showings of the dialog, so one call serves a test that
        // prints several times. No real timer is waited for: the loop calls the handler itself for
        // as long as the timer is left active.
        host.onModal(QStringLiteral("frmPrinting"), [this](QDialog& shown) {
            auto& dialog = static_cast<frmPrinting&>(shown);
            // Lets the hooks for yields and blanks reach the open dialog. It is set back to null
            // before the dialog is gone, and the hooks test it first.
            progress = &dialog;
            if (layOutOnActivation) pageValues().LayoutDirty = true; // as if the document changed meanwhile
            dialog.Form_Activate();
            // Cleared after activation, so the list holds the ticks of the latest run alone.
            ticks.clear();
            while (dialog.tmrPrint.isActive()) {
                // The difference of the blank counter before and after the handler is the number
                // of pages this tick began.
                const int blanksBefore = sheet->blanks;
                dialog.tmrPrint_Timer();
                ticks.push_back(
                    {sheet->blanks - blanksBefore, dialog.tmrPrint.isActive() ? dialog.tmrPrint.interval() : -1});
            }
            // Copied out here because the dialog may no longer exist when PrintDoc returns to the
            // test.
            aborted = dialog.aborted();
            progress = nullptr;
            return dialog.result();
        });
    }

    // Arguments for a run that goes straight to printing. The printer number, the page list, the
    // odd-or-even choice and the progress dialog keep their defaults unless the test changes them.
    static PrintDocArgs withoutOptions(int16_t start, int16_t end, int16_t copies = 1, bool collate = true) {
        PrintDocArgs args;
        args.StartPage = start;
        args.EndPage = end;
        args.Copies = copies;
        args.Collate = collate;
        args.ShowPrintOptions = false;
        return args;
    }

    // The page each sheet of the job printed, read from the words drawn between new sheets.
    std::vector<int> sheetsPrinted() const {
        // Each NewPage opens a sheet with a 0, which the page name drawn on it then replaces.
        // "Folha2", "NewPage", "Folha3" goes from {2} to {2, 0} to {2, 3}. A 0 left in the result
        // is a sheet on which no page name was drawn.
        std::vector<int> sheets;
        bool begun = false;
        static const QRegularExpression name(QStringLiteral("^Folha(\\d+)$"));
        for (const QString& event : sheet->events) {
            if (event == QStringLiteral("NewPage")) {
                sheets.push_back(0);
                continue;
            }
            const QRegularExpressionMatch match = name.match(event);
            if (!match.hasMatch()) continue;
            // The first sheet of a job comes without a NewPage, so the first name opens it. If a
            // NewPage came before any name, the sheet is there already and none is added.
            if (!begun && sheets.empty()) sheets.push_back(0);
            begun = true;
            sheets.back() = match.captured(1).toInt();
        }
        return sheets;
    }
    // The pages of a printed PDF, by the word that names each.
    static std::vector<int> pagesReadBack(const QByteArray& pdf) {
        // A file that cannot be read gives an empty list, and a page without a name gives 0, since
        // an empty capture converts to 0. The pattern is not anchored, unlike the one in
        // sheetsPrinted, because it searches the text of a whole page.
        std::vector<int> pages;
        static const QRegularExpression name(QStringLiteral("Folha(\\d+)"));
        for (const PdfPage& page : readPdf(pdf).value_or(std::vector<PdfPage>()))
            pages.push_back(name.match(page.text).captured(1).toInt());
        return pages;
    }

    // Declared before the sheet and the printer object, so it is destroyed after them.
    FakePrinters printers;
    std::unique_ptr<RecordingSheet> sheet;
    std::unique_ptr<qcPrinter> object;
    // Not owned, and null whenever no progress dialog is open.
    frmPrinting* progress = nullptr;
    struct Tick {
        int pages;
        int nextTickIn; // ms; -1: no tick follows
        // Lets whole lists of ticks be compared with EXPECT_EQ; PrintTo below makes a mismatch
        // readable in the test's output.
        bool operator==(const Tick&) const = default;
        friend void PrintTo(const Tick& tick, std::ostream* out) {
            *out << tick.pages << " pages, next tick in " << tick.nextTickIn;
        }
    };
    std::vector<Tick> ticks;
    // What the last progress dialog said of itself as it ended. A run without the dialog leaves
    // the earlier value standing.
    bool aborted = false;
    int optionShowings = 0;
    // Makes runProgressDialogs mark the layout as out of date just before activation, so that the
    // dialog has to lay the document out itself.
    bool layOutOnActivation = false;
    // The temporary jobs found before the test began; TearDown compares with this list instead of
    // an empty one, so files of other runs do not fail the test.
    QStringList leftovers;
};

// What PrintDoc is asked for and the pages it should print. An empty list means that the choice
// leaves no page and no job may begin.
struct SettleCase {
    int16_t start, end, copies;
    int32_t duplexInfo;
    std::vector<int> sheets;
};

TEST_F(PrintRunTest, PrintDocKeepsThePagesWithinTheDocumentWithAndWithoutTheProgressDialog) {
    addPages(5);
    runProgressDialogs();
    // Pages 9 to 3 of 5 settle to page 5 alone, and 0 copies to one. From 1 to 5, duplex 1 leaves
    // the odd pages and 2 the even ones. Page 2 alone with duplex 1 leaves nothing.
    const SettleCase cases[] = {
        {0, 0, 1, 0, {1, 2, 3, 4, 5}}, {9, 3, 1, 0, {5}}, {2, 4, 0, 0, {2, 3, 4}}, {1, 5, 1, 1, {1, 3, 5}},
        {1, 5, 1, 2, {2, 4}},          {2, 2, 1, 1, {}},  {2, 3, 1, 7, {2, 3}}, // any other value: every page
    };
    for (const bool withProgress : {true, false}) {
        for (const SettleCase& c : cases) {
            sheet->events.clear();
            // The host's list grows over the whole test, so the check for a dialog that must not
            // appear compares with the count before this case.
            const qsizetype dialogsBefore = host.modalsShown().size();
            PrintDocArgs args = withoutOptions(c.start, c.end, c.copies);
            args.DuplexInfo = c.duplexInfo;
            args.ShowPrintProgress = withProgress;
            object->PrintDoc(args);
            const std::string label = std::to_string(c.start) + "-" + std::to_string(c.end) + " duplex " +
                                      std::to_string(c.duplexInfo) + (withProgress ? " with" : " without");
            EXPECT_EQ(sheetsPrinted(), c.sheets) << label;
            // PrintDoc writes the settled values back into the caller's arguments: 0 copies come
            // back as 1, even where nothing is printed.
            EXPECT_EQ(args.Copies, std::max<int16_t>(c.copies, 1)) << label;
            if (c.sheets.empty()) {
                EXPECT_TRUE(sheet->events.isEmpty()) << label;
                EXPECT_EQ(host.modalsShown().size(), dialogsBefore) << "no progress dialog, " << label;
                continue;
            }
            EXPECT_EQ(sheet->events.back(), "EndDoc") << label;
            // A value other than 1 or 2 comes back as 0.
            EXPECT_EQ(args.DuplexInfo, c.duplexInfo == 7 ? 0 : c.duplexInfo) << label;
        }
    }
    // Seven cases, one of them without a page, give six jobs with the progress dialog and six
    // without.
    EXPECT_EQ(printers.queue.jobs.size(), 2 * 6u);
    EXPECT_EQ(printers.queue.jobs[0].printer, QString::fromUtf8("Escritório"));
    // The document has no title and the arguments no caption, so the job falls back on the
    // program's name.
    EXPECT_EQ(printers.queue.jobs[0].title, "Horalis");
}

TEST_F(PrintRunTest, CollatedCopiesComeInSetsAndUncollatedPageByPageInTheFile) {
    addPages(3);
    runProgressDialogs();
    const std::pair<bool, std::vector<int>> cases[] = {{true, {1, 2, 3, 1, 2, 3}}, {false, {1, 1, 2, 2, 3, 3}}};
    for (const auto& [collate, order] : cases) {
        sheet->events.clear();
        // The name is given without an extension, because the test also checks that one is added.
        const QString file = pathInProgramFolder(collate ? "agrupadas" : "separadas");
        host.expectSaveFile(file);
        PrintDocArgs args = withoutOptions(1, 3, 2, collate);
        // The number counts from 0 in the order of the catalog made in SetUp.
        args.PrinterNumber = 2; // "PDF"
        object->PrintDoc(args);
        // The order is checked twice: here as it was drawn, and below as it stands in the finished
        // file when that can be read.
        EXPECT_EQ(sheetsPrinted(), order) << collate;
        EXPECT_EQ(host.fileDialogsShown().back().title, "Imprimir em PDF");
        EXPECT_EQ(host.fileDialogsShown().back().filter, "Arquivo PDF (*.pdf)");
        const QByteArray pdf = readFile(file + ".pdf");
        EXPECT_TRUE(pdf.startsWith("%PDF")) << "\".pdf\" is added to the name";
        if (!pdfReaderAvailable()) continue;
        EXPECT_EQ(pagesReadBack(pdf), order) << collate;
    }
    // A PDF goes to the chosen file and never reaches the print queue.
    EXPECT_TRUE(printers.queue.jobs.empty());
    // Skipped at the end, not at the start, so the checks that need no PDF reader are made in
    // either case.
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed: the files were not read back";
}

// Reports that share a title tell their files apart: "PDF" proposes the document's file title, while the job keeps
// the report's title.
TEST_F(PrintRunTest, PdfProposesTheDocumentsFileTitleAndTheJobKeepsItsTitle) {
    addPages(1);
    // The proposed name comes from the file title, then the title, then the caption, then the
    // program's name, whichever is first not empty. The slash of "03/2024" would separate folders
    // in a path, so it becomes a hyphen.
    const struct {
        QString title;
        QString fileTitle;
        QString caption;
        QString proposed;
    } cases[] = {
        {"Extrato de Horas", "Extrato de Horas - Bruno Costa - 03/2024", "",
         "Extrato de Horas - Bruno Costa - 03-2024.pdf"},
        {"Saldo de Horas", "", "", "Saldo de Horas.pdf"},
        {"", "", "Legenda", "Legenda.pdf"},
        {"", "", "", "Horalis.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        object->Document().setTitle(c.title);
        object->Document().setFileTitle(c.fileTitle);
        // The user closes the file dialog without a name. The proposal can still be read from the
        // host afterwards, and no file is written.
        host.expectSaveFile(std::nullopt);
        PrintDocArgs args = withoutOptions(1, 1);
        args.ShowPrintProgress = false;
        args.PrinterNumber = 2; // "PDF"
        args.fCaption = c.caption;
        object->PrintDoc(args);
        // startDir holds folder and proposed name together, so the name is cut off before it is
        // compared.
        EXPECT_EQ(QFileInfo(host.fileDialogsShown().back().startDir).fileName(), c.proposed);
    }
    EXPECT_TRUE(printers.queue.jobs.empty()) << "a cancelled file prints nothing";
    // The same two titles on a paper printer: the file title plays no part there, and the job in
    // the queue carries the title.
    object->Document().setTitle(QStringLiteral("Extrato de Horas"));
    object->Document().setFileTitle(QStringLiteral("Extrato de Horas - Bruno Costa - 03/2024"));
    PrintDocArgs args = withoutOptions(1, 1);
    args.ShowPrintProgress = false;
    args.PrinterNumber = 0; // "Escritório"
    object->PrintDoc(args);
    ASSERT_EQ(printers.queue.jobs.size(), 1u);
    EXPECT_EQ(printers.queue.jobs[0].title, "Extrato de Horas");
}

TEST_F(PrintRunTest, APageListIsPrintedInItsOrderInsteadOfOddOrEvenPages) {
    addPages(6);
    runProgressDialogs();
    for (const bool withProgress : {true, false}) {
        sheet->events.clear();
        // The list wins over the other choices: page 5 is printed though the range ends at 3, and
        // the even page 2 is printed though duplex 1 asks for odd pages. Copies and collation
        // still hold, so each page comes twice in a row.
        PrintDocArgs args = withoutOptions(1, 3, 2, false);
        args.CustomPageRange = QStringLiteral("1-3,5");
        args.DuplexInfo = 1;
        args.ShowPrintProgress = withProgress;
        object->PrintDoc(args);
        EXPECT_EQ(sheetsPrinted(), (std::vector<int>{1, 1, 2, 2, 3, 3, 5, 5})) << withProgress;
        // The odd-or-even choice is put back to 0 in the caller's arguments when a list is used,
        // while the list comes back as it was typed.
        EXPECT_EQ(args.DuplexInfo, 0);
        EXPECT_EQ(args.CustomPageRange, "1-3,5");
    }
    sheet->events.clear();
    PrintDocArgs invalid = withoutOptions(1, 4);
    // A part that runs backwards names no page. The list is then emptied and the range with its
    // even pages counts again: 1 to 4 gives 2 and 4.
    invalid.CustomPageRange = QStringLiteral("3-1");
    invalid.DuplexInfo = 2;
    object->PrintDoc(invalid);
    EXPECT_TRUE(invalid.CustomPageRange.isEmpty());
    EXPECT_EQ(invalid.DuplexInfo, 2);
    EXPECT_EQ(sheetsPrinted(), (std::vector<int>{2, 4}));
}

TEST_F(PrintRunTest, OnePageIsOneSheetWithoutANewPage) {
    addPages(1);
    runProgressDialogs();
    PrintDocArgs args = withoutOptions(0, 0);
    object->PrintDoc(args);
    // NewPage stands between sheets, not before the first, so a single page must come without it;
    // otherwise an empty sheet would be added.
    EXPECT_FALSE(sheet->events.contains("NewPage"));
    EXPECT_EQ(sheet->events.count("EndDoc"), 1);
    ASSERT_EQ(printers.queue.jobs.size(), 1u);
    // The file's pages are counted when a count can be had; without one the events above have to
    // do.
    if (const std::optional<int> pages = pdfPageCount(printers.queue.jobs[0].pdf)) {
        EXPECT_EQ(*pages, 1);
    }
}

// One page a tick, the next tick due at once, however quick or slow the pages: the window's events run between any
// two pages, and the printer never waits on the timer.
TEST_F(PrintRunTest, EachTickPrintsOnePageAndTheNextIsDueAtOnce) {
    addPages(5);
    runProgressDialogs();
    // Five ticks of one page. The first four ask for the next tick after 0 ms, and the last leaves
    // the timer off, which is recorded as -1.
    const std::vector<Tick> onePageATick = {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, -1}};
    for (const int msPerPage : {0, 30, 250}) {
        sheet->events.clear();
        // The time a page takes is simulated by moving the test's clock on as the page begins, so
        // the slow cases do not slow the test. The value is captured as a copy because the hook
        // stays on the sheet after this turn of the loop.
        sheet->onBlank = [this, ms = msPerPage] { fakeClock.advance(ms); };
        PrintDocArgs args = withoutOptions(0, 0);
        object->PrintDoc(args);
        EXPECT_EQ(ticks, onePageATick) << msPerPage << " ms a page";
        EXPECT_EQ(sheetsPrinted(), (std::vector<int>{1, 2, 3, 4, 5})) << msPerPage << " ms a page";
        EXPECT_EQ(sheet->events.back(), "EndDoc");
    }
}

// Cancel pressed with the button or Esc while a page is drawn, the last page too: the page loop returns at its next
// yield, nothing more is drawn, and the job is abandoned once, in the tick of that page.
TEST_F(PrintRunTest, CancelInsideAPageStopsAtTheNextYieldAndAbandonsTheJobOnce) {
    addPages(3);
    runProgressDialogs();
    enum class Press { Button, Escape };
    for (const Press press : {Press::Button, Press::Escape}) {
        for (const int page : {1, 2, 3}) {
            const std::string label =
                (press == Press::Button ? "Cancelar, page " : "Esc, page ") + std::to_string(page);
            sheet->events.clear();
            const QString pageName = QStringLiteral("Folha%1").arg(page);
            // Stays at -1 until the cancel, which makes the hook press once and tells the test
            // whether it pressed at all.
            qsizetype cancelledAt = -1;
            host.onProcessEvents([&] {
                // Once the page has begun drawing: the user cancels.
                if (!progress || cancelledAt >= 0 || !sheet->events.contains(pageName)) return;
                // Taken before the press, so whatever the press itself causes is part of the tail
                // checked below.
                cancelledAt = sheet->events.size();
                if (press == Press::Button)
                    progress->cmdClose->click();
                else
                    QTest::keyClick(progress->cmdClose, Qt::Key_Escape);
            });
            PrintDocArgs args = withoutOptions(0, 0);
            object->PrintDoc(args);
            ASSERT_GE(cancelledAt, 0) << label;
            // The tail of the events from the moment of the cancel: one KillDoc and nothing else,
            // neither text nor NewPage.
            EXPECT_EQ(sheet->events.mid(cancelledAt), QStringList{"KillDoc"})
                << "nothing drawn after the cancel, " << label;
            EXPECT_EQ(sheet->events.count(QStringLiteral("KillDoc")), 1) << label;
            EXPECT_FALSE(sheet->events.contains(QStringLiteral("EndDoc"))) << label;
            // The cancelled page counts as printed here, because its name was drawn before the
            // cancel. Cancelling on page 2 therefore gives {1, 2}.
            std::vector<int> printed(page);
            std::iota(printed.begin(), printed.end(), 1);
            EXPECT_EQ(sheetsPrinted(), printed) << label;
            // Cancelling on page 3 gives {1, 0}, {1, 0}, {1, -1}: the last tick began its page and
            // left the timer off.
            std::vector<Tick> expected(page, Tick{1, 0});
            expected.back().nextTickIn = -1;
            EXPECT_EQ(ticks, expected) << "the cancel ends the tick of its page, " << label;
            EXPECT_TRUE(aborted) << label;
            EXPECT_TRUE(printers.queue.jobs.empty()) << label;
            EXPECT_FALSE(pageValues().Printing) << label;
        }
    }
}

// The timer's handler run again from every yield of a tick, as a stray timer event would be, and once more after
// the run has ended: no page starts inside another, none is printed twice, and the job is ended once.
TEST_F(PrintRunTest, ATickThatComesWhileAPageIsUnderWayOrAfterTheRunPrintsNothing) {
    addPages(4);
    // True while the test's own call of the timer handler runs, so yields from outside a tick are
    // left alone.
    bool insideTick = false;
    int strayTicks = 0;
    host.onProcessEvents([&] {
        if (!insideTick) return;
        // The handler called below could yield in turn and come back here. With the flag down for
        // this scope that inner yield returns at once, and the flag is up again afterwards for the
        // next yield of the same tick.
        const QScopedValueRollback oneLevel(insideTick, false);
        ++strayTicks;
        const QStringList before = sheet->events;
        progress->tmrPrint_Timer();
        // Activation is repeated as well, since a window can be activated again while it prints;
        // it must not start the run afresh.
        progress->Form_Activate();
        EXPECT_EQ(sheet->events, before) << "a page begun inside another";
        EXPECT_FALSE(progress->tmrPrint.isActive()) << "the timer is off while a tick runs";
    });
    bool lateTickPrinted = true;
    // Written out here instead of using runProgressDialogs, because the flag has to be raised
    // around each tick and one more tick is needed after the end.
    host.onModal(QStringLiteral("frmPrinting"), [&](QDialog& shown) {
        auto& dialog = static_cast<frmPrinting&>(shown);
        progress = &dialog;
        dialog.Form_Activate();
        while (dialog.tmrPrint.isActive()) {
            insideTick = true;
            dialog.tmrPrint_Timer();
            insideTick = false;
        }
        // The events as they stand when the job has ended; the late tick must leave them as they
        // are, without a second EndDoc.
        const QStringList ended = sheet->events;
        dialog.tmrPrint_Timer();
        lateTickPrinted = sheet->events != ended;
        progress = nullptr;
        return dialog.result();
    });
    // Four pages twice, uncollated, make eight sheets and so eight ticks. With at least one yield
    // a tick, the stray calls number eight or more.
    PrintDocArgs args = withoutOptions(1, 4, 2, false);
    object->PrintDoc(args);
    EXPECT_GE(strayTicks, 8) << "every page's tick yields";
    EXPECT_FALSE(lateTickPrinted);
    EXPECT_EQ(sheetsPrinted(), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(sheet->events.count(QStringLiteral("Folha%1").arg(page)), 2) << page;
    EXPECT_EQ(sheet->events.count(QStringLiteral("EndDoc")), 1);
    EXPECT_EQ(sheet->events.back(), "EndDoc");
    EXPECT_FALSE(sheet->events.contains(QStringLiteral("KillDoc")));
    EXPECT_EQ(printers.queue.jobs.size(), 1u);
}

TEST_F(PrintRunTest, CancelWhileTheDocumentIsLaidOutPrintsNothingAndTheCloseButtonCancelsToo) {
    addPages(3);
    runProgressDialogs();
    // The dialog's first yield comes before the layout: the second is the layout's own.
    int yields = 0;
    host.onProcessEvents([&] {
        if (progress && ++yields == 2) progress->reject(); // Esc, or the window's close button
    });
    // Without this the layout from addPages would still hold, and there would be no layout to
    // cancel.
    layOutOnActivation = true;
    PrintDocArgs args = withoutOptions(0, 0);
    object->PrintDoc(args);
    // The cancel does not break off the layout; it is acted on once the layout is through, before
    // the first page.
    EXPECT_GT(yields, 2) << "the layout went on yielding after the cancel";
    EXPECT_TRUE(aborted);
    EXPECT_EQ(sheet->events, QStringList{"KillDoc"}) << "not one page";
    // The abandoned job must be closed on the sheet too, or the next run could not begin one of
    // its own.
    EXPECT_FALSE(sheet->jobOpen());
    EXPECT_TRUE(printers.queue.jobs.empty());

    // The next run starts afresh.
    host.onProcessEvents(nullptr);
    layOutOnActivation = false;
    sheet->events.clear();
    // The same arguments are used again: the cancelled run has left nothing in them that would
    // stop or shorten this one.
    object->PrintDoc(args);
    EXPECT_EQ(sheetsPrinted(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(printers.queue.jobs.size(), 1u);
}

TEST_F(PrintRunTest, TheProgressDialogSettlesWhatItIsHandedItself) {
    addPages(3);
    {
        // The dialog is used directly, without PrintDoc, which would have turned this range down
        // before opening it. The block ends the first dialog's life before the second is made.
        frmPrinting oddPages;
        oddPages.setPrintObject(object.get());
        // In order: first page, last page, copies, collated, odd or even pages, and the page list.
        oddPages.PrintInformation(2, 2, 1, true, 1, QString());
        oddPages.Form_Activate();
        EXPECT_TRUE(oddPages.aborted()) << "no odd page from 2 to 2";
        EXPECT_FALSE(oddPages.tmrPrint.isActive());
        // The run is abandoned already in the activation: KillDoc comes though no page was drawn,
        // and the timer is never started.
        EXPECT_EQ(sheet->events, QStringList{"KillDoc"});
    }
    sheet->events.clear();
    frmPrinting noCopies;
    noCopies.setPrintObject(object.get());
    // Pages 0 to 9 of 3 settle to 1 to 3, and 0 copies to one, as the label "/ 1" then shows.
    noCopies.PrintInformation(0, 9, 0, false, 0, QString());
    noCopies.Form_Activate();
    EXPECT_EQ(noCopies.lblCopyTotal->text(), "/ 1");
    while (noCopies.tmrPrint.isActive())
        noCopies.tmrPrint_Timer();
    EXPECT_EQ(sheetsPrinted(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sheet->events.back(), "EndDoc");
    // A run that reaches its end closes the dialog as accepted, with no press of a button.
    EXPECT_EQ(noCopies.result(), QDialog::Accepted);
}

TEST_F(PrintRunTest, TheCountersShowTheCopyAndPageUnderWay) {
    addPages(5);
    runProgressDialogs();
    std::vector<std::pair<QString, QString>> shown;
    host.onProcessEvents([&] {
        // Yields before the counters are shown are passed over, as the labels do not yet hold a
        // copy and a page.
        if (!progress || progress->lblCopy->isHidden()) return;
        EXPECT_EQ(progress->lblCopyTotal->text(), "/ 2");
        // The total is the number of the highest page, not the count of pages: 2 to 3 shows "/ 3"
        // though a copy has two pages.
        EXPECT_EQ(progress->lblPageTotal->text(), "/ 3");
        EXPECT_FALSE(progress->lblPageTotal->isHidden());
        EXPECT_EQ(progress->lblPrinting->text(), "Imprimindo documento ...");
        const std::pair<QString, QString> now{progress->lblCopy->text(), progress->lblPage->text()};
        // A page yields more than once, so a pair is kept only when it differs from the one
        // before.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    });
    // What the counters show as each page begins, one entry a page.
    std::vector<std::pair<QString, QString>> atEachPage;
    sheet->onBlank = [&] {
        if (!progress) return;
        atEachPage.emplace_back(progress->lblCopy->text(), progress->lblPage->text());
        // The third blank is page 2 of the second copy, a moment at which both counters have moved
        // on.
        if (atEachPage.size() == 3) SaveRenderArtifact(progress->grab().toImage(), QStringLiteral("frmPrinting_copy2"));
    };
    PrintDocArgs args = withoutOptions(2, 3, 2);
    object->PrintDoc(args);
    // Two collated copies of pages 2 and 3. Both lists must match: the counters are already right
    // when a page begins, and no yield shows a half-changed pair such as the new copy with the old
    // page.
    const std::vector<std::pair<QString, QString>> expected = {{"1", "2"}, {"1", "3"}, {"2", "2"}, {"2", "3"}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(atEachPage, expected);
}

TEST_F(PrintRunTest, AFailingPageShowsItsBoxAndAbandonsTheJob) {
    addPages(3);
    runProgressDialogs();
    // Page 1 is drawn and page 2 fails as it begins, so the job is already under way when it has
    // to be abandoned.
    sheet->failAtBlank = 2;
    host.expectMessage(
        QStringLiteral("Error 482 (Printer error) in procedure tmrPrint_Timer of Formulário frmPrinting"));
    PrintDocArgs args = withoutOptions(0, 0);
    object->PrintDoc(args);
    EXPECT_TRUE(aborted) << "the dialog does not wait open";
    EXPECT_EQ(sheet->events.count("KillDoc"), 1);
    EXPECT_FALSE(sheet->events.contains("EndDoc"));
    EXPECT_TRUE(printers.queue.jobs.empty());

    // Without the dialog the failure is the printer object's report, and the job is abandoned all the same.
    sheet->events.clear();
    // The first run left the counter at 2. Without the reset the next blank would be the third,
    // and the failure set for the second would not come again.
    sheet->blanks = 0;
    host.expectMessage(QStringLiteral("Local : PrintDoc"));
    args.ShowPrintProgress = false;
    object->PrintDoc(args);
    // The box differs with the path: the dialog's timer handler reports its own failure, while
    // without the dialog the error reaches PrintDoc, which shows it under this title.
    EXPECT_EQ(host.transcript().back().title, "Erro - Ajude-nos a resolver.");
    EXPECT_EQ(sheet->events.count("KillDoc"), 1);
    EXPECT_FALSE(sheet->events.contains("EndDoc"));
    EXPECT_TRUE(printers.queue.jobs.empty());
}

TEST_F(PrintRunTest, CancellingThePdfFilePrintsNothing) {
    addPages(2);
    runProgressDialogs();
    // No name is chosen. PrintDoc has to give up before it opens the progress dialog or touches
    // the sheet.
    host.expectSaveFile(std::nullopt);
    PrintDocArgs args = withoutOptions(0, 0);
    args.PrinterNumber = 2;
    object->PrintDoc(args);
    EXPECT_TRUE(host.modalsShown().isEmpty());
    EXPECT_TRUE(sheet->events.isEmpty());
    EXPECT_EQ(sheet->deviceName(), pdfPrinterName()) << "the printer was chosen before the file";
}

TEST_F(PrintRunTest, TheOptionsDialogChoosesPrinterPagesAndCopies) {
    addPages(4);
    runProgressDialogs();
    // The checks inside run as the dialog opens, before an answer is given: the caption is its
    // title, and "0 / 4" shows no current page, as the run was not started from a preview.
    host.onModal(QStringLiteral("frmPrint"), [](QDialog& shown) {
        auto& dialog = static_cast<frmPrint&>(shown);
        EXPECT_EQ(dialog.windowTitle(), "Saldos");
        EXPECT_EQ(dialog.lblPages->text(), "0 / 4");
        dialog.cboPrinter->setCurrentIndex(dialog.cboPrinter->findText(QStringLiteral("Etiquetas")));
        dialog.txtCustom->setText(QStringLiteral("2-3"));
        dialog.txtCopies->setText(QStringLiteral("2"));
        dialog.chkCollate->setValue(0);
        dialog.cmdPrint->click();
        return dialog.result();
    });
    // The defaults are kept here, so the options dialog is shown.
    PrintDocArgs args;
    args.fCaption = QStringLiteral("Saldos");
    object->PrintDoc(args);
    // Pages 2 and 3 twice with collation off: each page repeats before the next one comes.
    EXPECT_EQ(sheetsPrinted(), (std::vector<int>{2, 2, 3, 3}));
    // The choices come back both in the printer object and in the caller's arguments. "Etiquetas"
    // is number 1 of the catalog.
    EXPECT_EQ(object->PrinterNumber(), 1);
    EXPECT_EQ(args.PrinterNumber, 1);
    EXPECT_EQ(args.Copies, 2);
    EXPECT_FALSE(args.Collate);
    EXPECT_EQ(args.CustomPageRange, "2-3");
    ASSERT_EQ(printers.queue.jobs.size(), 1u);
    EXPECT_EQ(printers.queue.jobs[0].printer, "Etiquetas");
    EXPECT_EQ(printers.queue.jobs[0].title, "Saldos");
}

// Print in the preview window: the options dialog over the page shown, then the chosen pages printed; a cancelled
// dialog prints nothing and leaves the page count.
TEST_F(PrintRunTest, ThePreviewsPrintButtonPrintsThePagesChosenInTheOptionsDialog) {
    addPages(4);
    runProgressDialogs();
    // Tells the one answer installed for the options dialog which of its two showings it is in;
    // the preview's script flips it between the two presses.
    bool cancel = true;
    host.onModal(QStringLiteral("frmPrint"), [&cancel](QDialog& shown) {
        auto& dialog = static_cast<frmPrint&>(shown);
        // The preview opened on page 1 and went one page on, so the options dialog is handed page
        // 2 as the current one.
        EXPECT_EQ(dialog.lblPages->text(), "2 / 4");
        if (cancel) {
            dialog.cmdCancel->click();
        } else {
            dialog.txtCustom->setText(QStringLiteral("3-4"));
            dialog.cmdPrint->click();
        }
        return dialog.result();
    });
    // This answer runs while the preview is open, and its Print button opens the options dialog
    // inside it, so the two answers are nested. They must both be installed before Preview is
    // called.
    host.onModal(QStringLiteral("frmPreview"), [&](QDialog& shown) {
        auto& window = static_cast<frmPreview&>(shown);
        window.Form_Activate();
        window.cmdNext_Click();
        window.cmdPrint->click();
        // The label is read after each press, as printing from the preview must not change the
        // page count it shows.
        EXPECT_EQ(window.lblTotal->text(), " / 4");
        EXPECT_TRUE(sheet->events.isEmpty());
        cancel = false;
        window.cmdPrint->click();
        EXPECT_EQ(window.lblTotal->text(), " / 4");
        window.cmdClose_Click();
        return 0;
    });
    object->Preview(1, false, -1, true);
    EXPECT_EQ(sheetsPrinted(), (std::vector<int>{3, 4}));
}

TEST_F(PrintRunTest, CancellingTheOptionsDialogPrintsNothingAndKeepsThePrinter) {
    addPages(2);
    host.onModal(QStringLiteral("frmPrint"), [](QDialog& shown) {
        auto& dialog = static_cast<frmPrint&>(shown);
        // Another printer is picked before the cancel, which shows that a choice in the list takes
        // effect only when the dialog is confirmed.
        dialog.cboPrinter->setCurrentIndex(dialog.cboPrinter->findText(QStringLiteral("Etiquetas")));
        dialog.cmdCancel->click();
        return dialog.result();
    });
    PrintDocArgs args;
    object->PrintDoc(args);
    // The progress dialog would be in this list had the run gone on.
    EXPECT_EQ(host.modalsShown(), QStringList{"frmPrint"});
    EXPECT_EQ(object->PrinterNumber(), 0);
    EXPECT_EQ(sheet->deviceName(), QString::fromUtf8("Escritório"));
    // The arguments come back as they went in: -1 is the default, not the number of the printer in
    // use.
    EXPECT_EQ(args.PrinterNumber, -1);
    EXPECT_TRUE(sheet->events.isEmpty());
}

TEST_F(PrintRunTest, ASaveRequestGoesToItsHandlerAndTheDialogComesBack) {
    addPages(2);
    std::vector<std::pair<QString, QString>> saved;
    // The chosen path reaches the handler in two parts, the folder and the file name.
    object->setSaveRequestHandler([&](const QString& path, const QString& name) { saved.emplace_back(path, name); });
    const int& showings = saveThenCancel();
    host.expectSaveFile(pathInProgramFolder("saldos.htm"));
    PrintDocArgs args;
    object->PrintDoc(args);
    // The first showing is answered with Save and leads to the handler; the second is the dialog
    // coming back, answered with Cancel, which ends PrintDoc.
    EXPECT_EQ(showings, 2);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].first, programFolder());
    EXPECT_EQ(saved[0].second, "saldos.htm");
    EXPECT_TRUE(sheet->events.isEmpty());
}

TEST_F(PrintRunTest, ASaveRequestExportsTheDocumentAsHtmlUnlessAHandlerTakesIt) {
    addPages(2);
    saveThenCancel();
    host.expectSaveFile(pathInProgramFolder("saldos.htm"));
    PrintDocArgs args;
    object->PrintDoc(args);
    // With no handler set, the document is written as HTML to the chosen file, and a folder named
    // after the file with "_Images" added is made beside it.
    EXPECT_TRUE(readFile(pathInProgramFolder("saldos.htm")).startsWith("<HTML>"));
    EXPECT_TRUE(QDir(pathInProgramFolder("saldos_Images")).exists());
}

TEST_F(PrintRunTest, ChoosePrinterSwitchesPrintersAndLaysTheDocumentOutAgain) {
    // A paper set for this printer alone, so that the switch changes the page size and not just
    // the name.
    printers.catalog.setPaper(QStringLiteral("Etiquetas"), paper_code::kLetter);
    addPages(2);
    object->setOrientation(orientation::kLandscape);
    // The printer that the dialog's answer picks, looked up by the number kept with the entry
    // instead of its text. It stays at 1, so the second showing picks the printer already in use.
    int16_t choice = 1;
    host.onModal(QStringLiteral("frmPrint"), [&](QDialog& shown) {
        auto& dialog = static_cast<frmPrint&>(shown);
        EXPECT_TRUE(dialog.fraOptions->isHidden()) << "the printer alone";
        dialog.cboPrinter->setCurrentIndex(dialog.cboPrinter->findData(choice));
        dialog.cmdPrint->click();
        return dialog.result();
    });
    // Asking for the page count lays the document out. The flag has to be clear here, or the check
    // after ChoosePrinter would prove nothing.
    object->Document().Pages();
    ASSERT_FALSE(pageValues().LayoutDirty);
    object->ChoosePrinter();
    EXPECT_EQ(sheet->deviceName(), "Etiquetas");
    EXPECT_EQ(object->PrinterNumber(), 1);
    EXPECT_EQ(sheet->orientation(), orientation::kLandscape) << "turned as the document is";
    EXPECT_TRUE(pageValues().LayoutDirty);
    EXPECT_TRUE(pageValues().PrinterDirty);
    // The page lies on its side, so its width is the height of the letter sheet.
    EXPECT_FLOAT_EQ(pageValues().PageWidthTwip, sheetTwips(paper_code::kLetter)->height());

    // The same printer again: nothing to lay out.
    object->Document().Pages();
    // The dialog is shown and confirmed a second time, yet the layout just made stays valid
    // because the printer has not changed.
    object->ChoosePrinter();
    EXPECT_FALSE(pageValues().LayoutDirty);
    EXPECT_EQ(host.modalsShown().size(), 2);
}

} // namespace
