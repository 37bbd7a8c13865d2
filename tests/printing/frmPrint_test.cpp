// The print-options dialog: its frames for each PrintOptions, the printer list, pages, copies, the sheets
// drawing, the warning blink, the printer's properties and its error report.
#include "controls/button.h"
#include "controls/check_buttons.h"
#include "controls/picture_box.h"
#include "controls/text_box.h"
#include "core/settings_keys.h"
#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "platform/system_colors.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/message_err.h"
#include "printing/dialogs/print_options.h"
#include "printing/dialogs/printer_properties.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/engine/page_painter.h"
#include "printing/engine/sheet_printer.h"
#include "tests/document/document_test.h"
#include "tests/support/fake_printers.h"
#include "tests/support/private_print_server.h"
#include "tests/support/render_artifacts.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPageSize>
#include <QTest>
#include <tuple>

namespace {

using print_options::kSheetHeight;
using print_options::kSheetWidth;

// The dialog's layout is reckoned in twips while widgets stand in pixels, so expectations are
// written in twips and converted.
constexpr int kTwipsPerPixel = 15;

// The dialog over a catalog of three printers with their ports, listed out of order, the second of them in use.
class OptionsDialogTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        printers.catalog =
            FakePrinterCatalog({QStringLiteral("Zebra"), QString::fromUtf8("Escritório"), pdfPrinterName()},
                               QString::fromUtf8("Escritório"));
        printers.catalog.setPort(QStringLiteral("Zebra"), QStringLiteral("usb://Zebra/ZD220?serial=42"));
        printers.catalog.setPort(QString::fromUtf8("Escritório"),
                                 QStringLiteral("ipp://impressoras.empresa.local/printers/sala-2"));
        // Made once the catalog is complete, so that it starts on the catalog's printer in use. A
        // test that changes to another catalog has to make a new one.
        sheet = std::make_unique<SheetPrinter>(std::make_shared<FixedMetrics>());
        setPrinter(sheet.get());
    }
    void TearDown() override {
        // The pointer is taken back while the sheet printer still exists, since the fixture
        // destroys it only after this teardown.
        setPrinter(nullptr);
        DocumentTest::TearDown();
    }

    // Set up as the printer object does, and loaded.
    static std::unique_ptr<frmPrint> loaded(int32_t options, int16_t pageMax = 12, int16_t pageCurrent = 3) {
        // The options decide which frames show. In the tests below, 3 gives printer, pages and
        // copies, 4 the printer alone and 0 the pages alone.
        auto dialog = std::make_unique<frmPrint>();
        dialog->setPrintOptions(options);
        dialog->SaveSettings(true, QStringLiteral("htm"), QStringLiteral("Arquivo Html"));
        dialog->setPageCurrent(pageCurrent);
        dialog->setPageMax(pageMax);
        dialog->SetCaptions(2200, false, 0);
        return dialog;
    }
    // Types `text` as the page range, which selects the range option; with nothing to type, the option is chosen.
    static void typeRange(frmPrint& dialog, const QString& text) {
        dialog.txtCustom->setText(text);
        // An empty text changes nothing in an empty box, so nothing would select the option; it is
        // clicked instead.
        if (text.isEmpty()) dialog.optPrint[2]->click();
    }
    // Whole division drops the remainder: 855 twips give 57 pixels, and 1000 would give 66.
    static int px(int twips) { return twips / kTwipsPerPixel; }

    FakePrinters printers;
    std::unique_ptr<SheetPrinter> sheet;
};

// A hidden frame leaves no gap: the frames after it move up, then the buttons, and the dialog's
// height follows.
TEST_F(OptionsDialogTest, FramesStandFromTheTopAndTheDialogEndsBelowTheButtons) {
    const auto all = loaded(3);
    EXPECT_EQ(all->fraPrinter->y(), 0);
    EXPECT_EQ(all->fraOptions->y(), px(855));
    EXPECT_EQ(all->fraCopies->y(), px(2430));
    EXPECT_EQ(all->cmdPrint->y(), px(3765));
    EXPECT_EQ(all->cmdCancel->y(), px(3765));
    // The buttons start at 3765, are 315 high and have 120 below them, which makes 4200.
    EXPECT_EQ(all->height(), px(4200));
    EXPECT_FALSE(all->fraCopies->isHidden());

    const auto printerOnly = loaded(4);
    EXPECT_FALSE(printerOnly->fraPrinter->isHidden());
    EXPECT_TRUE(printerOnly->fraOptions->isHidden());
    EXPECT_TRUE(printerOnly->fraCopies->isHidden());
    // With the other two frames hidden, the buttons take the place at 855 where the pages frame
    // would start. The height is then 855 + 315 + 120 = 1290.
    EXPECT_EQ(printerOnly->cmdPrint->y(), px(855));
    EXPECT_EQ(printerOnly->height(), px(1290));

    const auto pagesOnly = loaded(0);
    EXPECT_TRUE(pagesOnly->fraPrinter->isHidden());
    EXPECT_EQ(pagesOnly->fraOptions->y(), 0);
    EXPECT_TRUE(pagesOnly->fraCopies->isHidden());
    // The sum is the pages frame, a gap, the button and the margin below it: 2010 twips, or 134
    // pixels.
    EXPECT_EQ(pagesOnly->height(), px(1455 + 120 + 315 + 120));
    EXPECT_TRUE(all->cmdSave->isHidden()) << "whatever the save settings say";
}

