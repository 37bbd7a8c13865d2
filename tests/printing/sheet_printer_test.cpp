/*
 * Follows a print job from its first drawing to its end, with a fake catalog and a fake queue in
 * place of the system's. Drawing opens a job, and EndDoc hands it over: to the queue for an
 * ordinary printer, or to the chosen output file for "PDF". KillDoc drops it instead. Each test
 * also checks, in the shared tear-down, that no temporary job file stays behind, whether the job
 * was delivered, refused or killed.
 */
#include "document/fixed_metrics.h"
#include "printing/engine/sheet_printer.h"
#include "tests/printing/pdf_reader.h"
#include "tests/support/fake_printers.h"
#include "tests/support/file_modes.h"
#include "tests/support/private_temp_folder.h"
#include "tests/support/ui_test.h"

#include <QDir>
#include <QFile>

namespace {

class SheetPrinterTest : public UiTest {
protected:
    // Declared first, so the temporary folder outlives every job the test leaves to its tear-down.
    PrivateTempFolder privateTemp;

    void SetUp() override {
        UiTest::SetUp();
        // Taken before the test draws anything, so that only files added by the test itself count
        // as left behind.
        leftovers = temporaryJobs();
    }
    void TearDown() override {
        // `sheet` is still alive here, so the files must have gone when their jobs ended, not when
        // the printer is destroyed.
        EXPECT_EQ(temporaryJobs(), leftovers) << "no temporary job is left behind";
        UiTest::TearDown();
    }

    static QStringList temporaryJobs() {
        return QDir::temp().entryList({QStringLiteral("horalis-impressao-*")}, QDir::Files | QDir::Hidden);
    }
    // Hidden files are listed too, so a temporary file left beside the target would show.
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
    // Leaves the job open: the caller ends it with EndDoc or KillDoc.
    void drawTwoPages() {
        sheet.setCurrentX(1000);
        sheet.setCurrentY(1000);
        sheet.print(QStringLiteral("Primeira"));
        sheet.NewPage();
        sheet.print(QStringLiteral("Segunda"));
    }

