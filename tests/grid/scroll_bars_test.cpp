#include "grid/grid_scroll_bars.h"

#include <QScrollBar>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace grid;

// Rows of 20 pixels below a 40-pixel header band; hidden rows have height 0.
VerticalContent rowsOf(std::vector<int32_t> heights, int32_t innerHeight, bool totalsLine = false) {
    VerticalContent content;
    content.lastRow = static_cast<int32_t>(heights.size()) - 1;
    content.innerHeight = innerHeight;
    content.headerBandHeight = 40;
    content.textHeight = 13;
    content.totalsLine = totalsLine;
    content.shownRowHeight = [heights](int32_t r) { return heights[static_cast<size_t>(r)]; };
    return content;
}

int32_t lastTopRow(const BarRange& range) {
    GridScrollBars bars;
    bars.setPage(GridScrollBars::kVertical, 5);
    bars.setMaximumValue(GridScrollBars::kVertical, range.maxValue);
    return bars.bar(GridScrollBars::kVertical).lastPosition();
}

TEST(VerticalBarRange, HundredRowsWithTenVisible) {
    const std::vector<int32_t> rows(100, 20);
    const int32_t tenRows = 40 + 10 * 20 + 5;

    const BarRange plain = verticalBarRange(rowsOf(rows, tenRows));
    EXPECT_TRUE(plain.wanted);
    EXPECT_EQ(plain.maxValue, 89);
    EXPECT_EQ(lastTopRow(plain), 90);

    const BarRange withTotals = verticalBarRange(rowsOf(rows, tenRows, true));
    EXPECT_TRUE(withTotals.wanted);
    EXPECT_EQ(lastTopRow(withTotals), 92);
}

TEST(VerticalBarRange, RowsThatFitNeedNoBar) {
    // Bands of 53 pixels (header plus one text line) and 5 rows of 20.
    EXPECT_FALSE(verticalBarRange(rowsOf(std::vector<int32_t>(5, 20), 153)).wanted);
    EXPECT_TRUE(verticalBarRange(rowsOf(std::vector<int32_t>(5, 20), 152)).wanted);
}

TEST(VerticalBarRange, HiddenRowsTakeNoRoomButCount) {
    // Rows 17 and 18 hidden: the bottom five shown rows fit, seven rows are passed.
    std::vector<int32_t> rows(20, 20);
    rows[17] = rows[18] = 0;
    EXPECT_EQ(verticalBarRange(rowsOf(rows, 40 + 5 * 20)).maxValue, 19 - 7);
}

TEST(VerticalBarRange, NeverScrollsPastTheLastRow) {
    // A row taller than the control fits nowhere; with the totals line the range would reach beyond the rows.
    EXPECT_EQ(lastTopRow(verticalBarRange(rowsOf({20, 20, 500}, 300))), 2);
    EXPECT_EQ(lastTopRow(verticalBarRange(rowsOf(std::vector<int32_t>(10, 100), 300, true))), 9);
}

TEST(HorizontalBarRange, Cases) {
    struct Case {
        int64_t width;
        int32_t innerWidth, position;
        bool wanted;
    };
    const Case cases[] = {
        {500, 600, 0, false}, // all fit
        {500, 600, 2, true},  // all fit, but scrolled: stays to scroll back
        {700, 600, 0, true},  // wider than the control
    };
    for (const Case& c : cases) {
        const BarRange range = horizontalBarRange(c.width, c.innerWidth, 6, c.position, 0);
        EXPECT_EQ(range.wanted, c.wanted) << c.width << " " << c.position;
        EXPECT_EQ(lastTopRow(range), 6) << "the last column can become the first drawn, no further";
    }
}

TEST(ScrollBarState, PositionStaysWithinTheRange) {
    GridScrollBars bars;
    const int v = GridScrollBars::kVertical;
    bars.setPage(v, 5);
    bars.setMaximumValue(v, 20);
    EXPECT_EQ(bars.maximum(v), 25);
    bars.setPosition(v, 50);
    EXPECT_EQ(bars.position(v), 21);
    bars.setPosition(v, -3);
    EXPECT_EQ(bars.position(v), 0);

    bars.setPosition(v, 21);
    bars.setMaximumValue(v, 9); // fewer rows: the position follows the range down
    EXPECT_EQ(bars.position(v), 10);
}

TEST(ScrollBarState, LargerPageKeepsTheLastReachablePosition) {
    GridScrollBars bars;
    const int h = GridScrollBars::kHorizontal;
    bars.setPage(h, 5);
    bars.setMaximumValue(h, 7);
    bars.setPage(h, 9);
    EXPECT_EQ(bars.page(h), 9);
    EXPECT_EQ(bars.maximum(h), 16);
    EXPECT_EQ(bars.bar(h).lastPosition(), 8);

    // Pages at the ends of a Long, and back: the last reachable position never moves.
    for (int32_t page : {INT32_MAX, INT32_MIN, 9}) {
        bars.setPage(h, page);
        EXPECT_EQ(bars.bar(h).lastPosition(), page < 0 ? 0 : 8) << page;
    }
    EXPECT_EQ(bars.maximum(h), 16);
}

TEST(ScrollBarState, WidgetsShowTheNumbers) {
    QScrollBar horizontal(Qt::Horizontal);
    QScrollBar vertical(Qt::Vertical);
    GridScrollBars bars;
    bars.setPage(GridScrollBars::kVertical, 5);
    bars.attach(&horizontal, &vertical);
    bars.setMaximumValue(GridScrollBars::kVertical, 89);
    bars.setPosition(GridScrollBars::kVertical, 30);
    bars.setShown(GridScrollBars::kVertical, true);

    EXPECT_EQ(vertical.minimum(), 0);
    EXPECT_EQ(vertical.maximum(), 90);
    EXPECT_EQ(vertical.value(), 30);
    EXPECT_FALSE(vertical.isHidden());
    EXPECT_TRUE(horizontal.isHidden());
}

} // namespace