TEST_F(OptionsDialogTest, CaptionsComeFromTheStringTableAndTheButtonsFitThem) {
    const auto dialog = loaded(3);
    EXPECT_EQ(dialog->windowTitle(), "Imprimir");
    EXPECT_EQ(dialog->fraPrinter->title(), "Impressora");
    EXPECT_EQ(dialog->fraOptions->title(), QString::fromUtf8("Número de páginas"));
    EXPECT_EQ(dialog->fraCopies->title(), QString::fromUtf8("Cópias"));
    EXPECT_EQ(dialog->optPrint[0]->text(), QString::fromUtf8("Página atual"));
    EXPECT_EQ(dialog->optPrint[2]->text(), QString::fromUtf8("Páginas"));
    EXPECT_EQ(dialog->chkCollate->text(), "Colar");
    EXPECT_EQ(dialog->cmdPrint->text(), "Ok");
    // The current page and the last one, in the order the loaded helper sets them.
    EXPECT_EQ(dialog->lblPages->text(), "3 / 12");
    // Cancel ends 120 twips inside the frames' right edge, Print 120 twips before Cancel; both as wide.
    EXPECT_EQ(dialog->cmdCancel->geometry().right() + 1, px(5655));
    // A pixel of tolerance is needed because widths measured from captions in twips need not
    // divide evenly by 15.
    EXPECT_NEAR(dialog->cmdCancel->x() - (dialog->cmdPrint->geometry().right() + 1), px(120), 1);
    EXPECT_EQ(dialog->cmdPrint->width(), dialog->cmdCancel->width());
    EXPECT_GE(dialog->cmdPrint->width(), px(975));
    EXPECT_NEAR(dialog->cmdProperties->geometry().right() + 1, px(5415), 1);
    EXPECT_NEAR(dialog->cboPrinter->x(), dialog->lblName->geometry().right() + 1 + px(120), 1);
}

TEST_F(OptionsDialogTest, ButtonsAndThePrinterRowFollowTheCaptionsWidths) {
    // The widths passed are those of the name label, the Properties caption and the two button
    // captions; the last argument mirrors the row. A button is its caption plus 240 but no less
    // than 975, so 300 + 240 = 540 becomes 975.
    const print_options::ArrangedLayout narrow = print_options::arrangeLayout(600, 300, 200, 400, false);
    EXPECT_EQ(narrow.propertiesWidth, 975) << "at least 975";
    EXPECT_EQ(narrow.propertiesLeft, 5415 - 975);
    EXPECT_EQ(narrow.listLeft, 840);
    // This gives 3480: the list runs from 840 to 4320 and leaves 120 before Properties at 4440.
    EXPECT_EQ(narrow.listWidth, 5295 - (600 + 975) - 240);
    // Both buttons take the width the longer caption needs. Here that is 400 + 240 = 640, which
    // the minimum raises to 975.
    EXPECT_EQ(narrow.buttonWidth, 975);
    EXPECT_EQ(narrow.cancelLeft, 5655 - 975);
    // Print starts at 3585 and ends at 4560, 120 before Cancel at 4680.
    EXPECT_EQ(narrow.printLeft, 5535 - 2 * 975);
    // The mirrored row, with captions wide enough to pass the minimum: 1000 + 240 = 1240 for
    // Properties and 1200 + 240 = 1440 for both buttons. The name label ends at the right edge and
    // everything else counts from 120 at the left.
    const print_options::ArrangedLayout wide = print_options::arrangeLayout(600, 1000, 1200, 400, true);
    EXPECT_EQ(wide.propertiesWidth, 1240);
    EXPECT_EQ(wide.nameLeft, 5415 - 600);
    EXPECT_EQ(wide.propertiesLeft, 120);
    EXPECT_EQ(wide.listLeft, 1240 + 240);
    EXPECT_EQ(wide.buttonWidth, 1440);
    EXPECT_EQ(wide.cancelLeft, 120);
    EXPECT_EQ(wide.printLeft, 1440 + 240);
}

