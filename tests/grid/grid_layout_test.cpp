/*
 * Checks the grid's layout arithmetic without painting anything: metrics from fonts and settings,
 * hit testing, column and cell edges, stepping over rows and columns, automatic row height and the
 * visible area. Small models with chosen widths, heights and hidden or locked flags are passed to
 * free functions, and a fake text measurer with fixed character sizes keeps the expected pixels
 * independent of installed fonts. Most checks are tables whose rows can be recomputed by hand.
 */
#include "grid/grid_layout.h"
#include "grid/grid_model.h"
#include "tests/grid/fake_text_measure.h"
#include "tests/grid/grid_builders.h"

#include <gtest/gtest.h>

using namespace grid;
using grid_builders::modelOf;

namespace {

TEST(LayoutMetrics, FollowFontsAndProperties) {
    const FakeTextMeasurer header(7, 13);
    struct Case {
        const char* name;
        MetricSettings settings;
        int32_t previousRowHeight;
        int32_t checkBox, rowIndent, caption, band, rowHeight;
    };
    // The settings build on one another, so a change to one reaches those copied from it:
    // noHeaders keeps the caption, and images keeps the check boxes.
    MetricSettings plain;
    MetricSettings captioned = plain;
    captioned.hasCaption = true;
    MetricSettings noHeaders = captioned;
    noHeaders.columnHeaders = false;
    MetricSettings small = plain;
    small.columnHeaderSmall = true;
    MetricSettings threeLines = plain;
    threeLines.columnHeaderLines = 3;
    MetricSettings checks = plain;
    checks.rowCheckBoxes = true;
    MetricSettings images = checks;
    images.imageList = true;
    images.imageSize = QSize(16, 15);
    images.anyRowImage = true;
    MetricSettings imagesUnused = images;
    imagesUnused.anyRowImage = false;
    MetricSettings tall = plain;
    tall.minRowHeightPx = 20.5; // rounds half to even
    tall.minVerticalOffset = 0;
    // With a text height of 13 the header band is 13 for each line plus 13: 26 for one line, 52
    // for three. A caption adds its 20, and without headers only that 20 is left. Check boxes
    // raise the caption indent from 3 to 18, and a 16 pixel image adds 18 more, but only when some
    // row has an image.
    const Case cases[] = {
        {"new grid", plain, 0, -4, 3, 0, 26, 19},
        {"second computation", plain, 19, 16, 3, 0, 26, 19},
        {"caption", captioned, 19, 16, 3, 20, 46, 19}, // 13 * 1.5 = 19.5 rounds to 20
        {"no headers", noHeaders, 19, 16, 3, 20, 20, 19},
        {"small headers", small, 19, 16, 3, 0, 17, 19}, // 13/3 + 13 = 17.33
        {"three-line headers", threeLines, 19, 16, 3, 0, 52, 19},
        {"check boxes", checks, 19, 16, 18, 0, 26, 19},
        {"row images", images, 19, 16, 36, 0, 26, 19},
        {"image list, no row image", imagesUnused, 19, 16, 18, 0, 26, 19},
        {"minimum row height", tall, 15, 11, 3, 0, 26, 22},
    };
    for (const auto& c : cases) {
        LayoutMetrics m;
        // The row height goes in as the previous value and comes out as the new one. The check box
        // size follows the value going in, which is why a new grid starting at 0 gets -4 and the
        // second computation, starting at 19, gets 16, although both end at 19.
        int32_t rowHeight = c.previousRowHeight;
        ComputeLayoutMetrics(m, rowHeight, c.settings, header);
        EXPECT_EQ(m.CheckBoxSize, c.checkBox) << c.name;
        EXPECT_EQ(m.RowIndent, c.rowIndent) << c.name;
        EXPECT_EQ(m.CaptionHeight, c.caption) << c.name;
        EXPECT_EQ(m.HeaderBandHeight, c.band) << c.name;
        EXPECT_EQ(rowHeight, c.rowHeight) << c.name;
        EXPECT_EQ(m.HeaderTextHeight, 13) << c.name;
    }
}

TEST(LayoutMetrics, EllipsisFlagAndOverflowingOffset) {
    const FakeTextMeasurer header(7, 13);
    MetricSettings s;
    s.displayEllipsis = false;
    // The offset itself still fits 32 bits, whose limit is 2,147,483,647; the height computed from
    // it does not.
    s.minVerticalOffset = 2'000'000'000;
    LayoutMetrics m;
    // A value other than 0 shows that the call overwrites the flags instead of leaving them. They
    // are updated even though the same call refuses the new row height.
    m.ExtraTextFlags = 123;
    int32_t rowHeight = 19;
    ComputeLayoutMetrics(m, rowHeight, s, header);
    EXPECT_EQ(m.ExtraTextFlags, 0);
    EXPECT_EQ(rowHeight, 19); // too large for a Long: the old height stays
    s.displayEllipsis = true;
    ComputeLayoutMetrics(m, rowHeight, s, header);
    EXPECT_EQ(m.ExtraTextFlags, dt::kWordEllipsis);
}

// Columns 0..4 are 50, 60, 70 (hidden), 80 and 90 pixels wide.
class ColumnGeometry : public ::testing::Test {
protected:
    // Display order equals column order here, so positions and column indexes coincide.
    // Unscrolled, the visible columns end at 50, 110, 190 and 280; column 2 keeps its width of 70
    // but adds nothing to these sums.
    GridModel model = modelOf({{50}, {60}, {70, false}, {80}, {90}});

