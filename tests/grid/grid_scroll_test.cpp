#include "grid/CellGrid_testing.h"
#include "grid/property_bag.h"
#include "tests/grid/paint_support.h"

#include <climits>
#include <functional>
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
    int32_t top() const { return barValue(kVertical); }
    int32_t left() const { return barValue(kHorizontal); }
};

TEST_F(ScrollTest, HundredRowsWithTenVisible) {
    tenRowsHigh(100);
    EXPECT_TRUE(barShown(kVertical));
    EXPECT_FALSE(barShown(kHorizontal));
    EXPECT_EQ(lastBarValue(kVertical), 90);

    grid->setTotalsLineShow(true);
    grid->Refresh();
    EXPECT_EQ(lastBarValue(kVertical), 92);
}

TEST_F(ScrollTest, BarsFollowTheContent) {
    tenRowsHigh(100);
    setBarValue(kVertical, 40);
    ASSERT_EQ(top(), 40);

    // Rows that all fit: the top row goes back to 0 before the bar is hidden.
    while (grid->Rows() > 5)
        grid->RemoveRow(grid->Rows() - 1);
    EXPECT_FALSE(barShown(kVertical));
    EXPECT_EQ(top(), 0);

    while (grid->Rows() > 0)
        grid->RemoveRow(0);
    EXPECT_FALSE(barShown(kVertical));
    EXPECT_FALSE(barShown(kHorizontal));
}

TEST_F(ScrollTest, NoBarsKeepTheirRanges) {
    grid->setScrollBars(3);
    tenRowsHigh(100, 8);
    EXPECT_FALSE(barShown(kVertical));
    EXPECT_FALSE(barShown(kHorizontal));
    EXPECT_EQ(lastBarValue(kVertical), 90);
    EXPECT_EQ(lastBarValue(kHorizontal), 7);
}

TEST_F(ScrollTest, ClientAreaGivesWayToTheBars) {
    tenRowsHigh(100, 8);
    ASSERT_TRUE(barShown(kHorizontal));
    EXPECT_EQ(clientWidth(), 420 - 16);
    EXPECT_EQ(clientHeight(), grid->height() - 16);
    EXPECT_EQ(grid_testing::SurfaceImage(*grid).size(), QSize(420 - 16, grid->height() - 16));
    // With the horizontal bar shown, nine rows fit.
    EXPECT_EQ(lastBarValue(kVertical), 91);
}

TEST_F(ScrollTest, FrozenColumnsCannotBeScrolledTo) {
    grid->setFreezeAtCol(1);
    tenRowsHigh(100, 8);
    // The paint pushed the position out of the frozen columns.
    EXPECT_EQ(left(), 2);
    setBarValue(kHorizontal, 1);
    EXPECT_EQ(left(), 2);
    setBarValue(kHorizontal, 4);
    EXPECT_EQ(left(), 4);
}

TEST_F(ScrollTest, MovingTwoRowsBelowTheLastVisibleScrollsOneRow) {
    tenRowsHigh(100);
    grid->RowColSet(9);
    ASSERT_EQ(top(), 0);
    int scrolls = 0;
    QObject::connect(grid.get(), &CellGrid::Scroll, [&scrolls] { ++scrolls; });
    EXPECT_TRUE(grid->EnsureCellVisible(11, -1, true, true));
    EXPECT_EQ(top(), 1);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(grid->Row(), 11);

    setBarValue(kVertical, 20);
    EXPECT_TRUE(grid->EnsureCellVisible(5, -1, true, true));
    EXPECT_EQ(top(), 19);
}

TEST_F(ScrollTest, ColumnIsScrolledIntoView) {
    tenRowsHigh(100, 8);
    grid->RowColSet(0, 0);
    EXPECT_TRUE(grid->EnsureCellVisible(0, 6, true, true));
    // 404 pixels of client area: columns 2 to 6 end at 400.
    EXPECT_EQ(left(), 2);
    EXPECT_TRUE(grid->EnsureCellVisible(0, 1, true, true));
    EXPECT_EQ(left(), 0);
}

// A host shrinking its grid fits the columns with painting off, as the main window does at every resize.
class NarrowerFitTest : public ScrollTest {
protected:
    // The lowest height at which the rows fit without the vertical bar, found as the grid finds it.
    int lowestHeightWithoutVerticalBar() {
        for (int height = headerBand(); height < 2000; ++height) {
            grid->resize(420, height);
            grid->Refresh();
            if (!barShown(kVertical)) return height;
        }
        ADD_FAILURE() << "the rows never fit";
        return 0;
    }
    void fitWideThenNarrow(int height) {
        grid->resize(900, height);
        grid->ColForceFit();
        grid->setRedraw(false);
        grid->resize(420, height);
        grid->ColForceFit();
        grid->setRedraw(true);
    }
    int32_t columnsWidth() const {
        int32_t sum = 0;
        for (const GridColumn& column : grid_testing::model(*grid).Columns())
            sum += column.WidthPx;
        return sum;
    }
    int32_t visibleWidthPx() const { return grid->VisibleWidth() / 15; }
};

