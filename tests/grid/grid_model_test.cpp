/*
 * Checks the data side of the grid: records, the separate orders in which rows and columns are
 * shown, totals, shared cell formats, row positions and the generation number that tells when
 * cached row figures are stale. Inserting, sorting and dragging rearrange lists of indexes, so
 * most tests change such an order and then read cells or positions through it. One test uses the
 * full control instead, to show how changes are gathered while painting is off.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_model.h"
#include "tests/grid/grid_builders.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

using grid_builders::modelOf;
using grid_builders::numberedRows;

namespace {

// `cols` columns and `rows` rows numbered "0", "1", ...
GridModel modelWith(int cols, int rows) {
    return modelOf(std::vector<grid_builders::ColumnSpec>(cols), numberedRows(rows));
}

// Row and column are passed by reference and may be corrected, so each case also states what they
// hold after the call. The current column is a display position, while the column argument is a
// column index.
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
        // Position 1 shows column 2 and the reverse, so confusing a position with an index gives a
        // wrong number.
        ASSERT_TRUE(model.setColOrder({0, 2, 1}));
        int32_t row = c.row;
        int32_t col = c.col;
        // Rows and columns are treated differently: a row past the end is pulled back to the last
        // one, while a column past the end fails and stays as passed. An empty grid fails before
        // anything is corrected.
        EXPECT_EQ(model.checkRowCol(row, col, c.curRow, c.curColPos), c.expected) << c.name;
        EXPECT_EQ(row, c.expectedRow) << c.name;
        EXPECT_EQ(col, c.expectedCol) << c.name;
    }
}

TEST(GridModel, ColumnDisplayIndexFollowsTheOrderAndCountsReadEveryRow) {
    GridModel model = modelWith(3, 4);
    ASSERT_TRUE(model.setColOrder({2, 0, 1}));
    EXPECT_EQ(model.ColumnDisplayIndex(2), 0);
    EXPECT_EQ(model.ColumnDisplayIndex(1), 2);
    // The answer is the same 0 that column 2 rightly gets, so the caller has to know that the
    // column exists.
    EXPECT_EQ(model.ColumnDisplayIndex(7), 0); // a column that is none is shown nowhere

    model.setRowFlag(1, GridFlag::kRowChecked, true);
    model.setRowFlag(3, GridFlag::kRowChecked, true);
    model.setRowVisible(3, false); // hidden rows count too
    EXPECT_EQ(model.CountRowsWithFlag(GridFlag::kRowChecked), 2);
    EXPECT_EQ(model.CountRowsWithFlag(GridFlag::kRowSelected), 0);
}

TEST(CellGridPainting, RedrawOffOnlyMarksWorkPending) {
    CellGrid grid;
    grid.AddColumn("A");
    for (int i = 0; i < 5; ++i)
        grid.AddItem(QString::number(i));
    // With painting off, adding does not even ask for a refresh.
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 0);
    EXPECT_EQ(grid_testing::drawCalls(grid).Refresh, 0);

    grid_testing::resetDrawCalls(grid);
    // Switching painting on settles the column and all five rows with a single paint, one metrics
    // computation and one scroll bar update.
    grid.setRedraw(true);
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 1);
    EXPECT_EQ(grid_testing::drawCalls(grid).SetScrollBars, 1);
    EXPECT_EQ(grid_testing::drawCalls(grid).ComputeMetrics, 1);

    grid_testing::resetDrawCalls(grid);
    // From here on each added row refreshes and paints at once, which is why bulk loading belongs
    // between switching painting off and on.
    grid.AddItem("5");
    EXPECT_EQ(grid_testing::drawCalls(grid).Refresh, 1);
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 1);
}

} // namespace

namespace {

// Taken by value because sorting must not disturb the caller's list. Sorted, a permutation reads
// 0, 1, 2 and so on; a duplicate or gap breaks this, as in {0, 2, 2}, where index 1 holds 2. An
// empty list passes.
bool isPermutation(std::vector<int32_t> order) {
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != static_cast<int32_t>(i)) return false;
    return true;
}

TEST(GridModel, RowOrderStaysAPermutation) {
    // The fixed seed makes a failure repeat at the same step with the same standard library.
    std::mt19937 random(7);
    GridModel model = modelWith(2, 0);
    for (int step = 0; step < 2000; ++step) {
        const int32_t rows = model.LastRow() + 1;
        const int action = std::uniform_int_distribution<int>(0, 9)(random);
        // Half of the steps add, four in ten remove and one in ten shuffles. An empty model always
        // adds, which also keeps the ranges used for removing valid.
        if (action < 5 || rows == 0) {
            // Runs from -1, which appends, to one beyond the end position, so insert positions out
            // of range are exercised too.
            const int32_t at = std::uniform_int_distribution<int32_t>(-1, rows + 1)(random);
            model.addRow(QString::number(step), at, {}, CellLook{});
        } else if (action < 9) {
            model.removeRow(std::uniform_int_distribution<int32_t>(0, rows - 1)(random));
        } else {
            std::vector<int32_t> order = model.RowOrder();
            std::shuffle(order.begin(), order.end(), random); // what a sort does
            ASSERT_TRUE(model.applyRowOrder(order));
        }
        ASSERT_EQ(model.RowOrder().size(), model.RowRecords().size());
        ASSERT_TRUE(isPermutation(model.RowOrder())) << "after step " << step;
    }
}

TEST(GridModel, RowsAddedAtPositionsShowInAddingOrderOnceTheOrderIsReset) {
    GridModel model = modelWith(1, 3);
    // The new record is stored last, as record 3, and only the order puts it first: {3, 0, 1, 2}.
    // Restoring 0, 1, 2, 3 therefore shows it at position 3.
    model.addRow(u"first", 0, {}, CellLook{});
    EXPECT_EQ(model.cell(0, 0).Text, "first");
    std::vector<int32_t> addingOrder(model.RowOrder().size());
    std::iota(addingOrder.begin(), addingOrder.end(), 0);
    ASSERT_TRUE(model.applyRowOrder(addingOrder));
    EXPECT_EQ(model.cell(3, 0).Text, "first");
}

TEST(GridModel, TotalsDoNotDrift) {
    GridModel model = modelWith(1, 0);
    model.addRow(u"0,1", -1, {}, CellLook{});
    model.addRow(u"0,2", -1, {}, CellLook{});
    model.addRow(u"0,7", -1, {}, CellLook{});
    // The texts use a decimal comma. Adding and subtracting such fractions as binary doubles can
    // leave a tiny remainder, and EXPECT_EQ tolerates none, neither here nor after the last row is
    // removed.
    EXPECT_EQ(model.Total(0), 1.0);
    model.removeRow(0);
    model.removeRow(0);
    model.removeRow(0);
    EXPECT_EQ(model.Total(0), 0.0);
}

TEST(GridModel, FormatCountsFollowTheCells) {
    GridModel model = modelWith(3, 4);
    // Changing one cell's look must move its reference to another format, not add a second one.
    model.changeLook(1, 2, CellLook{}, [](CellLook& look) { look.BackColor = 255; });
    model.removeRow(0);
    int32_t referenced = 0;
    for (int i = 0; i < model.Formats().size(); ++i)
        referenced += model.Formats()[i].RefCount;
    // Three remaining rows of three cells make nine references, however they are spread over the
    // formats.
    EXPECT_EQ(referenced, 9);
    model.clear();
    // Clearing keeps the first format, now used by no cell, and the columns as well.
    EXPECT_EQ(model.Formats().size(), 1);
    EXPECT_EQ(model.Formats()[0].RefCount, 0);
    EXPECT_EQ(model.Cols(), 3);
}

} // namespace

namespace {

TEST(GridModel, RowTopsSkipHiddenRows) {
    const GridModel model = modelOf({{}}, {{10}, {11}, {12}, {13}, {14}});
    // The arguments are the row, the first row drawn and the height of the band above it.
    EXPECT_EQ(model.rowTop(0, 0, 30), 30);
    EXPECT_EQ(model.rowTop(2, 0, 30), 30 + 10 + 11);
    EXPECT_EQ(model.rowTop(3, 1, 30), 30 + 11 + 12);
    // A row above the first one drawn has no position.
    EXPECT_EQ(model.rowTop(0, 1, 30), -1);
}

TEST(GridModel, HiddenRowsTakeNoRoom) {
    GridModel model = modelOf({{}}, {{10}, {11}, {12}});
    model.setRowVisible(1, false);
    // Both lie at 30 + 10 = 40: the hidden row still has a top, and the next row shares it.
    EXPECT_EQ(model.rowTop(2, 0, 30), model.rowTop(1, 0, 30));
}

// Figures counted over the rows above a position are kept while the generation stays: every change that can move
// a row across a position moves it, through whatever member it is made, and nothing else does.
TEST(GridModel, RowsGenerationMovesWithEveryChangeOfTheRowsAbove) {
    struct Step {
        const char* what;
        std::function<void(GridModel&)> change;
        bool moves;
    };
    // The steps share one model and depend on their order. Three rows become four, then five, then
    // four again, so the four-entry order further down is valid; a step added or removed before it
    // has to keep that count. Steps that repeat a state expect no movement, because they rely on
    // the step before.
    const Step steps[] = {
        {"a row appended", [](GridModel& m) { m.addRow(u"new", -1, {}, CellLook{}); }, false},
        {"a row inserted", [](GridModel& m) { m.addRow(u"new", 1, {}, CellLook{}); }, true},
        {"a row removed", [](GridModel& m) { m.removeRow(2); }, true},
        {"a row hidden", [](GridModel& m) { m.setRowVisible(1, false); }, true},
        {"a hidden row hidden again", [](GridModel& m) { m.setRowVisible(1, false); }, false},
        {"a record shown", [](GridModel& m) { m.setRecordVisible(m.recordOf(1), true); }, true},
        {"a group header", [](GridModel& m) { m.setRowGroupHeader(0, true); }, true},
        {"the same group header", [](GridModel& m) { m.setRowGroupHeader(0, true); }, false},
        {"the rows reordered",
         [](GridModel& m) {
             m.applyRowOrder({3, 2, 1, 0});
         },
         true},
        {"an order that is none",
         [](GridModel& m) {
             m.applyRowOrder({0, 0, 1, 2});
         },
         false},
        {"flags, heights and texts",
         [](GridModel& m) {
             m.setRowFlag(0, GridFlag::kRowSelected, true);
             m.setRowHeight(0, 40);
             m.setCellText(0, 0, "x");
         },
         false},
        {"the columns reordered", [](GridModel& m) { m.moveColumn(0, 1); }, false},
        {"cleared", [](GridModel& m) { m.clear(); }, true},
    };
    GridModel model = modelWith(2, 3);
    for (const Step& step : steps) {
        const uint64_t before = model.rowsGeneration();
        step.change(model);
        // Only whether the number changed matters, not by how much.
        EXPECT_EQ(model.rowsGeneration() != before, step.moves) << step.what;
    }
}

TEST(GridModel, OrdersThatAreNoPermutationLeaveTheOrderAlone) {
    GridModel model = modelWith(3, 3);
    // One list for each way to fail: too short, a duplicate, an index past the end and a negative
    // index. Rows and columns are both three, so each list serves for both.
    for (const std::vector<int32_t>& bad :
         std::vector<std::vector<int32_t>>{{0, 1}, {0, 1, 1}, {0, 1, 3}, {-1, 0, 1}}) {
        EXPECT_FALSE(model.applyRowOrder(bad));
        EXPECT_FALSE(model.setColOrder(bad));
        EXPECT_EQ(model.RowOrder(), (std::vector<int32_t>{0, 1, 2}));
        EXPECT_EQ(model.ColOrder(), (std::vector<int32_t>{0, 1, 2}));
    }
    EXPECT_TRUE(model.applyRowOrder({2, 0, 1}));
    // The order lists records by position: its first entry is 2, so position 0 shows record 2.
    EXPECT_EQ(model.cell(0, 0).Text, "2");
}

TEST(GridModel, SwappedColumnsExchangeDraggedOnesShift) {
    // Dragging takes the column out and puts it back at the target, moving those between by one: 1
    // to 3 gives {0, 2, 3, 1}. Swapping touches only the two ends and gives {0, 3, 2, 1}. A
    // position outside the grid, -1 or 4 here, changes nothing.
    struct Case {
        bool drag;
        int32_t from, to;
        std::vector<int32_t> order;
    } cases[] = {
        {false, 1, 3, {0, 3, 2, 1}}, {true, 1, 3, {0, 2, 3, 1}},  {true, 3, 1, {0, 3, 1, 2}},
        {true, 2, 2, {0, 1, 2, 3}},  {true, 1, -1, {0, 1, 2, 3}}, {false, 4, 0, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        GridModel model = modelWith(4, 0);
        if (c.drag)
            model.moveColumn(c.from, c.to);
        else
            model.swapColumns(c.from, c.to);
        EXPECT_EQ(model.ColOrder(), c.order) << (c.drag ? "drag " : "swap ") << c.from << " to " << c.to;
    }
}

} // namespace