TEST_F(OptionsDialogTest, ThePrintersShowTheirPortsSortedAndEachKeepsItsPlaceInTheList) {
    const auto dialog = loaded(3);
    ASSERT_EQ(dialog->cboPrinter->count(), 3);
    EXPECT_EQ(dialog->cboPrinter->itemText(0),
              QString::fromUtf8("Escritório on ipp://impressoras.empresa.local/printers/sala-2"));
    EXPECT_EQ(dialog->cboPrinter->itemText(1), "PDF on FILE");
    EXPECT_EQ(dialog->cboPrinter->itemText(2), "Zebra on usb://Zebra/ZD220?serial=42");
    // Sorting separates an entry's position from the printer's number, so each entry carries the
    // number as its data. Zebra is 0 in the catalog but stands third in the list.
    EXPECT_EQ(dialog->cboPrinter->itemData(2).toInt(), 0);
    EXPECT_EQ(dialog->cboPrinter->currentIndex(), 0) << "the printer in use";
    // The first entry is Escritório, second in the catalog, hence 1. PrinterNumber gives the
    // catalog's number and never the row.
    EXPECT_EQ(dialog->PrinterNumber(), 1);
    dialog->cboPrinter->setCurrentIndex(1);
    EXPECT_EQ(dialog->PrinterNumber(), 2);
}

// Over a print server of the test's own: the queues as CUPS lists them, each on its device, and the server's
// default in use.
TEST_F(OptionsDialogTest, TheQueuesOfAPrintServerShowTheirDevicesAndItsDefaultIsInUse) {
    PrivatePrintServer server;
    // start() returns the reason when the server cannot run, and the test is then skipped instead
    // of failing. The calls below are checked the same way: a true result is a failure.
    if (const std::optional<QString> why = server.start()) GTEST_SKIP() << *why;
    ASSERT_FALSE(server.addQueue(QStringLiteral("Zebra"), QStringLiteral("socket://192.0.2.7:9100")));
    ASSERT_FALSE(server.addQueue(QString::fromUtf8("Escritório"),
                                 QStringLiteral("lpd://impressoras.empresa.local/segundo-andar-sala-2")));
    ASSERT_FALSE(server.setDefault(QStringLiteral("Zebra")));
    SystemPrinterCatalog system(server.socketPath());
    // Replaces the fixture's fake catalog for as long as the dialog needs to read the server's
    // queues.
    setPrinterCatalog(&system);
    sheet = std::make_unique<SheetPrinter>(std::make_shared<FixedMetrics>());
    // Follows the assignment at once, because that destroyed the sheet printer set by SetUp.
    setPrinter(sheet.get());

    const auto dialog = loaded(4);
    // The fake catalog goes back before the first ASSERT that could leave the test, since `system`
    // is a local and must not stay set after it ends. The dialog already holds its list.
    setPrinterCatalog(&printers.catalog);
    ASSERT_EQ(dialog->cboPrinter->count(), 3);
    EXPECT_EQ(dialog->cboPrinter->itemText(0),
              QString::fromUtf8("Escritório on lpd://impressoras.empresa.local/segundo-andar-sala-2"));
    EXPECT_EQ(dialog->cboPrinter->itemText(1), "PDF on FILE");
    EXPECT_EQ(dialog->cboPrinter->itemText(2), "Zebra on socket://192.0.2.7:9100");
    // The server's default, Zebra, is third in the sorted list but second among the server's
    // queues, so row and number differ again.
    EXPECT_EQ(dialog->cboPrinter->currentIndex(), 2);
    EXPECT_EQ(dialog->PrinterNumber(), 1) << "CUPS lists its queues by name";
    dialog->show();
    SaveRenderArtifact(dialog->grab().toImage(), QStringLiteral("print_options_cups_queues"));
    dialog->cboPrinter->showPopup();
    SaveRenderArtifact(dialog->cboPrinter->view()->window()->grab().toImage(),
                       QStringLiteral("print_options_cups_queues_list"));
}

TEST_F(OptionsDialogTest, AnEntryIsTheNameOnItsPortWithoutAFinalColon) {
    // Only a colon at the very end is dropped; those inside a device address stay. With no port
    // the entry is the bare name, without the joining word.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Sala", "socket://192.0.2.7:9100", "Sala on socket://192.0.2.7:9100"},
        {"Antiga", "LPT1:", "Antiga on LPT1"},
        {"PDF", "FILE", "PDF on FILE"},
        {"Sem porta", "", "Sem porta"},
    };
    for (const auto& [name, port, entry] : cases)
        EXPECT_EQ(print_options::printerEntry(QString::fromUtf8(name), QString::fromUtf8(port)), entry) << port;
}

