/*
 * Checks PlanCellToolTip, which turns a description of a cell and a text measurer into a tooltip
 * plan, or into nothing when the text fits its cell. The plan holds the size, the text rectangle
 * and the drawing flags. The fake measurer gives fixed character sizes, so the expected pixels can
 * be worked out by hand and no grid or window is needed.
 */
#include "grid/cell_tooltip_layout.h"
#include "grid/text_measure.h"
#include "tests/grid/fake_text_measure.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

// Characters 7 pixels wide, lines 13 high: the padding unit is 56 / 14 = 4 pixels and, with a vertical
// offset of 2, rows get 6 pixels of padding. A column of 92 leaves a one-line text 92 - 4 = 88 pixels.
CellToolTipCell cellWith(const QString& text) {
    CellToolTipCell cell;
    cell.text = text;
    // One line of 13 plus 6 of padding. A row of two lines is 26 + 6 = 32, as used in the table
    // below.
    cell.rowHeight = 19;
    cell.columnWidth = 92;
    cell.imageWidth = 16;
    cell.headerTextHeight = 13;
    cell.minVerticalOffset = 2;
    cell.alignment = 6;
    // Far more room than these texts need, so the screen edge plays no part unless a test lowers
    // it.
    cell.screenRoom = 10000;
    return cell;
}

const QString k12 = QStringLiteral("abcdefghijkl");  // 84 pixels
const QString k13 = QStringLiteral("abcdefghijklm"); // 91 pixels
const QString kThreeWords = QStringLiteral("aaaaa bbbbb ccccc");

TEST(CellToolTipPlan, OnlyForATextThatDoesNotFit) {
    const FakeTextMeasurer measurer;
    struct Case {
        const char* name;
        CellToolTipCell cell;
        bool tooltip;
    };
    // The cell is taken by value, so each case changes its own copy.
    auto with = [](CellToolTipCell cell, auto change) {
        change(cell);
        return cell;
    };
    // Twelve characters need 84 + 4 = 88 pixels, just the room there is. An image of 16 or an
    // indent of 18 takes that away. Wrapped, "aaaaa bbbbb" (77 pixels) fills one line and "ccccc"
    // a second: 26 pixels, too high for a row of 19 but not for one of 32.
    const Case cases[] = {
        {"text plus padding exactly as wide as the room", cellWith(k12), false},
        {"one pixel too wide", cellWith(k13), true},
        {"an image takes room", with(cellWith(k12), [](auto& c) { c.showsImage = true; }), true},
        {"the row indent takes room", with(cellWith(k12), [](auto& c) { c.rowIndent = 18; }), true},
        {"wrapped onto two lines in a row of one", with(cellWith(kThreeWords), [](auto& c) { c.wordWrapped = true; }),
         true},
        {"wrapped onto two lines in a row of two",
         with(cellWith(kThreeWords), [](auto& c) { c.wordWrapped = true, c.rowHeight = 32; }), false},
        {"an expanded row keeps room for its mark",
         with(cellWith(kThreeWords), [](auto& c) { c.wordWrapped = true, c.rowHeight = 32, c.expandMark = true; }),
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanCellToolTip(c.cell, measurer).has_value(), c.tooltip) << c.name;
}

TEST(CellToolTipPlan, OneLineSitsAsInTheCell) {
    const auto plan = PlanCellToolTip(cellWith(k13), FakeTextMeasurer());
    ASSERT_TRUE(plan);
    // The text, a padding unit of 4 on either side, and 3 pixels more.
    EXPECT_EQ(plan->width, 91 + 8 + 3);
    EXPECT_EQ(plan->height, 19 + 6); // the row's height: the text is lower
    EXPECT_EQ(plan->textRect, (PixelRect{2, -1, 96, 25}));
    // A single line keeps the cell's own alignment, 6.
    EXPECT_EQ(plan->flags, 6 | dt::kWordBreak | dt::kSingleLine);

    CellToolTipCell first = cellWith(k13);
    first.firstColumn = true;
    // In the first column the text starts 3 pixels further right than the 2 above.
    EXPECT_EQ(PlanCellToolTip(first, FakeTextMeasurer())->textRect.left, 5);
}

TEST(CellToolTipPlan, SeveralLinesReadFromTheTopLeft) {
    const auto plan = PlanCellToolTip(cellWith(QStringLiteral("abcdefghij\r\nklmnopqrstuv")), FakeTextMeasurer());
    ASSERT_TRUE(plan);
    // Neither the alignment nor the single-line flag is carried over once there are several lines.
    EXPECT_EQ(plan->flags, dt::kWordBreak);
    // The longer line counts: twelve characters, 84 pixels.
    EXPECT_EQ(plan->width, 84 + 11);
    EXPECT_EQ(plan->height, 26 + 6);
}

TEST(CellToolTipPlan, NearTheScreenEdgeWrapsToTheRoomLeft) {
    CellToolTipCell cell = cellWith(kThreeWords); // 119 pixels on one line
    const auto wide = PlanCellToolTip(cell, FakeTextMeasurer());
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 119 + 11);
    EXPECT_EQ(wide->flags, 6 | dt::kWordBreak | dt::kSingleLine);

    cell.screenRoom = 100; // wrapped to 100 - 8: "aaaaa bbbbb" / "ccccc"
    const auto narrowed = PlanCellToolTip(cell, FakeTextMeasurer());
    ASSERT_TRUE(narrowed);
    // The width follows the longest wrapped line, 77 pixels, so the tooltip is 88 wide and stays
    // below the 100 available.
    EXPECT_EQ(narrowed->width, 77 + 11);
    EXPECT_EQ(narrowed->height, 26 + 6);
    EXPECT_EQ(narrowed->flags, dt::kWordBreak);
}

} // namespace
