/*
 * Checks the printer object against two kinds of printer: the paper printer of the drawing tests,
 * and a SheetPrinter over a made-up catalog. A printer must be in use before a qcPrinter is made,
 * because its construction already tries the orientation and clears the dirty layout mark. From
 * then on the tests change a setting and look for the effect in three places: the object itself,
 * the printer under it, and the shared page values.
 */
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/engine/sheet_printer.h"
#include "tests/printing/printing_test.h"
#include "tests/support/fake_printers.h"

namespace {

using PrinterObjectTest = PrintingTest;

// A leading "*." or "." goes, so "*.htm" and ".htm" both become "htm"; a "*" with no dot after it
// stays.
TEST_F(PrinterObjectTest, TheSaveExtensionIsKeptWithoutItsLeadingMarks) {
    qcPrinter printerObject;
    const std::pair<const char*, const char*> cases[] = {
        {"*.htm", "htm"}, {".htm", "htm"}, {"htm", "htm"}, {"*", "*"}, {"", ""}};
    for (const auto& [given, kept] : cases) {
        printerObject.setSaveFileExtension(QString::fromLatin1(given));
        EXPECT_EQ(printerObject.SaveFileExtension(), QString::fromLatin1(kept)) << given;
    }
}

TEST_F(PrinterObjectTest, StartsWithItsSettingsAndThePrintersOrientation) {
    // Marked dirty beforehand, so that the clean mark expected below can only come from making the
    // object.
    pageValues().LayoutDirty = true;
    qcPrinter printerObject;
    EXPECT_EQ(printerObject.PrintOptions(), 3);
    EXPECT_TRUE(printerObject.ShowSaveButton());
    EXPECT_EQ(printerObject.SaveFileExtension(), "htm");
    EXPECT_EQ(printerObject.SaveFileDescription(), "Arquivo Html");
    EXPECT_EQ(printerObject.PrinterNumber(), 0);
    EXPECT_EQ(printerObject.Orientation(), orientation::kPortrait);
    EXPECT_TRUE(printerObject.OrientOkay());
    EXPECT_FALSE(pageValues().LayoutDirty);
    EXPECT_EQ(pageValues().TempFolder, QDir::tempPath() + "/");
    // Asking for language 9 leaves 22 in place, and the caption base of 2200 is 22 × 100.
    printerObject.setLanguage(9);
    EXPECT_EQ(printerObject.Language(), 22);
    EXPECT_EQ(printerObject.LanguageName(), "Portuguese");
    EXPECT_EQ(printerObject.CaptionBase(), 2200);
}

TEST_F(PrinterObjectTest, APrinterNumberOutsideTheListChangesNothing) {
    qcPrinter printerObject;
    // The list has one printer, number 0, so -1 and 1 are the nearest numbers on either side of
    // it.
    for (const int16_t number : {int16_t(-1), int16_t(1)}) {
        printerObject.setPrinterNumber(number);
        EXPECT_EQ(printerObject.PrinterNumber(), 0);
        EXPECT_FALSE(pageValues().LayoutDirty) << number;
    }
}

TEST_F(PrinterObjectTest, TurningThePrinterTurnsTheSheetAndLaysTheDocumentOutAgain) {
    qcPrinter printerObject;
    printerObject.setOrientation(orientation::kPortrait);
    EXPECT_FALSE(pageValues().LayoutDirty) << "the orientation it has: nothing";
    // Read before the turn: the upright sheet's width has to come back as the height of the turned
    // one.
    const float portraitWidth = pageValues().PageWidthTwip;
    printerObject.setOrientation(orientation::kLandscape);
    EXPECT_EQ(printerObject.Orientation(), orientation::kLandscape);
    EXPECT_EQ(paper.orientation(), orientation::kLandscape);
    EXPECT_TRUE(pageValues().LayoutDirty);
    EXPECT_EQ(pageValues().PageHeightTwip, portraitWidth);
}

// A printer whose sheet stays the same whichever way it is asked to turn.
class StiffPrinter : public PaperPrinter {
public:
    using PaperPrinter::PaperPrinter;
    // Neither size looks at the orientation, so after a turn the sheet is still taller than it is
    // wide, which is how the turn shows itself as refused.
    float scaleWidth() const override { return 11899.2f; }
    float scaleHeight() const override { return 16840.8f; }
};

TEST_F(PrinterObjectTest, APrinterThatCannotTurnKeepsItsOrientationSilently) {
    StiffPrinter stiff(std::make_shared<FixedMetrics>());
    // Has to come before the printer object, whose construction is what tries the turn and finds
    // it refused.
    setPrinter(&stiff);
    qcPrinter printerObject;
    EXPECT_FALSE(printerObject.OrientOkay());
    EXPECT_EQ(stiff.orientation(), orientation::kPortrait) << "asked, and turned back";
    printerObject.setOrientation(orientation::kLandscape);
    EXPECT_EQ(printerObject.Orientation(), orientation::kPortrait);
    EXPECT_EQ(stiff.orientation(), orientation::kPortrait);
    EXPECT_FALSE(pageValues().LayoutDirty);
}

// The program's own printer over a catalog of an office printer on Letter paper, a label printer and "PDF".
class CatalogPrinterObjectTest : public PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        // The order gives the numbers the tests expect: "Escritório" 0, "Etiquetas" 1 and also the
        // default, "PDF" 2.
        printers.catalog = FakePrinterCatalog(
            {QStringLiteral("Escritório"), QStringLiteral("Etiquetas"), pdfPrinterName()}, QStringLiteral("Etiquetas"));
        printers.catalog.setPaper(QStringLiteral("Escritório"), paper_code::kLetter);
    }
    // Kept apart from SetUp so that a test can put another catalog in place before the printer is
    // made.
    void install() {
        sheet = std::make_unique<SheetPrinter>(std::make_shared<FixedMetrics>());
        setPrinter(sheet.get());
    }

    FakePrinters printers;
    std::unique_ptr<SheetPrinter> sheet;
};