// The printer in use is the entry with its name and the port it was chosen with: a queue sent to another device
// since is another printer, and the list starts on its first entry.
TEST_F(OptionsDialogTest, ThePrinterInUseIsFoundByNameAndPortTogether) {
    // Takes the port Zebra has at this moment along with its name, which the second half of the
    // test relies on.
    sheet->selectPrinter(QStringLiteral("Zebra"));
    const auto chosen = loaded(3);
    EXPECT_EQ(chosen->cboPrinter->currentIndex(), 2);
    EXPECT_EQ(chosen->PrinterNumber(), 0);

    // Only the last digit of the port changes. The name still matches but the pair does not, so
    // the list falls back to row 0, whose catalog number is 1.
    printers.catalog.setPort(QStringLiteral("Zebra"), QStringLiteral("usb://Zebra/ZD220?serial=43"));
    const auto moved = loaded(3);
    EXPECT_EQ(moved->cboPrinter->currentIndex(), 0);
    EXPECT_EQ(moved->PrinterNumber(), 1) << "Escritório, first in the list";
}

// One typed range and what the dialog should hold after Print. The two pages are 0 where the range
// is refused; `kept` is the text it keeps, without outer blanks, even when refused.
struct RangeCase {
    const char* typed;
    bool valid;
    int16_t pageStart;
    int16_t pageEnd;
    const char* kept;
};

TEST_F(OptionsDialogTest, ATypedRangeGivesItsPagesOrItsMessageAndTheDialogStaysOpen) {
    // The pages come from the first part of the text: "1-3,5" gives 1 to 3, yet the whole text is
    // kept. A single number is both start and end. An end past the last page is accepted, as
    // "2-100" shows with 12 pages, but a start after the end is not.
    const RangeCase cases[] = {
        {"3-7", true, 3, 7, "3-7"},     {"2-100", true, 2, 100, "2-100"}, {"12", true, 12, 12, "12"},
        {"1-3,5", true, 1, 3, "1-3,5"}, {" 4-6 ", true, 4, 6, "4-6"},     {"7-3", false, 0, 0, "7-3"},
        {"0", false, 0, 0, "0"},        {"-", false, 0, 0, "-"},          {"", false, 0, 0, ""},
    };
    for (const RangeCase& c : cases) {
        // A new dialog for each case, so the pages, the text and the running warning of one do not
        // reach the next.
        const auto dialog = loaded(3);
        dialog->show();
        typeRange(*dialog, QString::fromLatin1(c.typed));
        EXPECT_TRUE(dialog->optPrint[2]->isChecked()) << c.typed;
        // Set before the click, because the message box is answered inside it. A valid range
        // expects no message.
        if (!c.valid) host.expectMessage(QString::fromUtf8("Por favor entre com um intervalo de páginas válido."));
        dialog->cmdPrint->click();
        EXPECT_EQ(dialog->PrintDoc(), c.valid) << c.typed;
        EXPECT_EQ(dialog->isVisible(), !c.valid) << c.typed;
        EXPECT_EQ(dialog->pageStart(), c.pageStart) << c.typed;
        EXPECT_EQ(dialog->pageEnd(), c.pageEnd) << c.typed;
        EXPECT_EQ(dialog->CustomPageRange(), QString::fromLatin1(c.kept)) << c.typed;
        // What follows holds only for a refused range: the message's title, the blinking warning,
        // and the text selected so that the next key replaces it.
        if (c.valid) continue;
        EXPECT_EQ(host.transcript().back().title, QString::fromUtf8("Erro no intervalo de páginas"));
        EXPECT_TRUE(dialog->tmrWarn.isActive()) << c.typed;
        EXPECT_EQ(dialog->txtCustom->selectedText(), dialog->txtCustom->text()) << c.typed;
    }
}

TEST_F(OptionsDialogTest, TheCurrentPageAndAllPagesNeedNoRange) {
    const auto dialog = loaded(3, 12, 5);
    // The current page is 5 here, so start and end are both 5 and no range text is kept. Collating
    // stays on, as the dialog starts with it.
    dialog->optPrint[0]->click();
    dialog->cmdPrint->click();
    EXPECT_TRUE(dialog->PrintDoc());
    EXPECT_EQ(dialog->pageStart(), 5);
    EXPECT_EQ(dialog->pageEnd(), 5);
    EXPECT_TRUE(dialog->CustomPageRange().isEmpty());
    EXPECT_TRUE(dialog->Collate());

    // The pages frame is hidden, but its preset choice of all pages still counts: 1 to 7. Copies
    // stay at 1, and collating is reported as off although its box is never touched.
    const auto printerOnly = loaded(4, 7);
    printerOnly->cmdPrint->click();
    EXPECT_TRUE(printerOnly->PrintDoc());
    EXPECT_EQ(printerOnly->pageStart(), 1) << "the design's all pages";
    EXPECT_EQ(printerOnly->pageEnd(), 7);
    EXPECT_EQ(printerOnly->Copies(), 1);
    EXPECT_FALSE(printerOnly->Collate()) << "without the copies frame";
}