TEST_F(NarrowerFitTest, ManyRowsKeepTheVerticalBarAndLoseTheHorizontalOne) {
    tenRowsHigh(100);
    fitWideThenNarrow(grid->height());
    EXPECT_FALSE(barShown(kHorizontal));
    EXPECT_TRUE(barShown(kVertical));
    EXPECT_NEAR(columnsWidth(), visibleWidthPx(), 1);
}

TEST_F(NarrowerFitTest, RowsThatFitTakeNoVerticalBarFromTheHorizontalOneTheWideColumnsNeeded) {
    fill(2, 5);
    show();
    fitWideThenNarrow(lowestHeightWithoutVerticalBar());
    EXPECT_FALSE(barShown(kHorizontal));
    EXPECT_FALSE(barShown(kVertical));
    // The columns reach the right edge, with no gap where a vertical bar was reckoned.
    EXPECT_NEAR(columnsWidth(), visibleWidthPx(), 1);
}

TEST_F(ScrollTest, NoRowMeansNoVerticalScroll) {
    tenRowsHigh(100);
    setBarValue(kVertical, 20);
    grid->RowColSet(25);
    setBarValue(kVertical, 20);
    EXPECT_TRUE(grid->EnsureCellVisible(-1, 1, true, false));
    EXPECT_EQ(top(), 20);
}

TEST_F(ScrollTest, PageChangeKeepsTheLastReachableRow) {
    tenRowsHigh(100);
    EXPECT_EQ(grid->SBLargeChange(kVertical), 5);
    grid->setSBLargeChange(kVertical, 10);
    EXPECT_EQ(grid->SBLargeChange(kVertical), 10);
    EXPECT_EQ(lastBarValue(kVertical), 90);
}

// Properties at the ends of their range, as a host or a stored property set may give them: the grid paints and
// scrolls with them as with any other value.
TEST_F(ScrollTest, EveryColumnFrozenAtTheLargestLongLeavesNothingToScroll) {
    tenRowsHigh(100, 8);
    setBarValue(kHorizontal, 3);
    ASSERT_EQ(left(), 3);
    grid->setFreezeAtCol(INT32_MAX);
    grid->setRedraw(false);
    grid->setRedraw(true);
    grid->Refresh();
    EXPECT_EQ(left(), 3);
    EXPECT_EQ(grid->RowLastVisible(), 9);
}

TEST_F(ScrollTest, StoredFreezeAtTheLargestLongLoads) {
    grid->UserControl_ReadProperties(PropertyBag::fromText(QStringLiteral("FreezeAtCol = 2147483647\n")), true);
    tenRowsHigh(100, 8);
    EXPECT_EQ(grid->FreezeAtCol(), INT32_MAX);
    EXPECT_EQ(left(), 0);
}

TEST_F(ScrollTest, PageOfTheLargestLongReachesTheEndsOfTheRows) {
    tenRowsHigh(100, 2);
    const int32_t last = lastBarValue(kVertical);
    ASSERT_EQ(last, 90);
    for (int32_t page : {INT32_MAX, INT32_MAX - 4}) {
        grid->setSBLargeChange(kVertical, page);
        EXPECT_EQ(lastBarValue(kVertical), last) << page;
        grid->HandleScroll(kVertical, CellGrid::kScrollPageDown, false);
        EXPECT_EQ(top(), last) << page;
        grid->HandleScroll(kVertical, CellGrid::kScrollPageUp, false);
        EXPECT_EQ(top(), 0) << page;
    }
}

// Sums of such sizes and of the surface's offsets would leave a Long; the sanitizer build reports any that does.
TEST_F(ScrollTest, PropertiesAtTheLargestValuesPaint) {
    const std::vector<std::pair<const char*, std::function<void(CellGrid&)>>> cases = {
        {"GridLineWidth", [](CellGrid& g) { g.setGridLineWidth(INT32_MAX); }},
        {"RowHeight", [](CellGrid& g) { g.setRowHeight(8, 2147483520.0f); }},
        {"ColWidth",
         [](CellGrid& g) {
             g.setScaleUnits(3);
             g.setFocusRectMode(1);
             g.setFocusRectStyle(0);
             g.setColWidth(0, 2147483520.0f);
             g.setColWidth(1, 2147483520.0f);
         }},
        {"MinRowHeight", [](CellGrid& g) { g.setMinRowHeight(INT32_MAX); }},
        {"MinVerticalOffset", [](CellGrid& g) { g.setMinVerticalOffset(INT32_MAX); }},
        {"ColumnHeaderLines", [](CellGrid& g) { g.setColumnHeaderLines(INT16_MAX); }},
    };
    for (const auto& [name, set] : cases) {
        SCOPED_TRACE(name);
        grid->UserControl_ReadProperties(PropertyBag(), true);
        tenRowsHigh(20, 3);
        grid->setTotalsLineShow(true);
        grid->setShowRowNumbers(true);
        grid->RowColSet(1, 1);
        set(*grid);
        grid->Refresh();
        grid->HandleScroll(kVertical, CellGrid::kScrollPageDown, false);
        grid->HandleScroll(kHorizontal, CellGrid::kScrollPageDown, false);
        grid_testing::resetDrawCalls(*grid);
        grid->Refresh();
        EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 1);
        EXPECT_EQ(grid->Row(), 1);
    }
}

} // namespace
