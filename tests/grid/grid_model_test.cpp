#include "grid/CellGrid.h"
#include "grid/grid_model.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace {

GridModel modelWith(int cols, int rows) {
    GridModel model;
    for (int c = 0; c < cols; ++c)
        model.addColumn(GridColumn{}, 0, CellLook{});
    for (int r = 0; r < rows; ++r)
        model.addRow(QString::number(r), -1, {}, CellLook{});
    return model;
}

struct CheckCase {
    const char* name;
    int rows;
    int curRow;
    int curColPos;
    int row;
    int col;
    bool expected;
    int expectedRow;
    int expectedCol;
};

TEST(GridModel, CheckRowColTable) {
    const CheckCase cases[] = {
        {"empty grid keeps its arguments", 0, -1, -1, -1, -1, false, -1, -1},
        {"row -1 without current row is row 0", 3, -1, -1, -1, 0, true, 0, 0},
        {"row -1 is the current row", 3, 1, -1, -1, 0, true, 1, 0},
        {"row past the end is the last row", 3, -1, -1, 1000, 0, true, 2, 0},
        {"column past the last fails", 3, -1, -1, 0, 7, false, 0, 7},
        {"column -1 without current column is 0", 3, -1, -1, 0, -1, true, 0, 0},
        {"column -1 is the column shown at the current position", 3, -1, 1, 0, -1, true, 0, 2},
        {"last column index passes", 3, -1, -1, 0, 2, true, 0, 2},
    };
    for (const CheckCase& c : cases) {
        GridModel model = modelWith(3, c.rows);
        model.ColOrder = {0, 2, 1};
        GridSharedState state;
        state.CurRow = c.curRow;
        state.CurColPos = c.curColPos;
        int32_t row = c.row;
        int32_t col = c.col;
        EXPECT_EQ(model.checkRowCol(row, col, state), c.expected) << c.name;
        EXPECT_EQ(row, c.expectedRow) << c.name;
        EXPECT_EQ(col, c.expectedCol) << c.name;
    }
}

TEST(CellGridPainting, RedrawOffOnlyMarksWorkPending) {
    CellGrid grid;
    grid.AddColumn("A");
    for (int i = 0; i < 5; ++i)
        grid.AddItem(QString::number(i));
    EXPECT_EQ(grid.drawCalls().Paints, 0);
    EXPECT_EQ(grid.drawCalls().Refresh, 0);

    grid.resetDrawCalls();
    grid.setRedraw(true);
    EXPECT_EQ(grid.drawCalls().Paints, 1);
    EXPECT_EQ(grid.drawCalls().SetScrollBars, 1);
    EXPECT_EQ(grid.drawCalls().ComputeMetrics, 1);

    grid.resetDrawCalls();
    grid.AddItem("5");
    EXPECT_EQ(grid.drawCalls().Refresh, 1);
    EXPECT_EQ(grid.drawCalls().Paints, 1);
}

} // namespace

namespace {

bool isPermutation(std::vector<int32_t> order) {
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != static_cast<int32_t>(i)) return false;
    return true;
}

TEST(GridModel, RowOrderStaysAPermutation) {
    std::mt19937 random(7);
    GridModel model = modelWith(2, 0);
    for (int step = 0; step < 2000; ++step) {
        const int32_t rows = model.LastRow() + 1;
        const int action = std::uniform_int_distribution<int>(0, 9)(random);
        if (action < 5 || rows == 0) {
            const int32_t at = std::uniform_int_distribution<int32_t>(-1, rows + 1)(random);
            model.addRow(QString::number(step), at, {}, CellLook{});
        } else if (action < 9) {
            model.removeRow(std::uniform_int_distribution<int32_t>(0, rows - 1)(random));
        } else {
            std::shuffle(model.RowOrder.begin(), model.RowOrder.end(), random); // what a sort does
        }
        ASSERT_EQ(model.RowOrder.size(), model.RowRecords.size());
        ASSERT_TRUE(isPermutation(model.RowOrder)) << "after step " << step;
    }
}

TEST(GridModel, RowsAddedAtPositionsShowInAddingOrderOnceTheOrderIsReset) {
    GridModel model = modelWith(1, 3);
    model.addRow(u"first", 0, {}, CellLook{});
    EXPECT_EQ(model.cell(0, 0).Text, "first");
    std::iota(model.RowOrder.begin(), model.RowOrder.end(), 0);
    EXPECT_EQ(model.cell(3, 0).Text, "first");
}

TEST(GridModel, TotalsDoNotDrift) {
    GridModel model = modelWith(1, 0);
    model.addRow(u"0,1", -1, {}, CellLook{});
    model.addRow(u"0,2", -1, {}, CellLook{});
    model.addRow(u"0,7", -1, {}, CellLook{});
    EXPECT_EQ(model.Total(0), 1.0);
    model.removeRow(0);
    model.removeRow(0);
    model.removeRow(0);
    EXPECT_EQ(model.Total(0), 0.0);
}

TEST(GridModel, FormatCountsFollowTheCells) {
    GridModel model = modelWith(3, 4);
    model.changeLook(1, 2, CellLook{}, [](CellLook& look) { look.BackColor = 255; });
    model.removeRow(0);
    int32_t referenced = 0;
    for (int i = 0; i < model.Formats.size(); ++i)
        referenced += model.Formats[i].RefCount;
    EXPECT_EQ(referenced, 9);
    model.clear();
    EXPECT_EQ(model.Formats.size(), 1);
    EXPECT_EQ(model.Formats[0].RefCount, 0);
    EXPECT_EQ(model.Cols(), 3);
}

} // namespace

namespace {

TEST(GridModel, RowTopsSkipHiddenRows) {
    GridModel model = modelWith(1, 5);
    for (int r = 0; r < 5; ++r)
        model.row(r).HeightPx = 10 + r;
    EXPECT_EQ(model.rowTop(0, 0, 30), 30);
    EXPECT_EQ(model.rowTop(2, 0, 30), 30 + 10 + 11);
    EXPECT_EQ(model.rowTop(3, 1, 30), 30 + 11 + 12);
    EXPECT_EQ(model.rowTop(0, 1, 30), -1);
    model.row(1).Visible = false;
    EXPECT_EQ(model.rowTop(2, 0, 30), model.rowTop(1, 0, 30));
}

} // namespace