TEST_F(OptionsDialogTest, CopiesAreTheRoundedNumberAtTheStartOfTheBox) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Blanks before the number
    // and text after it are ignored, no number gives 0, and a minus sign is kept.
    const std::pair<const char*, int16_t> cases[] = {{"2.5", 2}, {"3.5", 4}, {"x", 0}, {" 7 folhas", 7}, {"-2", -2}};
    for (const auto& [typed, copies] : cases) {
        const auto dialog = loaded(3);
        dialog->txtCopies->setText(QString::fromLatin1(typed));
        dialog->cmdPrint->click();
        EXPECT_TRUE(dialog->PrintDoc()) << typed;
        EXPECT_EQ(dialog->Copies(), copies) << typed;
    }
}

TEST_F(OptionsDialogTest, CopiesBeyondSixteenBitsAreRefusedAndTheDialogStaysOpen) {
    const auto dialog = loaded(3);
    dialog->show();
    // The copies are 16 bits wide and end at 32767. Cut down to that size, 70000 would turn into
    // 4464, so the dialog refuses it and selects the text for retyping.
    dialog->txtCopies->setText(QStringLiteral("70000"));
    host.expectMessage(QString::fromUtf8("Por favor entre com um número de cópias válido."));
    dialog->cmdPrint->click();
    EXPECT_FALSE(dialog->PrintDoc());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->txtCopies->selectedText(), "70000");
}

// Disabling an option stops the user's click on it but not a choice made by code, so the typed
// text can still select it.
TEST_F(OptionsDialogTest, WithOnePageTheRangeIsDisabledButTypingStillChoosesIt) {
    const auto dialog = loaded(3, 1);
    EXPECT_FALSE(dialog->optPrint[2]->isEnabled());
    EXPECT_TRUE(dialog->optPrint[1]->isChecked());
    typeRange(*dialog, QStringLiteral("1"));
    EXPECT_TRUE(dialog->optPrint[2]->isChecked());
    dialog->cmdPrint->click();
    EXPECT_EQ(dialog->CustomPageRange(), "1");
}

TEST_F(OptionsDialogTest, TheRangeBoxTakesDigitsHyphensCommasAndBackspaceOnly) {
    const auto dialog = loaded(3);
    dialog->show();
    // The letter and the blank are dropped, one beep each, and the other five characters go in.
    QTest::keyClicks(dialog->txtCustom, QStringLiteral("1a-3, 5"));
    EXPECT_EQ(dialog->txtCustom->text(), "1-3,5");
    EXPECT_EQ(host.beeps(), 2) << "the letter and the blank";
    // Backspace is let through as a control key: it removes the 5 and adds no beep to the two
    // already counted.
    QTest::keyClick(dialog->txtCustom, Qt::Key_Backspace);
    EXPECT_EQ(dialog->txtCustom->text(), "1-3,");
    EXPECT_EQ(host.beeps(), 2);
}

TEST_F(OptionsDialogTest, TheWarningBlinksFiveTimesAndStopsAtTheEleventhTick) {
    const auto dialog = loaded(3);
    typeRange(*dialog, QStringLiteral("9-2"));
    // Part of the message is enough for the scripted host to recognise it.
    host.expectMessage(QStringLiteral("intervalo"));
    dialog->cmdPrint->click();
    ASSERT_TRUE(dialog->tmrWarn.isActive());
    EXPECT_EQ(dialog->tmrWarn.interval(), 250);
    EXPECT_TRUE(dialog->picWarn->isHidden());
    // The timer's handler is called by hand, so no time has to pass. Odd ticks show the picture
    // and even ones hide it, which makes five blinks in ten ticks; the timer still runs after the
    // tenth, and the next tick stops it.
    for (int tick = 1; tick <= 10; ++tick) {
        dialog->tmrWarn_Timer();
        EXPECT_EQ(dialog->picWarn->isHidden(), tick % 2 == 0) << tick;
        EXPECT_TRUE(dialog->tmrWarn.isActive()) << tick;
    }
    dialog->tmrWarn_Timer();
    EXPECT_TRUE(dialog->picWarn->isHidden());
    EXPECT_FALSE(dialog->tmrWarn.isActive());

    // A second refusal must begin a full new warning. If the old count were kept, this first tick
    // would not show the picture.
    host.expectMessage(QStringLiteral("intervalo"));
    dialog->cmdPrint->click();
    dialog->tmrWarn_Timer();
    EXPECT_FALSE(dialog->picWarn->isHidden()) << "the count started again from 0";
}

