/*
 * Checks adding, removing, resizing and clearing of rows and columns, and what each does to the
 * column order, current row, selection, signals and repaints. Most grids come from numberedGrid,
 * whose single column holds each row's starting number as text, so after a removal the text tells
 * which row now stands at an index. Painting work is read from the draw call counters, usually
 * reset just before the step being measured. An index of -1 passed to RemoveRow stands for the
 * current row.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_error.h"
#include "tests/grid/empty_grid_watch.h"
#include "tests/grid/grid_builders.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

namespace {

using grid_builders::columnTexts;
using grid_builders::numberedGrid;
using grid_builders::selectOnly;

// The new column is record 3 in every case; only its place in the display order differs. Index 1
// gives {0, 3, 1, 2}, while 0 and the too large 9 both append. The return value is the display
// position, not the record index.
TEST(AddColumn, PlacesTheNewColumnAtTheGivenPosition) {
    struct Case {
        int32_t index;
        int32_t expectedPosition;
        std::vector<int32_t> expectedOrder;
    };
    for (const Case& c :
         {Case{2, 2, {0, 1, 3, 2}}, Case{0, 3, {0, 1, 2, 3}}, Case{9, 3, {0, 1, 2, 3}}, Case{1, 1, {0, 3, 1, 2}}}) {
        CellGrid grid;
        for (const char* name : {"A", "B", "C"})
            grid.AddColumn(name);
        EXPECT_EQ(grid.AddColumn("D", 500, 4, 0, {}, {}, 4, false, c.index), c.expectedPosition);
        EXPECT_EQ(grid_testing::model(grid).ColOrder(), c.expectedOrder) << "Index " << c.index;
    }
}

TEST(AddColumn, FillsTheColumnRecord) {
    CellGrid grid;
    grid.AddColumn("Valor", 500, 6, ColTypeNumber, "0,00", {}, 4, true);
    grid.AddColumn("Data", 300, 4, ColTypeDate);
    grid.AddColumn("Livre", 300, 4, ColTypeNumber, {}, "0123");
    const GridColumn& valor = grid_testing::model(grid).Columns()[0];
    EXPECT_EQ(valor.Heading, "Valor");
    // The stored width is one twip more than the 500 asked for. At 15 twips a pixel, 501 / 15 =
    // 33.4, cut to 33 pixels.
    EXPECT_FLOAT_EQ(valor.Width, 501);
    EXPECT_EQ(valor.WidthPx, 33); // 501 twips
    EXPECT_EQ(valor.Alignment, 6);
    EXPECT_EQ(valor.Flags, GridFlag::kColWordWrap);
    // A column without a filter of its own gets one by its type; the third column shows that a
    // given filter wins over the type's.
    EXPECT_EQ(valor.InputFilter, "1234567890.-,");
    EXPECT_EQ(grid_testing::model(grid).Columns()[1].InputFilter, "1234567890./-");
    EXPECT_EQ(grid_testing::model(grid).Columns()[2].InputFilter, "0123");
}

// 40000 as the column type is above 32767 and fails at once. The alignment 70000 is accepted while
// there are no rows, but fails with error 6 as soon as a row exists, and the column count must
// then still be 1.
TEST(AddColumn, ValuesBeyondSixteenBitsFailBeforeAnyChange) {
    CellGrid grid;
    EXPECT_THROW(grid.AddColumn("X", 500, 4, 40000), GridError);
    EXPECT_EQ(grid.Cols(), 0);
    grid.AddColumn("Wide alignment, no rows yet", 500, 70000);
    grid.AddItem("a");
    try {
        grid.AddColumn("Y", 500, 70000);
        FAIL();
    } catch (const GridError& error) {
        EXPECT_EQ(error.number(), 6);
    }
    EXPECT_EQ(grid.Cols(), 1);
}

// A size no Long can hold never reaches the grid's integer fields: the members that raise errors raise the
// overflow error before changing anything, and ColWidth, which passes over its errors, keeps the pixels.
TEST(GridSizes, BeyondALongFailOrLeaveThePixelsAsTheyWere) {
    CellGrid grid;
    EXPECT_THROW(grid.AddColumn("X", 1e12f), GridError);
    EXPECT_EQ(grid.Cols(), 0);
    grid.AddColumn("A");
    grid.AddItem("a");
    const int32_t widthPx = grid_testing::model(grid).Columns()[0].WidthPx;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Includes infinity and NaN; a NaN makes every ordered comparison false, so a check written
    // only as "too small or too large" would let it through.
    for (float size : {1e12f, -1e12f, nan, inf}) {
        grid.setColWidth(0, size);
        EXPECT_EQ(grid_testing::model(grid).Columns()[0].WidthPx, widthPx) << size;
        try {
            grid.setRowHeight(0, size);
            ADD_FAILURE() << size;
        } catch (const GridError& error) {
            EXPECT_EQ(error.number(), 6);
        }
        EXPECT_EQ(grid_testing::model(grid).row(0).HeightPx, grid_testing::viewState(grid).DefaultRowHeight) << size;
    }
    grid.setCellImage(0, 0, 3);
    // Unlike the column width, an image index out of range does not keep the old value: the 3 set
    // just before becomes 0.
    grid.setCellImage(0, 0, 1e12);
    EXPECT_EQ(grid.CellImage(0, 0).toInt(), 0);
}

TEST(AddColumn, CellsOfANewColumnShareTheGridsLook) {
    auto grid = numberedGrid(3);
    grid->AddColumn("Extra");
    const GridModel& model = grid_testing::model(*grid);
    EXPECT_EQ(model.cell(2, 1).FormatIndex, model.cell(2, 0).FormatIndex);
    // Formats are shared and counted by use: 3 rows times 2 columns make 6 references to the one
    // format.
    EXPECT_EQ(model.Formats()[model.cell(0, 0).FormatIndex].RefCount, 6);
}

// With no columns to fill, a single one is created and takes the first of the tab-separated texts;
// the other two are dropped.
TEST(AddRow, OnAGridWithoutColumnsCreatesOneAsWideAsTheGrid) {
    CellGrid grid;
    grid.resize(200, 100);
    grid.AddItem("um\tdois\ttrês");
    ASSERT_EQ(grid.Cols(), 1);
    EXPECT_EQ(grid.CellText(0, 0), "um");
    EXPECT_FLOAT_EQ(grid_testing::model(grid).Columns()[0].Width, grid.VisibleWidth() + 1);
}

TEST(AddRow, BooleanColumnsTakeTheirCheckFromTheText) {
    CellGrid grid;
    grid.AddColumn("Ativo", 500, 4, ColTypeBoolean);
    grid.AddItem("1");
    grid.AddItem("0");
    EXPECT_TRUE(grid.CellChecked(0, 0));
    EXPECT_FALSE(grid.CellChecked(1, 0));
}

// The new row is hidden and still takes index 0, appears among the texts, and costs exactly one
// refresh and one paint.
TEST(AddRow, InsertedRowShowsAtItsPositionAndRefreshesOnce) {
    auto grid = numberedGrid(3);
    QSignalSpy counted(grid.get(), &CellGrid::RowCountChanged);
    grid_testing::resetDrawCalls(*grid);
    EXPECT_EQ(grid->AddItem("novo", 0, true, true, true, false, 42), 0);
    EXPECT_EQ(columnTexts(*grid, 0), QStringList({"novo", "0", "1", "2"}));
    EXPECT_EQ(counted.count(), 1);
    EXPECT_EQ(grid_testing::drawCalls(*grid).Refresh, 1);
    EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 1);
    const GridRow& added = grid_testing::model(*grid).row(0);
    EXPECT_EQ(added.Flags, GridFlag::kRowChecked | GridFlag::kRowNew | GridFlag::kRowLocked);
    EXPECT_FALSE(added.Visible);
    EXPECT_EQ(added.RowData, 42);
}

TEST(AddRow, ReMeasuresTheRowOnlyWithWordWrap) {
    auto grid = numberedGrid(1);
    grid_testing::resetDrawCalls(*grid);
    grid->AddItem("a");
    EXPECT_EQ(grid_testing::drawCalls(*grid).RowAutoHeight, 0);
    grid->setAllowWordWrap(true);
    grid->AddItem("b");
    // The counter was not reset after the first row, so 1 means that this row alone was measured.
    EXPECT_EQ(grid_testing::drawCalls(*grid).RowAutoHeight, 1);
}

// No row was made current, so -1 fails like the indexes 3 and -2, with error 9. A grid without
// rows is the exception: there RemoveRow(-1) returns quietly.
TEST(RemoveRow, WithoutACurrentRowFailsAndChangesNothing) {
    auto grid = numberedGrid(3);
    QSignalSpy counted(grid.get(), &CellGrid::RowCountChanged);
    for (int32_t row : {-1, 3, -2}) {
        try {
            grid->RemoveRow(row);
            FAIL() << row;
        } catch (const GridError& error) {
            EXPECT_EQ(error.number(), 9);
        }
    }
    EXPECT_EQ(columnTexts(*grid, 0), QStringList({"0", "1", "2"}));
    // The column total is still 0 + 1 + 2, so no value was subtracted before the failure.
    EXPECT_EQ(grid_testing::model(*grid).Total(0), 3);
    EXPECT_EQ(counted.count(), 0);

    // An empty grid has nothing to remove, and stays as it was.
    for (const int32_t mode : {MultiSelectSingle, MultiSelectExtended}) {
        SCOPED_TRACE(mode);
        const auto empty = numberedGrid(0, mode);
        const EmptyGridWatch watch(*empty);
        EXPECT_NO_THROW(empty->RemoveRow(-1));
        watch.expectAsItWas();
    }
}

TEST(RemoveRow, TheLastRowLeavesAnEmptyGridThatStillPaints) {
    auto grid = numberedGrid(1);
    grid->setRow(0);
    grid->RemoveRow(-1);
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(grid->Row(), -1);
    // Removing the last row leaves painting on, unlike Clear, so the row added next is painted
    // without further calls.
    EXPECT_TRUE(grid->Redraw());
    grid_testing::resetDrawCalls(*grid);
    grid->AddItem("de novo");
    EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 1);
}

// The selection stays at the same index when a row moves up into it. After the first removal the
// rows are 0, 2, 3; removing index 2 leaves nothing there, so the selection goes to index 1.
TEST(RemoveRow, PassesTheSelectionOnInSingleSelection) {
    auto grid = numberedGrid(4);
    selectOnly(*grid, {1});
    grid->RemoveRow(1);
    EXPECT_TRUE(grid->RowSelected(1)); // the row that moved into its place
    EXPECT_EQ(grid->CellText(1, 0), "2");
    selectOnly(*grid, {2});
    grid->RemoveRow(2);
    EXPECT_TRUE(grid->RowSelected(1)); // the new last row
}

// The row behind the removed one was selected too and keeps its selection at its new index 1. No
// other row is selected in exchange, and the host is told once that a selected row is gone.
TEST(RemoveRow, TellsOfALostSelectionInMultiSelection) {
    auto grid = numberedGrid(4, MultiSelectExtended);
    selectOnly(*grid, {1, 2});
    QSignalSpy selection(grid.get(), &CellGrid::SelectionChanged);
    grid->RemoveRow(1);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_TRUE(grid->RowSelected(1));
    EXPECT_FALSE(grid->RowSelected(0));
}

// The current row follows its content, not its index. Removing row 1 of five moves it from index 3
// to 2, its text stays "3", and RowColChanged is not raised because it is still the same row.
TEST(RemoveRow, TheCurrentRowStaysOnTheSameRow) {
    auto grid = numberedGrid(5);
    grid->setRow(3);
    QSignalSpy moved(grid.get(), &CellGrid::RowColChanged);
    grid->RemoveRow(1); // above the current row
    EXPECT_EQ(grid->CellText(grid->Row(), 0), "3");
    grid->RemoveRow(4 - 1); // below it
    EXPECT_EQ(grid->CellText(grid->Row(), 0), "3");
    EXPECT_EQ(moved.count(), 0);

    // The rows are now 0, 2, 3 with the last one current, so its removal is a real move and raises
    // the signal once.
    grid->RemoveRow(-1); // the current row itself, the last one: its upper neighbour follows
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->CellText(grid->Row(), 0), "2");
    EXPECT_EQ(moved.count(), 1);
    grid->setRow(0);
    grid->RemoveRow(-1); // in the middle: the row that takes its place
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->CellText(-1, 0), "2");
}

// The added row takes the index of the removed one and must not inherit its tag, check or flags.
TEST(RemoveRow, ARowAddedLaterStartsClean) {
    auto grid = numberedGrid(2);
    grid->setCellTag(1, 0, "etiqueta");
    grid->setCellChecked(1, 0, true);
    grid->RemoveRow(1);
    grid->AddItem("novo");
    EXPECT_EQ(grid->CellTag(1, 0), "");
    EXPECT_FALSE(grid->CellChecked(1, 0));
    EXPECT_EQ(grid_testing::model(*grid).row(1).Flags, 0);
}

// Removing row 1 shifts the later rows up, yet the right ones must go: 0, 2 and 4 remain.
// Afterwards row 0 of the grid is current and selected.
TEST(DeleteSelected, RemovesTheSelectedRowsAndMakesTheFirstCurrent) {
    auto grid = numberedGrid(5, MultiSelectExtended);
    selectOnly(*grid, {1, 3});
    grid_testing::resetDrawCalls(*grid);
    grid->DeleteSelected();
    EXPECT_EQ(columnTexts(*grid, 0), QStringList({"0", "2", "4"}));
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_TRUE(grid->RowSelected(0));
    EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 1); // painting stays suspended until the end
}

TEST(DeleteSelected, InSingleSelectionRemovesTheCurrentRow) {
    auto grid = numberedGrid(3);
    // Single selection works on the current row, and a filled grid that has none raises an error.
    EXPECT_THROW(grid->DeleteSelected(), GridError);
    grid->setRow(1);
    grid->DeleteSelected();
    EXPECT_EQ(columnTexts(*grid, 0), QStringList({"0", "2"}));
}

TEST(DeleteSelected, OnAnEmptyGridChangesNothing) {
    for (const int32_t mode : {MultiSelectSingle, MultiSelectExtended}) {
        SCOPED_TRACE(mode);
        const auto empty = numberedGrid(0, mode);
        const EmptyGridWatch watch(*empty);
        EXPECT_NO_THROW(empty->DeleteSelected());
        watch.expectAsItWas();
    }
}

// Clear turns Redraw off, so a caller who fills the grid again has to switch it on to see the
// rows. ClearAll drops the columns as well, after which the first added row creates a new column
// 0.
TEST(Clear, EmptiesTheGridKeepsColumnsAndSwitchesPaintingOff) {
    auto grid = numberedGrid(3);
    grid->setRow(1);
    grid_testing::resetDrawCalls(*grid);
    grid->Clear();
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(grid->Row(), -1);
    EXPECT_EQ(grid->Cols(), 1);
    EXPECT_FALSE(grid->Redraw());
    EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 1); // the empty grid is shown at once
    EXPECT_EQ(grid_testing::model(*grid).Total(0), 0);
    // Reading a cell that no longer exists gives an empty text rather than an error.
    EXPECT_EQ(grid->CellText(0, 0), "");

    grid->ClearAll();
    EXPECT_EQ(grid->Cols(), 0);
    EXPECT_TRUE(grid_testing::model(*grid).ColOrder().empty());
    grid->AddItem("x");
    EXPECT_EQ(grid->Cols(), 1);
    EXPECT_EQ(grid_testing::model(*grid).ColOrder(), std::vector<int32_t>{0});
}

// A new grid does not paint while it is being filled; switching Redraw on paints the hundred rows
// once.
TEST(Redraw, OnAfterAFillPaintsOnceAndOffForgetsPendingWork) {
    CellGrid grid;
    grid.AddColumn("A");
    for (int i = 0; i < 100; ++i)
        grid.AddItem("x");
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 0);
    grid.setRedraw(true);
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 1);
    grid.setRedraw(true); // nothing pending
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 1);
    grid.setRedraw(false);
    grid.AddItem("y");
    // Switching off a second time discards the paint still owed for "y", so the switch to on that
    // follows has nothing to do and the count stays at 1.
    grid.setRedraw(false);
    grid.setRedraw(true);
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 1);
}

// A negative increment is replaced by 10, but 0 is kept as given, and adding a row must work with
// it all the same.
TEST(CacheIncrement, NegativeIsTen) {
    CellGrid grid;
    grid.setCacheIncrement(-5);
    EXPECT_EQ(grid.CacheIncrement(), 10);
    grid.setCacheIncrement(0);
    EXPECT_EQ(grid.CacheIncrement(), 0);
    grid.AddItem("still grows");
    EXPECT_EQ(grid.Rows(), 1);
}

} // namespace