    FakePrinters printers;
    SheetPrinter sheet{std::make_shared<FixedMetrics>()};
    QStringList leftovers;
};

TEST_F(SheetPrinterTest, AJobArrivesInTheQueueOnceAndWhole) {
    EXPECT_EQ(sheet.deviceName(), QString::fromUtf8("Escritório"));
    sheet.setJobTitle(QStringLiteral("Saldos"));
    drawTwoPages();
    EXPECT_EQ(sheet.jobPages(), 2);
    EXPECT_TRUE(sheet.EndDoc());
    EXPECT_FALSE(sheet.jobOpen());
    ASSERT_EQ(printers.queue.jobs.size(), 1u);
    const FakePrintQueue::Job& job = printers.queue.jobs[0];
    EXPECT_EQ(job.printer, QString::fromUtf8("Escritório"));
    EXPECT_EQ(job.title, "Saldos");
    EXPECT_TRUE(job.pdf.startsWith("%PDF"));
    EXPECT_TRUE(job.pdf.trimmed().endsWith("%%EOF"));
    // The page count is compared only when one could be had; the checks of the PDF's start and end
    // above hold either way.
    if (const std::optional<int> pages = pdfPageCount(job.pdf)) {
        EXPECT_EQ(*pages, 2);
    }
    // With no job open, EndDoc succeeds and adds nothing to the queue.
    EXPECT_TRUE(sheet.EndDoc()) << "nothing more to hand over";
    EXPECT_EQ(printers.queue.jobs.size(), 1u);
}

TEST_F(SheetPrinterTest, ThePdfPrinterReplacesTheChosenFile) {
    sheet.selectPrinter(pdfPrinterName());
    const QString target = pathInProgramFolder("saldos.pdf");
    // The old text lets the test tell a replaced file from an untouched one.
    writeFile(target, "antigo");
    sheet.setOutputFile(target);
    drawTwoPages();
    EXPECT_TRUE(sheet.EndDoc());
    EXPECT_TRUE(readFile(target).startsWith("%PDF"));
    EXPECT_EQ(filesIn(programFolder()), QStringList{"saldos.pdf"});
    EXPECT_TRUE(printers.queue.jobs.empty());
}

TEST_F(SheetPrinterTest, AKilledJobLeavesNoFile) {
    sheet.selectPrinter(pdfPrinterName());
    sheet.setOutputFile(pathInProgramFolder("saldos.pdf"));
    drawTwoPages();
    sheet.KillDoc();
    EXPECT_TRUE(filesIn(programFolder()).isEmpty());
    // The killed job is gone, so ending again has nothing to deliver and still succeeds.
    EXPECT_TRUE(sheet.EndDoc());
    EXPECT_TRUE(printers.queue.jobs.empty());
}

TEST_F(SheetPrinterTest, AJobThatCannotBeHandedOverSaysWhyAndLeavesNothing) {
    // Three refusals follow, each with its own cause: a stopped queue, no output file chosen, and
    // a target in a folder that was never made. Each needs a fresh drawing, since the failed
    // EndDoc before it has finished its job.
    printers.queue.refusal = QStringLiteral("a fila está parada");
    drawTwoPages();
    host.expectMessage(QString::fromUtf8("Não foi possível imprimir em Escritório: a fila está parada"));
    EXPECT_FALSE(sheet.EndDoc());

    sheet.selectPrinter(pdfPrinterName());
    drawTwoPages();
    host.expectMessage(QString::fromUtf8("Não foi possível imprimir em PDF: nenhum arquivo foi escolhido"));
    EXPECT_FALSE(sheet.EndDoc());

    const QString target = pathInProgramFolder("falta/saldos.pdf");
    sheet.setOutputFile(target);
    drawTwoPages();
    host.expectMessage(QString::fromUtf8("Não foi possível imprimir em PDF: "));
    EXPECT_FALSE(sheet.EndDoc());
    EXPECT_FALSE(QFile::exists(target));
}

// The default printer is the catalog's when the printer is first used, not when it is made: the program makes its
// printer at start, and asking the print system then would load its library at every start.
TEST_F(SheetPrinterTest, TheDefaultPrinterIsChosenWhenFirstUsed) {
    FakePrinterCatalog later({QStringLiteral("Recepção"), pdfPrinterName()}, QStringLiteral("Recepção"));
    later.setPaper(QStringLiteral("Recepção"), 1); // Letter
    // Made while the fixture's catalog is still in use, yet it takes its printer from `later`, the
    // catalog in use at the first question.
    const SheetPrinter made(std::make_shared<FixedMetrics>());
    setPrinterCatalog(&later);
    EXPECT_EQ(made.deviceName(), QStringLiteral("Recepção"));
    EXPECT_EQ(made.paperSize(), 1);
    // Puts the fixture's catalog back before `later` goes out of scope, and shows that the choice
    // already made does not follow the change.
    setPrinterCatalog(&printers.catalog);
    EXPECT_EQ(made.deviceName(), QStringLiteral("Recepção")) << "chosen once";
}

TEST_F(SheetPrinterTest, EveryPrinterLaysOutTheSameSheet) {
    // In whole pixels of 2.4 twips the sheet is 4958 by 7017: 4958 × 2.4 = 11899.2 and 7017 × 2.4
    // = 16840.8.
    EXPECT_FLOAT_EQ(sheet.scaleWidth(), 11899.2f);
    EXPECT_FLOAT_EQ(sheet.scaleHeight(), 16840.8f);
    EXPECT_FLOAT_EQ(sheet.twipsPerPixelX(), 2.4f);
    sheet.setOrientation(2);
    EXPECT_FLOAT_EQ(sheet.scaleWidth(), 16840.8f);
    // Asked for orientation 1 by name, the sheet is given upright even though the printer is now
    // turned.
    EXPECT_EQ(sheet.sheetIn(1), QSizeF(11899.2, 16840.8));
}

TEST_F(SheetPrinterTest, APdfIsReadableAsAnyNewFileAndAReplacedOneKeepsItsPermissions) {
    // Fixes the mask for the test, so that a new file's mode does not depend on who runs it: 0666
    // without 022 is 0644.
    const ScopedUmask mask(022);
    sheet.selectPrinter(pdfPrinterName());
    struct Case {
        const char* name;
        int earlierMode; // -1: a new file
        int expected;
    };
    // The earlier mode 0640 differs from the 0644 of a new file, so a replacement that lost its
    // permissions would be noticed.
    for (const Case& c : {Case{"new", -1, 0644}, Case{"replaced", 0640, 0640}}) {
        SCOPED_TRACE(c.name);
        const QString target = pathInProgramFolder(QString::fromLatin1(c.name) + ".pdf");
        if (c.earlierMode >= 0) {
            writeFile(target, "antigo");
            setPermissionBits(target, static_cast<mode_t>(c.earlierMode));
        }
        sheet.setOutputFile(target);
        drawTwoPages();
        ASSERT_TRUE(sheet.EndDoc());
        EXPECT_EQ(permissionBits(target), c.expected);
    }
}

} // namespace