// Adds probes for the drawing of the sheets. Points are given in twips, as the sheets are laid
// out, and turned into pixels only when a colour is read.
class SheetsDrawingTest : public OptionsDialogTest {
protected:
    // The pixel under a point given in the picture's twips.
    static QColor at(const QImage& picture, int x, int y) {
        return picture.pixelColor(x / kTwipsPerPixel, y / kTwipsPerPixel);
    }
    // Whether any pixel of the box (in twips) is dark.
    static bool darkWithin(const QImage& picture, int left, int top, int right, int bottom) {
        // Both ends belong to the box: from 60 to 90 twips the loops visit pixels 4, 5 and 6.
        for (int y = top / kTwipsPerPixel; y <= bottom / kTwipsPerPixel; ++y)
            for (int x = left / kTwipsPerPixel; x <= right / kTwipsPerPixel; ++x)
                if (picture.pixelColor(x, y).lightness() < 100) return true;
        return false;
    }
    const QColor background = PagePainter::colorOf(system_colors::SystemColor(system_colors::kButtonFace));
};

TEST_F(SheetsDrawingTest, CollatedShowsTwoStacksAndUncollatedPairsOfSheets) {
    const auto dialog = loaded(3);
    // The probes tell sheet from ground by colour alone, so they would prove nothing if the two
    // were equal.
    ASSERT_NE(background, QColor(Qt::white));
    // One dialog is switched from one state to the other, so the second round also shows that the
    // old drawing is replaced.
    for (const bool collated : {true, false}) {
        dialog->chkCollate->setValue(collated ? 1 : 0);
        EXPECT_EQ(dialog->Collate(), collated);
        const QImage picture = dialog->picCopies->Picture();
        ASSERT_EQ(picture.size(), QSize(137, 57));
        // The same list that the drawing is made from, in drawing order: later sheets cover
        // earlier ones, and the last one is fully visible.
        const std::vector<print_options::DrawnSheet> sheets = print_options::collateSheets(collated);
        ASSERT_EQ(sheets.size(), 6u);
        // The third sheet of the second copy stands alone at its top in the stacks; the pairs leave it empty.
        EXPECT_EQ(at(picture, 700, 60), collated ? QColor(Qt::white) : background) << collated;
        // The second pair's first sheet covers what the stacks leave empty.
        EXPECT_EQ(at(picture, 1000, 200), collated ? background : QColor(Qt::white)) << collated;
        EXPECT_EQ(at(picture, 100, 30), background);
        // The sheet drawn last: white inside, its left side dark, its number "1" at its bottom right.
        const print_options::DrawnSheet& front = sheets.back();
        EXPECT_EQ(front.number, 1);
        EXPECT_EQ(at(picture, front.x + 60, front.y + 60), QColor(Qt::white)) << collated;
        // The side is looked for 15 twips to the left and right of its place, a pixel each way, so
        // rounding the line to a neighbouring pixel does not matter.
        EXPECT_TRUE(darkWithin(picture, front.x - 15, front.y + 150, front.x + 15, front.y + 150)) << collated;
        // A box is searched and not a single point, because the exact pixels of the digit depend
        // on the font.
        EXPECT_TRUE(darkWithin(picture, front.x + kSheetWidth - 200, front.y + kSheetHeight - 150,
                               front.x + kSheetWidth - 75, front.y + kSheetHeight - 30))
            << "its number, " << collated;
    }
    // Six sheets make two stacks of three, so index 3 begins the second stack, or three pairs, so
    // index 2 begins the second pair. The drawing starts with the stack at the right.
    EXPECT_EQ(print_options::collateSheets(true).front().x, 1400);
    EXPECT_EQ(print_options::collateSheets(true)[3].x, 550);
    EXPECT_EQ(print_options::collateSheets(false)[2].x, 900);
    EXPECT_EQ(print_options::collateSheets(false)[3].y, 315);
}

TEST_F(OptionsDialogTest, CancelAndSaveLeavePrintDocFalse) {
    const auto dialog = loaded(3);
    dialog->show();
    dialog->cmdCancel->click();
    EXPECT_FALSE(dialog->PrintDoc());
    EXPECT_FALSE(dialog->isVisible());

    dialog->show();
    host.expectSaveFile(std::nullopt);
    // The button is hidden in this dialog, so its handler is called directly.
    dialog->cmdSave_Click();
    EXPECT_TRUE(dialog->isVisible()) << "a cancelled save dialog changes nothing";
    EXPECT_FALSE(dialog->SaveRequested());
    // The name is chosen without an extension. The dialog adds the one from its save settings and
    // splits the result into folder and file name.
    host.expectSaveFile(pathInProgramFolder("saldos"));
    dialog->cmdSave_Click();
    EXPECT_FALSE(dialog->isVisible());
    // Saving closes the dialog as printing does, so the caller has to ask SaveRequested to tell a
    // save from a cancel; PrintDoc is false for both.
    EXPECT_FALSE(dialog->PrintDoc());
    EXPECT_TRUE(dialog->SaveRequested());
    EXPECT_EQ(dialog->SavePath(), programFolder());
    EXPECT_EQ(dialog->SaveName(), "saldos.htm");
    EXPECT_EQ(host.fileDialogsShown().back().title, "Salvar Arquivo Html");
    EXPECT_EQ(host.fileDialogsShown().back().filter, "Arquivo Html (*.htm);;Todos (*.*)");
}

