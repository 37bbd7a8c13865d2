#include "tests/grid/paint_support.h"

#include <gtest/gtest.h>

namespace {

// A grid two columns wide whose client area holds exactly ten rows below the headers.
class ScrollTest : public PaintedGridTest {
protected:
    void tenRowsHigh(int rows, int cols = 2) {
        grid->resize(420, headerBand() + 10 * rowHeight() + rowHeight() / 2);
        fill(cols, rows);
        show();
    }
    int32_t top() const { return CellGridPaintProbe::barValue(*grid, kVertical); }
    int32_t left() const { return CellGridPaintProbe::barValue(*grid, kHorizontal); }
};

TEST_F(ScrollTest, HundredRowsWithTenVisible) {
    tenRowsHigh(100);
    EXPECT_TRUE(CellGridPaintProbe::barShown(*grid, kVertical));
    EXPECT_FALSE(CellGridPaintProbe::barShown(*grid, kHorizontal));
    EXPECT_EQ(CellGridPaintProbe::lastBarValue(*grid, kVertical), 90);

    grid->setTotalsLineShow(true);
    grid->Refresh();
    EXPECT_EQ(CellGridPaintProbe::lastBarValue(*grid, kVertical), 92);
}

TEST_F(ScrollTest, BarsFollowTheContent) {
    tenRowsHigh(100);
    CellGridPaintProbe::setBarValue(*grid, kVertical, 40);
    ASSERT_EQ(top(), 40);

    // Rows that all fit: the top row goes back to 0 before the bar is hidden.
    while (grid->Rows() > 5)
        grid->RemoveRow(grid->Rows() - 1);
    EXPECT_FALSE(CellGridPaintProbe::barShown(*grid, kVertical));
    EXPECT_EQ(top(), 0);

    while (grid->Rows() > 0)
        grid->RemoveRow(0);
    EXPECT_FALSE(CellGridPaintProbe::barShown(*grid, kVertical));
    EXPECT_FALSE(CellGridPaintProbe::barShown(*grid, kHorizontal));
}

TEST_F(ScrollTest, NoBarsKeepTheirRanges) {
    grid->setScrollBars(3);
    tenRowsHigh(100, 8);
    EXPECT_FALSE(CellGridPaintProbe::barShown(*grid, kVertical));
    EXPECT_FALSE(CellGridPaintProbe::barShown(*grid, kHorizontal));
    EXPECT_EQ(CellGridPaintProbe::lastBarValue(*grid, kVertical), 90);
    EXPECT_EQ(CellGridPaintProbe::lastBarValue(*grid, kHorizontal), 7);
}

TEST_F(ScrollTest, ClientAreaGivesWayToTheBars) {
    tenRowsHigh(100, 8);
    ASSERT_TRUE(CellGridPaintProbe::barShown(*grid, kHorizontal));
    EXPECT_EQ(CellGridPaintProbe::scaleWidth(*grid), 420 - 16);
    EXPECT_EQ(CellGridPaintProbe::scaleHeight(*grid), grid->height() - 16);
    EXPECT_EQ(grid->SurfaceImage().size(), QSize(420 - 16, grid->height() - 16));
    // With the horizontal bar shown, nine rows fit.
    EXPECT_EQ(CellGridPaintProbe::lastBarValue(*grid, kVertical), 91);
}

TEST_F(ScrollTest, FrozenColumnsCannotBeScrolledTo) {
    grid->setFreezeAtCol(1);
    tenRowsHigh(100, 8);
    // The paint pushed the position out of the frozen columns.
    EXPECT_EQ(left(), 2);
    CellGridPaintProbe::setBarValue(*grid, kHorizontal, 1);
    EXPECT_EQ(left(), 2);
    CellGridPaintProbe::setBarValue(*grid, kHorizontal, 4);
    EXPECT_EQ(left(), 4);
}

TEST_F(ScrollTest, MovingTwoRowsBelowTheLastVisibleScrollsOneRow) {
    tenRowsHigh(100);
    grid->RowColSet(9);
    ASSERT_EQ(top(), 0);
    int scrolls = 0;
    QObject::connect(grid.get(), &CellGrid::Scroll, [&scrolls] { ++scrolls; });
    EXPECT_TRUE(CellGridPaintProbe::ensureCellVisible(*grid, 11, -1, true, true));
    EXPECT_EQ(top(), 1);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(grid->Row(), 11);

    CellGridPaintProbe::setBarValue(*grid, kVertical, 20);
    EXPECT_TRUE(CellGridPaintProbe::ensureCellVisible(*grid, 5, -1, true, true));
    EXPECT_EQ(top(), 19);
}

TEST_F(ScrollTest, ColumnIsScrolledIntoView) {
    tenRowsHigh(100, 8);
    grid->RowColSet(0, 0);
    EXPECT_TRUE(CellGridPaintProbe::ensureCellVisible(*grid, 0, 6, true, true));
    // 404 pixels of client area: columns 2 to 6 end at 400.
    EXPECT_EQ(left(), 2);
    EXPECT_TRUE(CellGridPaintProbe::ensureCellVisible(*grid, 0, 1, true, true));
    EXPECT_EQ(left(), 0);
}

TEST_F(ScrollTest, NoRowMeansNoVerticalScroll) {
    tenRowsHigh(100);
    CellGridPaintProbe::setBarValue(*grid, kVertical, 20);
    grid->RowColSet(25);
    CellGridPaintProbe::setBarValue(*grid, kVertical, 20);
    EXPECT_TRUE(CellGridPaintProbe::ensureCellVisible(*grid, -1, 1, true, false));
    EXPECT_EQ(top(), 20);
}

TEST_F(ScrollTest, PageChangeKeepsTheLastReachableRow) {
    tenRowsHigh(100);
    EXPECT_EQ(grid->SBLargeChange(kVertical), 5);
    grid->setSBLargeChange(kVertical, 10);
    EXPECT_EQ(grid->SBLargeChange(kVertical), 10);
    EXPECT_EQ(CellGridPaintProbe::lastBarValue(*grid, kVertical), 90);
}

} // namespace