TEST_F(CatalogPrinterObjectTest, ThePrinterNumberIsTheDefaultsAndChoosesAnother) {
    install();
    qcPrinter printerObject;
    EXPECT_EQ(printerObject.PrinterNumber(), 1);
    EXPECT_EQ(sheet->deviceName(), "Etiquetas");
    printerObject.setPrinterNumber(0);
    EXPECT_EQ(sheet->deviceName(), QString::fromUtf8("Escritório"));
    EXPECT_EQ(sheet->paperSize(), paper_code::kLetter);
    // Choosing a printer also brings its paper into the page values: the width is now that of
    // Letter.
    EXPECT_FLOAT_EQ(pageValues().PageWidthTwip, sheetTwips(paper_code::kLetter)->width());
    EXPECT_TRUE(pageValues().PrinterDirty);
    // With three printers the last number is 2, so 3 is the first one past the end and the office
    // printer stays.
    printerObject.setPrinterNumber(3);
    EXPECT_EQ(sheet->deviceName(), QString::fromUtf8("Escritório"));
}

TEST_F(CatalogPrinterObjectTest, WithoutASystemDefaultThePrinterIsPdf) {
    printers.catalog = FakePrinterCatalog({QStringLiteral("Escritório"), pdfPrinterName()}, QString());
    install();
    qcPrinter printerObject;
    EXPECT_EQ(sheet->deviceName(), pdfPrinterName());
    // "PDF" is second in this shorter list, hence 1.
    EXPECT_EQ(printerObject.PrinterNumber(), 1);
    EXPECT_EQ(sheet->paperSize(), paper_code::kA4);
}

TEST_F(CatalogPrinterObjectTest, AListThatCannotBeReadSaysSo) {
    install();
    printers.catalog.listable = false;
    // Expected before the object is made, so that a message raised during its construction is
    // already covered.
    host.expectMessage(QStringLiteral("Nenhuma impressora instalada!"));
    qcPrinter printerObject;
    EXPECT_EQ(printerObject.PrinterNumber(), 0);
}

TEST_F(CatalogPrinterObjectTest, AfterAChangeElsewhereTheNumberFollowsThePrinter) {
    install();
    qcPrinter printerObject;
    // The printer is changed directly, without the object; PrinterChanged() then makes it take the
    // number again, 2 for "PDF".
    sheet->selectPrinter(pdfPrinterName());
    printerObject.PrinterChanged();
    EXPECT_EQ(printerObject.PrinterNumber(), 2);
    EXPECT_TRUE(printerObject.OrientOkay());
}

} // namespace