TEST_F(OptionsDialogTest, SaveProposesTheReportsTitleInTheFolderUsedLast) {
    qcPrinter printerObject;
    printerObject.Document().setTitle(QStringLiteral("Saldo de Horas"));
    // The folder used last comes from the settings, and the proposal joins it with the title and
    // the extension.
    writeSetting(settings_keys::kLastsPastaArquivos, tempDir.path());
    const auto dialog = loaded(3);
    dialog->setPrinterObject(&printerObject);
    host.expectSaveFile(std::nullopt);
    dialog->cmdSave_Click();
    EXPECT_EQ(host.fileDialogsShown().back().startDir, tempDir.filePath("Saldo de Horas.htm"));
}

TEST_F(OptionsDialogTest, SaveProposesTheDocumentsFileTitleWhereItHasOne) {
    qcPrinter printerObject;
    printerObject.Document().setTitle(QStringLiteral("Saldo de Horas"));
    // The file title goes before the title. Its slash would read as a folder in a path, so the
    // proposed name has a hyphen there.
    printerObject.Document().setFileTitle(QStringLiteral("Saldo de Horas por Departamento - 03/2024"));
    writeSetting(settings_keys::kLastsPastaArquivos, tempDir.path());
    const auto dialog = loaded(3);
    dialog->setPrinterObject(&printerObject);
    host.expectSaveFile(std::nullopt);
    dialog->cmdSave_Click();
    EXPECT_EQ(host.fileDialogsShown().back().startDir,
              tempDir.filePath("Saldo de Horas por Departamento - 03-2024.htm"));
}

