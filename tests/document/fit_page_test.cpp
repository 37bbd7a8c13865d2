/*
 * Checks how FitPage decides what goes on the rest of a page. It gathers a unit, meaning items
 * tied together by rows, spans or keeping with the next, measures it against the room left, and
 * answers through a PageFit whether it is placed, moved, broken after an item or cut between
 * lines. The main test is a table of small documents; the others check the heights the decision
 * rests on, the marks of repeated rows and when items are measured again. Items count from 1. With
 * Arial at 20 twips per point, the expected heights can be worked out by hand.
 */
#include "document/fit_item.h"
#include "tests/document/document_object_test.h"

#include <functional>
#include <optional>

namespace {

// Small documents of bare blocks (lines of 20 twips per point, no inner margin) and picture boxes, fitted into a
// room of the page.
class FitPageTest : public DocumentObjectTest {
protected:
    // The cell is tied to its template by key alone, so the tests add the template first.
    std::shared_ptr<qcTextBlock> addCell(const QString& templateKey, int lines) {
        doc->AddTextBlock(linesOfText(lines), templateKey);
        return doc->DocumentItems().RecentTextBlock();
    }
    std::shared_ptr<qcFormatBlock> addCellTemplate(const QString& key) {
        doc->AddTemplateBlock(QStringLiteral("Arial"), 10, key);
        std::shared_ptr<qcFormatBlock> made = asFormatBlock(doc->Templates().Item(key));
        // A new block starts with an inner margin of one printer pixel. Without it a line of Arial
        // 10 is exactly 200 high.
        made->setBorderMargin(0);
        return made;
    }
};

// One call of FitPage. The room is what is left of the page, the body is the full height a fresh
// page offers, and splitLineIn is the line a cut block continues from, 0 for none. From used on,
// the fields are expected results. Break code 0 means go on, 1 a new page before the unit, 2 a new
// page after what was placed. Last item 0 means nothing was placed and the unit must be fitted
// again on the next page.
struct FitCase {
    const char* name;
    std::function<void()> build;
    float room;
    float body;
    bool nothingPlaced;
    int32_t splitLineIn;
    float used;
    int32_t lastItem;
    int32_t breakCode;
    int32_t splitLine;
    int32_t splitPosition;
};

TEST_F(FitPageTest, AUnitIsPlacedMovedBrokenOrCutAsThePageAllows) {
    const auto keepsWithNext = [](const std::shared_ptr<qcFormatBlock>& b) { b->setKeepWithNext(true); };
    const FitCase cases[] = {
        {"10 lines of 240 cut after line 4", [&] { addBareBlock(10, 12); }, 1000, 5000, false, 0, 960, 1, 2, 5, 13},
        {"the cut block continued from line 5", [&] { addBareBlock(10, 12); }, 5000, 5000, true, 5, 1440, 1, 0, 0, 0},
        {"not even the first line fits: fitted again on the next page", [&] { addBareBlock(10, 12); }, 200, 5000, false,
         0, 2400, 0, 1, 0, 0},
        {"a split line of 1 begins the block, its top space counted", [&] { addBareBlock(2)->setTop(100); }, 5000, 5000,
         true, 1, 500, 1, 0, 0, 0},
        {"lines of 240.5 add up in whole twips", [&] { addBareBlock(4, 12)->setLineSpacing(0.5); }, 720, 5000, false, 0,
         720, 1, 2, 4, 10},
        {"every line fits but the bottom margin does not: placed whole",
         [&] { addBareBlock(5)->setBorderMargin(2.4f); }, 1004, 5000, false, 0, 1004.8f, 1, 0, 0, 0},
        {"two keeping rows of 600 in 1000: moved whole",
         [&] {
             // Together 1200, more than the room of 1000 but less than the body, so moving both
             // keeps them together. The unit's last item and full height are still reported.
             keepsWithNext(addBareBlock(1, 30));
             addBareBlock(1, 30);
         },
         1000, 5000, false, 0, 1200, 2, 1, 0, 0},
        {"two keeping rows taller than a page: broken after the first",
         [&] {
             // The same rows against a body of 1100: no page could hold 1200, so moving would gain
             // nothing and the pair is parted after the first row.
             keepsWithNext(addBareBlock(1, 30));
             addBareBlock(1, 30);
         },
         1000, 1100, false, 0, 600, 1, 2, 0, 0},
        {"a keep chain's last block cut under its earlier rows",
         [&] {
             // The first row takes 600 and leaves 400, enough for two of the six lines. A cut in
             // the last block still keeps the rows above it joined to its beginning, so the unit
             // is not moved although a fresh page could hold it.
             keepsWithNext(addBareBlock(1, 30));
             addBareBlock(6);
         },
         1000, 5000, false, 0, 1000, 2, 2, 3, 7},
        {"a picture taller than the room goes to the next page", [&] { addPictureBox(3000); }, 1000, 5000, false, 0,
         3000, 1, 1, 0, 0},
        {"a picture taller than a page, with little of the page left, starts the next page",
         [&] { addPictureBox(6000); }, 1000, 5000, false, 0, 6000, 0, 1, 0, 0},
        {"break after an item that fits", [&] { addBareBlock(1)->setNewPage(2); }, 5000, 5000, false, 0, 200, 1, 2, 0,
         0},
        {"break after an item that keeps with the next: after the next",
         [&] {
             // The break mark of the first item waits until the item it keeps with is placed. It
             // then falls after item 2, and item 3 is left for the next page.
             const std::shared_ptr<qcFormatBlock> first = addBareBlock(1);
             first->setNewPage(2);
             keepsWithNext(first);
             addBareBlock(1);
             addBareBlock(1);
         },
         5000, 5000, false, 0, 400, 2, 2, 0, 0},
        {"break before the unit's first item: none",
         [&] {
             // A break mark on the item a unit begins with yields no break here; it counts when
             // met further into the unit, as in the next case.
             addBareBlock(1)->setNewPage(1);
             addBareBlock(1);
         },
         5000, 5000, false, 0, 200, 1, 0, 0, 0},
        {"break before an item the unit keeps with: moved whole, its height counted",
         [&] {
             // The mark sits on item 2, but item 1 may not be parted from it, so the break comes
             // before both: 200 + 600 = 800.
             keepsWithNext(addBareBlock(1));
             addBareBlock(3)->setNewPage(1);
             addBareBlock(1);
         },
         5000, 5000, false, 0, 800, 2, 1, 0, 0},
        {"a text block keeps with the next as its template says",
         [&] {
             // The template's setting counts for a cell that asks for it through
             // UseTemplateKeepNext. The next case leaves that out, and the cell stands alone.
             addCellTemplate(QStringLiteral("T"))->setKeepWithNext(true);
             addCell(QStringLiteral("T"), 1)->setUseTemplateKeepNext(true);
             addBareBlock(1);
         },
         5000, 5000, false, 0, 400, 2, 0, 0, 0},
        {"a text block that keeps its own keep",
         [&] {
             addCellTemplate(QStringLiteral("T"))->setKeepWithNext(true);
             addCell(QStringLiteral("T"), 1);
             addBareBlock(1);
         },
         5000, 5000, false, 0, 200, 1, 0, 0, 0},
        {"a text block cut along the lines its template measured",
         [&] {
             addCellTemplate(QStringLiteral("T"));
             addCell(QStringLiteral("T"), 5);
         },
         700, 5000, false, 0, 600, 1, 2, 4, 10},
        {"a picture spanning the next two blocks",
         [&] {
             // The spanned blocks need 300 + 400 = 700, less than the picture's 1000. The picture
             // sets the height, and all three items are placed as one unit.
             addPictureBox(1000)->setBlockSpan(2);
             addBareBlock(1, 15);
             addBareBlock(1, 20);
         },
         5000, 5000, false, 0, 1000, 3, 0, 0, 0},
        {"two blocks spanned taller than the picture",
         [&] {
             // Here the picture is 500 high and the blocks beside it set the height.
             addPictureBox(500)->setBlockSpan(2);
             addBareBlock(1, 15);
             addBareBlock(1, 20);
         },
         5000, 5000, false, 0, 700, 3, 0, 0, 0},
        {"a cut block that breaks after itself does so after its last part",
         [&] { addBareBlock(10, 12)->setNewPage(2); }, 5000, 5000, true, 5, 1440, 1, 2, 0, 0},
        {"the document ends inside a row: the row ends with it", [&] { addBareBlock(2)->setVAlignNextItem(true); },
         5000, 5000, false, 0, 400, 1, 0, 0, 0},
        // On a page that holds nothing yet something is always placed: a new page would offer no more room.
        {"a line taller than an empty page still goes on it", [&] { addBareBlock(1, 300); }, 5000, 5000, true, 0, 6000,
         1, 0, 0, 0},
        {"the first of two tall lines goes on an empty page", [&] { addBareBlock(2, 300); }, 5000, 5000, true, 0, 6000,
         1, 2, 2, 4},
        {"a continued line taller than an empty page still goes on it", [&] { addBareBlock(3, 300); }, 5000, 5000, true,
         2, 6000, 1, 2, 3, 7},
        {"a unit taller than the room under repeated rows stays on an empty page",
         [&] {
             // 1200 does not fit in 1000, but nothing is on the page yet, so moving the unit would
             // repeat the same situation on the next page. It stays and overruns the room.
             keepsWithNext(addBareBlock(1, 30));
             addBareBlock(1, 30);
         },
         1000, 5000, true, 0, 1200, 2, 0, 0, 0},
        // A row is never cut between lines, and never drawn over the footer or past the sheet.
        {"a row taller than a page with less than half the page left starts the next page, fitted again there",
         [&] {
             // The row is 30 × 200 = 6000 high, more than the body of 5000. The limit is half a
             // body, 2500: with 2400 left it waits for a fresh page, and with 2500 left, as in the
             // next case, it starts here and takes what is left.
             addBareBlock(30)->setVAlignNextItem(true);
             addBareBlock(1);
         },
         2400, 5000, false, 0, 6000, 0, 1, 0, 0},
        {"a row taller than a page with half the page left is cut at the body's end there",
         [&] {
             addBareBlock(30)->setVAlignNextItem(true);
             addBareBlock(1);
         },
         2500, 5000, false, 0, 2500, 2, 2, 0, 0},
        {"a row taller than a page, on a page of its own, takes the body and ends the page",
         [&] {
             // The row is cut down to the body's 5000 and the page ends with it, so item 3 starts
             // on the next page.
             addBareBlock(30)->setVAlignNextItem(true);
             addBareBlock(1);
             addBareBlock(1);
         },
         5000, 5000, true, 0, 5000, 2, 2, 0, 0},
        {"a row taller than a page under rows it keeps with: the rows go first",
         [&] {
             // Placing the short row and ending the page gives the tall row a page of its own,
             // even though the two were meant to stay together.
             keepsWithNext(addBareBlock(1));
             addBareBlock(30)->setVAlignNextItem(true);
             addBareBlock(1);
         },
         5000, 5000, true, 0, 200, 1, 2, 0, 0},
        {"rows taller than the room under repeated rows: the first ones stay on an empty page",
         [&] {
             // Three rows of 1000 exceed the body of 2500, so they cannot stay together on any
             // page. On an empty page the first two stay, 2000 in all, although the room is just
             // 900.
             keepsWithNext(addBareBlock(1, 50));
             keepsWithNext(addBareBlock(1, 50));
             addBareBlock(1, 50);
         },
         900, 2500, true, 0, 2000, 2, 2, 0, 0},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the document makes the next case's items count from 1 again.
        doc->Reset();
        c.build();
        PageFit fit;
        // The split line is both input and output: FitPage reads the line to begin from and then
        // writes the line where the next part begins. A new PageFit keeps one case from leaking
        // into the next.
        fit.SplitLine = c.splitLineIn;
        const float used = doc->FitPage(1, c.room, c.body, fit, true, c.nothingPlaced);
        EXPECT_FLOAT_EQ(used, c.used);
        EXPECT_EQ(fit.LastItem, c.lastItem);
        EXPECT_EQ(fit.BreakCode, c.breakCode);
        EXPECT_EQ(fit.SplitLine, c.splitLine);
        EXPECT_EQ(fit.SplitPosition, c.splitPosition);
    }
}

// The items are 300, 500 and 200 high. The first two are joined to the item after them, so the row
// is 1 to 3, and all three take its height of 500.
TEST_F(FitPageTest, ARowIsAsTallAsItsTallestItemWhoseRowHeightEveryItemTakes) {
    addBareBlock(1, 15)->setVAlignNextItem(true);
    addPictureBox(500)->setVAlignNextItem(true);
    addBareBlock(1, 10);
    addBareBlock(1, 50);
    PageFit fit;
    EXPECT_FLOAT_EQ(doc->FitPage(1, 5000, 5000, fit, true, true), 500);
    EXPECT_EQ(fit.LastItem, 3);
    EXPECT_FLOAT_EQ(blockAt(1)->RowHeight(), 500);
    EXPECT_FLOAT_EQ(asPicture(item(2))->RowHeight(), 500);
    EXPECT_FLOAT_EQ(blockAt(3)->RowHeight(), 500);
    EXPECT_FLOAT_EQ(blockAt(4)->RowHeight(), 0); // not of the unit: not even measured
    EXPECT_FLOAT_EQ(blockAt(1)->PositionStartTwip(), 0);
    EXPECT_FLOAT_EQ(blockAt(3)->PositionEndTwip(), 500); // the row's last block ends it

    // With two of the row heights cleared, Row_Height must work the row out again, and it writes
    // the result back to the items.
    setRowHeightOf(*item(1), 0);
    setRowHeightOf(*item(3), 0);
    EXPECT_FLOAT_EQ(doc->Row_Height(1), 500);
    EXPECT_FLOAT_EQ(blockAt(1)->RowHeight(), 500);
    EXPECT_FLOAT_EQ(doc->Row_Height(4), 1000);
    // Without the picture, the tallest in the row is item 1 with 15 × 20 = 300.
    asPicture(item(2))->setBlockSpan(1); // a spanning item does not count in its row
    EXPECT_FLOAT_EQ(doc->Row_Height(1), 300);
}

// The span of 2 covers item 2 and the row made of items 3 and 4; item 5 lies outside. The height
// passed in is added to those of the spanned rows, and the sum is compared with the picture's own
// height: 100 + 300 + 600 = 1000 loses to 3000.
TEST_F(FitPageTest, ASpanTakesTheTallerOfItselfAndTheItemsItSpans) {
    addPictureBox(1000)->setBlockSpan(2);
    addBareBlock(1, 15);
    addBareBlock(1, 20)->setVAlignNextItem(true);
    addBareBlock(1, 30);
    addBareBlock(1, 50);
    EXPECT_FLOAT_EQ(doc->SpanBlockHeight(1, 500), 1400); // 500 + 300 + the row of 400 and 600
    EXPECT_FLOAT_EQ(doc->SpanBlockHeight(1, 1500), 2400);
    asPicture(item(1))->setHeight(3000);
    EXPECT_FLOAT_EQ(doc->SpanBlockHeight(1, 100), 3000);
}

// The run is summed by rows, not by items: the first three share a row of 500, and item 4 adds
// 400.
TEST_F(FitPageTest, TheRepeatedRowsAreAsTallAsTheirRows) {
    addBareBlock(1, 15)->setVAlignNextItem(true);
    addPictureBox(500)->setVAlignNextItem(true);
    addBareBlock(1, 10);
    addBareBlock(1, 20);
    EXPECT_FLOAT_EQ(doc->RepeatHeaderHeight(1, 4), 900);
    EXPECT_FLOAT_EQ(doc->RepeatHeaderHeight(4, 4), 400);
}

// The marks of the run repeated at the top of pages, a text block's taken from its template.
TEST_F(FitPageTest, RepeatMarksNameTheRunRepeatedAtTheTopOfPages) {
    addCellTemplate(QStringLiteral("H"))->setPageHeaderRepeatStart(true);
    addCellTemplate(QStringLiteral("E"))->setPageHeaderRepeatEnd(true);
    addCell(QStringLiteral("H"), 1)->setVAlignNextItem(true);
    addCell(QStringLiteral("E"), 1);
    addBareBlock(1)->setPageHeaderStop(true);
    // The same PageFit serves both calls. The first unit ends at item 2 and finds no stop mark.
    // The second begins at item 3, adds the stop and keeps the start found earlier, so the caller
    // must carry one PageFit through the document.
    PageFit fit;
    doc->FitPage(1, 5000, 5000, fit, true, true);
    EXPECT_TRUE(fit.RepeatFound);
    EXPECT_EQ(fit.RepeatStart, 1);
    EXPECT_EQ(fit.RepeatEnd, 2);
    EXPECT_EQ(fit.RepeatStop, 0);
    doc->FitPage(3, 5000, 5000, fit, true, false);
    EXPECT_EQ(fit.RepeatStop, 3);
    EXPECT_EQ(fit.RepeatStart, 1);
}

// The false argument lets FitPage reuse stored heights; the tests above pass true and have
// everything measured.
TEST_F(FitPageTest, ItemsAreMeasuredAgainOnlyWhenOutOfDate) {
    const std::shared_ptr<qcFormatBlock> column = addCellTemplate(QStringLiteral("T"));
    const std::shared_ptr<qcTextBlock> cell = addCell(QStringLiteral("T"), 1);
    PageFit fit;
    EXPECT_FLOAT_EQ(doc->FitPage(1, 5000, 5000, fit, false, true), 200);
    cell->setHeightTwip(123); // a stale height is kept while nothing says it is out of date
    EXPECT_FLOAT_EQ(doc->FitPage(1, 5000, 5000, fit, false, true), 123);
    // Changing the template is enough to put its cells out of date: at size 20 the line is 400
    // high, and the planted 123 is gone.
    column->setFontSize(20); // the template changed
    EXPECT_FLOAT_EQ(doc->FitPage(1, 5000, 5000, fit, false, true), 400);
    cell->setHeightTwip(123);
    // A changed printer puts heights out of date too, though neither the cell nor its template was
    // touched.
    pageValues().PrinterDirty = true;
    EXPECT_FLOAT_EQ(doc->FitPage(1, 5000, 5000, fit, false, true), 400);
}

} // namespace