    ColumnStrip strip(int32_t scrollPos, int32_t freezeAtCol, int32_t rowNumberWidth = 0, int32_t rowIndent = 3) {
        return ColumnStrip{model.Columns(), model.ColOrder(), scrollPos, freezeAtCol, rowNumberWidth, rowIndent};
    }
};

TEST_F(ColumnGeometry, ColumnFromXWithFrozenHiddenAndScrolledColumns) {
    struct Case {
        int32_t scroll, freeze, rowNumbers;
        double x;
        int32_t expected;
    };
    // Each border gives 4 pixels to the column on its left, so column 0 answers up to 54 and
    // column 4 up to 284. A row-number band of 20 moves the first limit to 74. With position 0
    // frozen and scrolling at 3, column 0 covers 0 to 50 and column 3 covers 50 to 130, which puts
    // x = 140 in column 4.
    const Case cases[] = {
        {0, -1, 0, 0, -1},                                            // x <= 0 is no hit
        {0, -1, 0, 0.5, 0},  {0, -1, 0, 50, 0},   {0, -1, 0, 54, 0},  // up to 4 pixels past the border: the resize grip
        {0, -1, 0, 54.5, 1}, {0, -1, 0, 114, 1},  {0, -1, 0, 115, 3}, // the hidden column takes no room
        {0, -1, 0, 194, 3},  {0, -1, 0, 284, 4},  {0, -1, 0, 285, -1},
        {0, -1, 20, 74, 0}, // the first column drawn also takes the row-number band
        {0, -1, 20, 75, 1},  {0, -1, 20, 134, 1}, {3, -1, 0, 10, 3}, // scrolled: position 3 is drawn first
        {3, -1, 0, 90, 4},   {3, 0, 0, 10, 0},                       // frozen position 0 stays at the left
        {3, 0, 0, 60, 3},    {3, 0, 0, 140, 4},   {3, 1, 0, 60, 1},
        {3, 1, 0, 115, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnFromX(strip(c.scroll, c.freeze, c.rowNumbers), c.x), c.expected)
            << "scroll " << c.scroll << " freeze " << c.freeze << " rows " << c.rowNumbers << " x " << c.x;
}

TEST_F(ColumnGeometry, ColumnFromXOnAGridWithoutColumnsIsZero) {
    GridModel empty;
    const ColumnStrip none{empty.Columns(), empty.ColOrder(), 0, -1, 0, 3};
    // Without columns the answer is 0 even where a grid with columns gives -1, so 0 alone does not
    // prove that a column was hit.
    for (double x : {-5.0, 0.0, 100.0})
        EXPECT_EQ(ColumnFromX(none, x), 0) << x;
}

TEST_F(ColumnGeometry, ColumnBoundsFollowScrollingAndFreezing) {
    struct Case {
        int32_t scroll, freeze, rowNumbers, rowIndent, col;
        int32_t left, right;
    };
    // A column scrolled off or outside the grid gets a right edge of 0 and a left edge one below
    // the row-number width: 20 - 1 = 19, or -1 without the band. The right edge tells it from a
    // drawn column. An indent of 18 moves only the left edge of the first column, 20 + 18 = 38,
    // while its right edge stays at 20 + 50 = 70; the plain indent of 3 moves nothing.
    const Case cases[] = {
        {0, -1, 0, 3, 0, 0, 50},     {0, -1, 0, 3, 1, 50, 110},  {0, -1, 0, 3, 3, 110, 190},
        {0, -1, 20, 3, 3, 130, 210}, {0, -1, 0, 3, 2, 110, 180}, // a hidden column still gets edges
        {3, -1, 0, 3, 3, 0, 80},     {3, -1, 0, 3, 4, 80, 170},  {3, -1, 20, 3, 1, 19, 0}, // scrolled off
        {3, 0, 0, 3, 0, 0, 50},      {3, 0, 0, 3, 3, 50, 130},   {3, 0, 20, 3, 1, 19, 0},
        {0, -1, 20, 18, 0, 38, 70},                           // row indent: the text area starts after it
        {0, -1, 20, 18, 1, 70, 130}, {3, -1, 0, 3, 9, -1, 0}, // outside the grid
    };
    for (const auto& c : cases) {
        const ColumnEdges edges = ColumnBounds(strip(c.scroll, c.freeze, c.rowNumbers, c.rowIndent), c.col);
        EXPECT_EQ(edges.left, c.left) << "scroll " << c.scroll << " freeze " << c.freeze << " col " << c.col;
        EXPECT_EQ(edges.right, c.right) << "scroll " << c.scroll << " freeze " << c.freeze << " col " << c.col;
    }
}

TEST(RowGeometry, RowFromYWithHiddenRowsAndBorders) {
    const GridModel model = modelOf({{50}}, {{20}, {20, false}, {30}, {20}});
    struct Case {
        int32_t top, band;
        double y;
        int32_t expected;
    };
    // Below a band of 26, row 0 ends at 46, row 2 at 76 and row 3 at 96. A hit needs y greater
    // than the band, except with no band at all, where even a negative y falls on the first row.
    const Case cases[] = {
        {0, 26, 10, -1},  {0, 26, 26, -1}, // the header band
        {0, 26, 26.5, 0}, {0, 26, 46, 0},  // the border belongs to the upper row
        {0, 26, 47, 2},                    // hidden row 1 takes no room
        {0, 26, 76, 2},   {0, 26, 77, 3},  {0, 26, 96, 3}, {0, 26, 97, -1},
        {2, 26, 27, 2},   {0, 0, 0, 0},    {0, 0, -3, 0}, // no header band: rows start at the top
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowFromY(model, c.top, c.band, c.y), c.expected)
            << "top " << c.top << " band " << c.band << " y " << c.y;
    // A grid without rows gives -1, unlike the column search, which gives 0 without columns.
    EXPECT_EQ(RowFromY(modelOf({{50}}), 0, 26, 40), -1);
}

TEST(RowGeometry, PageTopRowWalksUpUntilThePageIsFull) {
    // The result is the first visible row that no longer fits, not the topmost one that does. For
    // a page of 90: 26 + 20 + 20 + 20 = 86 after rows 4, 3 and 1, and row 0 would make 106. If
    // everything fits the result is -1. A start past the end counts as the last row.
    const GridModel model = modelOf({{50}}, {{20}, {20}, {20, false}, {20}, {20}});
    EXPECT_EQ(PageTopRow(model, 4, 26, 90), 0); // rows 4, 3 and 1 fill 26 + 60; row 0 is the first not to fit
    EXPECT_EQ(PageTopRow(model, 4, 26, 66), 1); // exactly full after row 3
    EXPECT_EQ(PageTopRow(model, 4, 26, 500), -1);
    EXPECT_EQ(PageTopRow(model, -1, 26, 90), -1);
    EXPECT_EQ(PageTopRow(model, 99, 26, 90), 0);
}

TEST(CellGeometry, RectanglesFollowTheAlignmentCode) {
    GridModel model = modelOf({{100}, {40}}, {{30}});
    model.column(0).LeftPx = 10;
    // Rows start at an indent of 20, check boxes are 16 square and images 12 by 10. The cell
    // therefore spans 10 + 20 = 30 to 130 across and 100 to 130 down.
    const CellRectMetrics metrics{20, 16, 12, 10};
    struct Case {
        int32_t alignment, kind;
        PixelRect expected;
    };
    // Alignments 0, 1 and 2 mean left, centre and right; adding 4 centres vertically and adding 8
    // moves to the bottom. Boxes keep 1 pixel from the sides and 2 from top and bottom, so code 10
    // ends at 130 - 1 = 129 and 130 - 2 = 128. Codes 3, 7 and 11 name no placement: the box then
    // lies at the bare indent and top 0, ignoring the cell's position.
    const Case cases[] = {
        {0, kCellCheckBox, {31, 102, 47, 118}},
        {1, kCellCheckBox, {72, 102, 88, 118}},
        {2, kCellCheckBox, {113, 102, 129, 118}},
        {4, kCellCheckBox, {31, 107, 47, 123}},
        {5, kCellCheckBox, {72, 107, 88, 123}},
        {6, kCellCheckBox, {113, 107, 129, 123}},
        {8, kCellCheckBox, {31, 112, 47, 128}},
        {9, kCellCheckBox, {72, 112, 88, 128}},
        {10, kCellCheckBox, {113, 112, 129, 128}},
        {3, kCellCheckBox, {20, 0, 36, 16}},
        {7, kCellCheckBox, {20, 0, 36, 16}},
        {11, kCellCheckBox, {20, 0, 36, 16}},
        {4, kCellArea, {31, 100, 131, 130}},
        {6, kCellArea, {29, 100, 129, 130}},
        {4, 9, {31, 102, 31, 102}}, // an unknown kind: an empty box placed as alignment 0
    };
    for (const auto& c : cases) {
        model.column(0).Alignment = c.alignment;
        EXPECT_EQ(CellRect(model, 0, 0, 100, c.kind, metrics), c.expected)
            << "alignment " << c.alignment << " kind " << c.kind;
    }
    // Images follow their own alignment, not the text's, which is still 4 here. Centred: 30 + (100
    // - 12) / 2 = 74 and 100 + (30 - 10) / 2 = 110.
    model.column(0).ImageAlignment = 5;
    EXPECT_EQ(CellRect(model, 0, 0, 100, kCellImage, metrics), (PixelRect{74, 110, 86, 120}));
    // A row or column that does not exist gives an empty rectangle.
    EXPECT_EQ(CellRect(model, 5, 0, 100, kCellArea, metrics), PixelRect{});
    EXPECT_EQ(CellRect(model, 0, 2, 100, kCellArea, metrics), PixelRect{});
}

TEST(RowStepping, SkipsHiddenAndLockedRows) {
    // Rows 0..7: 2 hidden, 3 and 4 locked, 7 hidden.
    const GridModel model =
        modelOf({{50}}, {{}, {}, {20, false}, {20, true, true}, {20, true, true}, {}, {}, {20, false}});
    struct Case {
        bool down;
        int32_t cur, step, mask, expected;
    };
    // A step counts acceptable rows only: three down from 0 pass 1 and 5 and end at 6. A step of 0
    // acts as 1. Running out of rows gives the first or last row of the grid without testing it,
    // so going down can end on row 7 although it is hidden.
    const Case cases[] = {
        {true, 0, 1, 0, 1},
        {true, 1, 1, 0, 5},
        {true, 1, 1, kAllowLockedRows, 3},
        {true, 5, 1, 0, 6},
        {true, 6, 1, 0, 7}, // past the last acceptable row: the last row
        {true, 7, 1, 0, 7},
        {true, -1, 1, 0, 0},
        {true, 0, 3, 0, 6},
        {true, 0, 0, 0, 1},
        {false, 6, 1, 0, 5},
        {false, 5, 1, 0, 1},
        {false, 5, 1, kAllowLockedRows, 4},
        {false, 1, 1, 0, 0},
        {false, 0, 1, 0, 0},
        {false, 6, 4, 0, 0},
        {false, 6, 0, 0, 5},
        {false, -1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const int32_t got =
            c.down ? StepRowDown(model, c.cur, c.step, c.mask) : StepRowUp(model, c.cur, c.step, c.mask);
        EXPECT_EQ(got, c.expected) << (c.down ? "down" : "up") << " from " << c.cur << " step " << c.step;
    }
    const GridModel empty = modelOf({{50}});
    // Without rows, down gives -1 but up gives 0, which is no row either; the row count has to be
    // checked separately.
    EXPECT_EQ(StepRowDown(empty, -1, 1, 0), -1);
    EXPECT_EQ(StepRowUp(empty, -1, 1, 0), 0);
}

TEST(ColumnStepping, WrapsOverHiddenAndLockedColumns) {
    // Display positions 0..4: 1 hidden, 3 locked.
    const GridModel model = modelOf({{50}, {50, false}, {50}, {50, true, true}, {50}});
    struct Case {
        bool next;
        int32_t cur;
        bool fromEdge;
        int32_t expected;
    };
    // Both directions wrap around the ends. With fromEdge the current position is ignored and the
    // search starts outside the grid, so next finds 0 and prev finds 4.
    const Case cases[] = {
        {true, 0, false, 2},  {true, 2, false, 4},  {true, 4, false, 0},  {true, -1, false, 0}, {true, 2, true, 0},
        {false, 4, false, 2}, {false, 2, false, 0}, {false, 0, false, 4}, {false, 2, true, 4},  {false, 9, false, 4},
    };
    for (const auto& c : cases) {
        const int32_t got =
            c.next ? NextEditableCol(model, c.cur, c.fromEdge) : PrevEditableCol(model, c.cur, c.fromEdge);
        EXPECT_EQ(got, c.expected) << (c.next ? "next" : "prev") << " from " << c.cur;
    }
    const GridModel allLocked = modelOf({{50, true, true}, {50, false}});
    // With nothing editable, the hidden column at position 1 comes back in both directions, so the
    // result alone does not prove that a column can be edited.
    EXPECT_EQ(NextEditableCol(allLocked, 0, false), 1);
    EXPECT_EQ(PrevEditableCol(allLocked, 0, false), 1);
    EXPECT_EQ(NextEditableCol(GridModel{}, 0, false), -1);
}

TEST(AutoRowHeight, GrowsToTheTallestWrappedCellUpToTheLineLimit) {
    const FakeTextMeasurer cellFont(10, 13);
    const GridModel model = modelOf({{75}, {40}});
    GridRow row;
    // One cell for each column of the model.
    row.Cells.resize(2);
    // Default height 19 with offset 2: one line is 13 pixels; a wrapped cell is measured 70 wide, 2 down.
    struct Case {
        const char* first;
        bool wrapFirst;
        const char* second;
        int32_t maxLines;
        int32_t expected;
    };
    // The 4 is the offset of 2 above and below. At 10 pixels a character, "one two" fills the
    // width of 70 exactly, while "three four" needs 100 and breaks, giving three lines of 13. The
    // line cap replaces the whole text height, including the 2 pixels above a wrapped text, so two
    // lines give 26 + 4 and not 28 + 4.
    const Case cases[] = {
        {"short", false, "x", 0, 17},                    // one line, no wrapping: DefaultRowHeight - 2
        {"short", true, "x", 0, 19},                     // the wrapped cell's 2 pixels above its text count
        {"one two three four", true, "", 0, 2 + 39 + 4}, // "one two", "three", "four"
        {"one two three four", true, "", 2, 26 + 4},     // capped at two lines
        {"one two three four", false, "", 0, 17},        // not wrapped: one line, however wide
        {"", false, "a\r\nb\r\nc\r\nd", 0, 52 + 4},      // unwrapped cells grow by their own line breaks
    };
    for (const auto& c : cases) {
        // The row is reused for every case, so the flag has to be cleared as well as set.
        row.Cells[0].Flags = c.wrapFirst ? GridFlag::kCellWordWrap : 0;
        row.Cells[0].Text = QString::fromLatin1(c.first);
        row.Cells[1].Text = QString::fromLatin1(c.second);
        EXPECT_EQ(AutoRowHeight(row, model.Columns(), cellFont, 0, 19, 2, c.maxLines), c.expected)
            << c.first << " / " << c.second << " wrap " << c.wrapFirst << " lines " << c.maxLines;
    }
}

TEST(VisibleArea, TwipsLessBarsBorderAndRowNumbers) {
    // A pixel is 15 twips. A scroll bar takes 240 (16 pixels), the border 60 (4 pixels) and the
    // row numbers 20 * 15 = 300. Only the width gives up a further 15; the height does not.
    EXPECT_EQ(VisibleWidthTwips(400, false, 0, 0), 400 * 15 - 15);
    EXPECT_EQ(VisibleWidthTwips(400, true, 1, 20), 400 * 15 - 240 - 60 - 15 - 300);
    EXPECT_EQ(VisibleHeightTwips(300, false, 0), 4500);
    EXPECT_EQ(VisibleHeightTwips(300, true, 1), 4500 - 240 - 60);
}

} // namespace
