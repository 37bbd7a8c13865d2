#include "CellGrid.h"
#include "grid_model.h"

#include <gtest/gtest.h>

namespace {

GridModel modelWith(int cols, int rows) {
    GridModel model;
    for (int c = 0; c < cols; ++c) model.addColumn(GridColumn{}, 0, CellLook{});
    for (int r = 0; r < rows; ++r) model.addRow(QString::number(r), -1, {}, CellLook{});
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
    for (int i = 0; i < 5; ++i) grid.AddItem(QString::number(i));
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