TEST_F(OptionsDialogTest, PropertiesOfTheCurrentPrinterSetItsPaperAndTheDocumentsPage) {
    qcPrinter printerObject;
    const auto dialog = loaded(3);
    dialog->setPrinterObject(&printerObject);
    // Cleared first, so that finding it set afterwards proves the accepted properties marked the
    // printer as changed.
    pageValues().PrinterDirty = false;
    // Runs in place of the modal dialog. The paper and orientation chosen here reach the printer
    // only because Accepted is returned.
    host.onModal(frmPrint::kPropertiesDialogName, [](QDialog& shown) {
        auto& properties = static_cast<PrinterProperties&>(shown);
        EXPECT_EQ(properties.paperCode(), paper_code::kA4) << "set up as the printer is";
        EXPECT_EQ(properties.orientation(), orientation::kPortrait);
        properties.show();
        SaveRenderArtifact(properties.grab().toImage(), QStringLiteral("printer_properties"));
        properties.cboPaper->setCurrentIndex(properties.cboPaper->findData(paper_code::kLetter));
        QTest::mouseClick(properties.optLandscape, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    dialog->cmdProperties->click();
    EXPECT_EQ(sheet->paperSize(), paper_code::kLetter);
    EXPECT_EQ(sheet->orientation(), orientation::kLandscape);
    EXPECT_EQ(printerObject.Orientation(), orientation::kLandscape);
    EXPECT_TRUE(pageValues().PrinterDirty);
    // Landscape turns the sheet, so the page's width is the height of the Letter sheet.
    EXPECT_FLOAT_EQ(pageValues().PageWidthTwip, sheetTwips(paper_code::kLetter)->height());

    // Another printer's sheet changes nothing of the printer in use.
    dialog->cboPrinter->setCurrentIndex(2);
    // The list now stands on Zebra while the sheet printer is still on Escritório, so accepting
    // portrait here must leave the landscape set before.
    host.onModal(frmPrint::kPropertiesDialogName, [](QDialog& shown) {
        static_cast<PrinterProperties&>(shown).optPortrait->setChecked(true);
        return int(QDialog::Accepted);
    });
    dialog->cmdProperties->click();
    EXPECT_EQ(sheet->orientation(), orientation::kLandscape);
    // Both clicks opened the dialog, so the unchanged orientation is not due to a dialog that
    // never came up.
    EXPECT_EQ(host.modalsShown().count(frmPrint::kPropertiesDialogName), 2);
}

// Paper and orientation are all a printer's properties offer: the paper it has is always a choice, and nothing
// else (margins, trays) is offered only to be ignored.
TEST(PrinterPropertiesTest, OfferTheOfficePapersAndThePaperThePrinterHas) {
    const std::vector<PaperChoice> usual = paperChoices(paper_code::kA4);
    ASSERT_EQ(usual.size(), 7u);
    EXPECT_EQ(usual[0].caption, "A4 (210 x 297 mm)");
    EXPECT_EQ(usual[1].caption, "Carta (216 x 279 mm)");
    // A paper outside the usual seven, given by its Windows code. It is added at the end as the
    // eighth, so the printer's own paper can always be shown as chosen.
    const int32_t tabloid = QPageSize(QPageSize::Tabloid).windowsId();
    const std::vector<PaperChoice> withTabloid = paperChoices(tabloid);
    ASSERT_EQ(withTabloid.size(), 8u);
    EXPECT_EQ(withTabloid.back().code, tabloid);

    const PrinterProperties properties(QStringLiteral("Zebra"), tabloid, orientation::kLandscape);
    EXPECT_EQ(properties.paperCode(), tabloid);
    EXPECT_EQ(properties.orientation(), orientation::kLandscape);
    const QList<QWidget*> inputs = properties.findChildren<QWidget*>();
    // Counts by class, so a number box added anywhere in the dialog would be found, whatever its
    // name.
    EXPECT_EQ(std::count_if(inputs.begin(), inputs.end(),
                            [](QWidget* input) { return qobject_cast<QAbstractSpinBox*>(input) != nullptr; }),
              0)
        << "no margins";
}

TEST_F(OptionsDialogTest, APrinterThatHasGoneCannotBeSetUp) {
    const auto dialog = loaded(3);
    dialog->cboPrinter->setCurrentIndex(2); // "Zebra"
    // The dialog keeps the list it loaded, so a printer that has left the catalog can still be
    // chosen. Its properties have to be looked up again on the click, which ends in the message
    // and opens no dialog.
    printers.catalog = FakePrinterCatalog({QString::fromUtf8("Escritório"), pdfPrinterName()});
    host.expectMessage(QStringLiteral("Unable to open selected Printer's properties."));
    dialog->cmdProperties->click();
    EXPECT_EQ(host.transcript().back().title, "Warning");
    EXPECT_EQ(host.transcript().back().style, vb::vbExclamation);
    EXPECT_TRUE(host.modalsShown().isEmpty());
}

TEST_F(OptionsDialogTest, TheErrorReportIsTheReportBoxOrTheLogFile) {
    const auto dialog = loaded(3);
    // The last argument chooses between the box and the log file. Error 0 is not reported, nor is
    // 35602 in the next call, so neither a message nor a file appears.
    dialog->MessageErr(0, QStringLiteral("nada"), QStringLiteral("cmdPrint_Click"), QStringLiteral("Formulário"),
                       false);
    dialog->MessageErr(35602, QStringLiteral("nada"), QStringLiteral("cmdPrint_Click"), QStringLiteral("F"), true);
    EXPECT_TRUE(host.transcript().empty());
    EXPECT_FALSE(QFile::exists(pathInProgramFolder("ERR_LOG.TXT")));

    // The box starts with a fixed heading and then gives the error's text, line number included.
    host.expectMessage(QStringLiteral("PROBLEMA OCORRIDO:\r\nFalhou\r\nLinha: 3"));
    dialog->MessageErr(91, QStringLiteral("Falhou\r\nLinha: 3"), QStringLiteral("cmdPrint_Click"),
                       QString::fromUtf8("Formulário frmPrint"), false);
    EXPECT_EQ(host.transcript().back().title, "Erro - Ajude-nos a resolver.");
    EXPECT_EQ(host.transcript().back().style, vb::vbCritical);

    // An older log is put there first. The comparison below is with the whole file, so it shows
    // that a new report replaces the old text and is not added to it.
    writeFile(pathInProgramFolder("ERR_LOG.TXT"), "antigo");
    dialog->MessageErr(91, QStringLiteral("Falhou\r\nLinha: 3"), QStringLiteral("cmdPrint_Click"),
                       QString::fromUtf8("Formulário frmPrint"), true);
    const QString logged = QString::fromUtf8(readFile(pathInProgramFolder("ERR_LOG.TXT")));
    // The expected text is built for a fixed day, so the dialog must take its date from the test's
    // clock.
    EXPECT_EQ(logged, errorLogText(91, QStringLiteral("Falhou\r\nLinha: 3"), QStringLiteral("cmdPrint_Click"),
                                   QString::fromUtf8("Formulário frmPrint"), QDate(2026, 1, 15)));
    EXPECT_TRUE(logged.startsWith(
        QStringLiteral("15/01/2026 - Ocorreu um erro no sistema, por favor, informe a Quorvel todos\r\nos dados")));
    // "Linha: 3" is 8 characters: the style starts the next zone at 14, the title the one at 28.
    const QString zones = QStringLiteral("Linha: 3") + QString(6, ' ') + QStringLiteral(" 16 ") + QString(10, ' ') +
                          QStringLiteral("Erro - Ajude-nos a resolver.\r\n");
    // The padding adds up: 8 characters and 6 blanks reach 14, the style with a blank on each side
    // takes 4 more, and 10 blanks lead from 18 to 28.
    EXPECT_TRUE(logged.endsWith(QStringLiteral("\r\n") + zones)) << logged;
}

} // namespace
