/*
 * Checks how a CellGrid keeps its current row, current column and selected rows, and how row
 * properties such as height, image, colour, lock and visibility are stored and drawn. Most tests
 * share a fixture whose first column holds the row number as text, so a cell's text shows which
 * record a call reached. Signal spies and draw counters are created or reset right before the step
 * they measure, since their counts add up. The last tests use grids without rows or columns, where
 * the getters asked answer with fixed values instead of throwing.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_error.h"
#include "grid/grid_image_list.h"
#include "tests/grid/empty_grid_watch.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/ui_test.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Ten rows "0".."9" in columns A, B, C; painting on.
struct SelectionFixture : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        grid_builders::addColumnsAndRows(grid, {{"A"}, {"B"}, {"C"}}, grid_builders::rowTexts(10, [](int r) {
                                             return QStringLiteral("%1\tb%1\tc%1").arg(r);
                                         }));
        grid.setRedraw(true);
    }
    // Constructed together with the fixture, so it exists before SetUp runs, and each test gets
    // its own.
    CellGrid grid;
};

TEST_F(SelectionFixture, SettingRowMakesItTheOnlySelectedRow) {
    grid.setRowSelected(1, true);
    grid.setRowSelected(2, true);
    QSignalSpy selection(&grid, &CellGrid::SelectionChanged);
    QSignalSpy moved(&grid, &CellGrid::RowColChanged);
    // setRowSelected left rows 1 and 2 selected together; setRow drops both and selects 5, yet
    // emits SelectionChanged once, not once for each row touched. It does not choose a column, so
    // Col stays -1.
    grid.setRow(5);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.SelectedCount(), 1);
    EXPECT_TRUE(grid.RowSelected(5));
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(grid.Col(), -1);

    grid.setRow(5); // no change, no event
    EXPECT_EQ(selection.count(), 1);
    // A row past the end is moved back to the last one, 9, and counts as a normal change with its
    // own signal.
    grid.setRow(50);
    EXPECT_EQ(grid.Row(), 9);
    EXPECT_EQ(selection.count(), 2);
}

TEST_F(SelectionFixture, RowColSetTakesADisplayPositionAndColAColumnIndex) {
    // In the order 2, 0, 1 no column sits at the position equal to its index, so mixing up the two
    // kinds of number cannot go unnoticed.
    grid_builders::showColumnsInOrder(grid, {2, 0, 1});
    grid.RowColSet(1, 0); // position 0 shows column 2
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.CellText(), "c1");
    grid.setCol(0); // column 0 is shown at position 1
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.CellText(), "1");
    grid.setCol(7); // no such column: nothing changes
    EXPECT_EQ(grid.Col(), 0);
}

TEST_F(SelectionFixture, AHiddenColumnChangesNothing) {
    grid_builders::showColumnsInOrder(grid, {2, 0, 1});
    grid.RowColSet(1, 1);
    grid.setColVisible(1, false); // shown at position 2
    // The whole call is refused, not just its column part: the current cell stays at row 1, column
    // 0, and row 3 is not selected either.
    grid.RowColSet(3, 2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_FALSE(grid.RowSelected(3));
}

TEST_F(SelectionFixture, AHiddenRowCannotBecomeCurrentALockedOneOnlyByTheHost) {
    grid.setRow(2);
    grid.setRowVisible(4, false);
    // The hidden row is refused and row 2 stays current. Hiding does not lower Rows(), which still
    // counts all ten.
    grid.setRow(4);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Rows(), 10);
    grid.setRowLocked(6, true);
    EXPECT_TRUE(grid.RowLocked(6));
    QSignalSpy moved(&grid, &CellGrid::RowColChanged);
    grid.setRow(6); // the user cannot move there, but the host may
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_TRUE(grid.RowSelected(6));
    // A locked row becomes current and selected without RowColChanged, unlike an ordinary row, so
    // a host cannot rely on the signal after such a call.
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(SelectionFixture, CountsAndClearing) {
    grid.setRowChecked(1, true);
    grid.setRowChecked(3, true);
    grid.setRowVisible(3, false);
    EXPECT_EQ(grid.CheckedCount(), 2); // hidden rows count too
    grid.setRowSelected(0, true);
    grid.setRowSelected(8, true);
    QSignalSpy selection(&grid, &CellGrid::SelectionChanged);
    EXPECT_EQ(grid.SelectedCount(), 2);
    // Clearing the selection emits no SelectionChanged. The spy is created after the two rows are
    // selected, so it covers only this call.
    grid.SelectedClearAll();
    EXPECT_EQ(grid.SelectedCount(), 0);
    EXPECT_EQ(selection.count(), 0);
}

TEST_F(SelectionFixture, RowMembersReadBackWhatTheyStore) {
    grid.setRowData(3, 1234);
    grid.setRowTag(3, "funcionário");
    grid.setRowGroupHeader(3, true);
    EXPECT_EQ(grid.RowData(3), 1234);
    EXPECT_EQ(grid.RowTag(3), "funcionário");
    EXPECT_TRUE(grid.RowGroupHeader(3));
    EXPECT_EQ(grid.RowData(99), grid.RowData(9)); // a row past the end is the last row
    // Without a row argument RowData reads the current row, so row 3 has to be made current first.
    grid.setRow(3);
    EXPECT_EQ(grid.RowData(), 1234);
}

TEST_F(SelectionFixture, RowHeightsRoundHalvesToEven) {
    // Halves go to the even neighbour: 20.5 becomes 20 and 21.5 becomes 22, while 20.6 goes to the
    // nearest, 21. The stored heights are whole numbers, which a float holds exactly, so EXPECT_EQ
    // can compare them.
    for (auto [given, stored] : {std::pair{20.6f, 21.0f}, {20.5f, 20.0f}, {21.5f, 22.0f}, {17.0f, 17.0f}}) {
        grid.setRowHeight(4, given);
        EXPECT_EQ(grid.RowHeight(4), stored) << given;
    }
    grid_testing::resetDrawCalls(grid);
    grid.setRowHeight(4, -1); // without word wrap nothing is measured
    EXPECT_EQ(grid_testing::drawCalls(grid).RowAutoHeight, 0);
    grid.setAllowWordWrap(true);
    grid.setRow(1);
    // A height of -1 asks for a measured one. The same call that measured nothing before now
    // measures once, because word wrap is on.
    grid.setRowHeight(4, -1);
    EXPECT_EQ(grid_testing::drawCalls(grid).RowAutoHeight, 1);
    EXPECT_EQ(grid_testing::drawCalls(grid).SetScrollBars, 2);
}

TEST_F(SelectionFixture, RowVisibleRecomputesScrollBarsOnlyOnAChange) {
    grid_testing::resetDrawCalls(grid);
    grid.setRowVisible(1, true);
    EXPECT_EQ(grid_testing::drawCalls(grid).SetScrollBars, 0);
    grid.setRowVisible(1, false);
    EXPECT_EQ(grid_testing::drawCalls(grid).SetScrollBars, 1);
    EXPECT_FALSE(grid.RowVisible(1));
}

TEST_F(SelectionFixture, RowImagesByNumberOrKey) {
    auto images = std::make_shared<SimpleImageList>(QSize(16, 16));
    images->Add(QImage(16, 16, QImage::Format_RGB32), "relógio");
    grid.setImageList(images);
    grid.setRowImage(0, "relógio");
    EXPECT_EQ(grid.RowImage(0), QVariant(QString("relógio")));
    // The key is kept apart from the number: Image stays -1 while RowImage answers with the key.
    EXPECT_EQ(grid_testing::model(grid).row(0).Image, -1);
    // The number is not checked against the list, which holds a single image here. An unknown key,
    // in contrast, replaces the 3 with 0 and draws nothing.
    grid.setRowImage(1, 3);
    EXPECT_EQ(grid.RowImage(1), QVariant(3));
    grid_testing::resetDrawCalls(grid);
    grid.setRowImage(1, "nenhuma");
    EXPECT_EQ(grid.RowImage(1), QVariant(0));
    EXPECT_EQ(grid_testing::drawCalls(grid).DrawGrid, 0);
}

TEST_F(SelectionFixture, RowColoursApplyToTheRowShownAndRepaintOnce) {
    // Descending order shows "9", "8", "7" in rows 0 to 2, so row 2 on display is record 7. Had
    // the colour gone to record 2 instead, it would appear in display row 7, which is checked
    // below.
    grid.Sort(0, SortDescending);
    grid_testing::resetDrawCalls(grid);
    grid.setRowBackColor(2, 0xFF);
    EXPECT_EQ(grid_testing::drawCalls(grid).Paints, 1);
    EXPECT_EQ(grid.CellText(2, 0), "7");
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.CellBackColor(2, c), 0xFF);
    EXPECT_NE(grid.CellBackColor(7, 0), 0xFF);
    grid.setRowFontBold(2, true);
    grid.setRowForeColor(2, 0xFF00);
    EXPECT_TRUE(grid.CellFontBold(2, 2));
    EXPECT_EQ(grid.CellForeColor(2, 1), 0xFF00);
}

TEST_F(SelectionFixture, RowFlagsOfAddingAndChanging) {
    grid.AddItem("novo", -1, false, true);
    EXPECT_TRUE(grid.RowAdded(10));
    EXPECT_FALSE(grid.RowAdded(0));
    grid.setCellText(0, 0, "mudou");
    EXPECT_TRUE(grid.RowChanged(0));
    // With rows 0 to 10, index 11 is one past the end. These two getters throw for it, whereas
    // RowData falls back to the last row.
    EXPECT_THROW(grid.RowAdded(11), GridError);
    EXPECT_THROW(grid.RowChanged(-1), GridError);
}

TEST_F(SelectionFixture, ForceCellEditOpensTheCurrentCellAndRestoresAllowEdit) {
    std::vector<std::pair<int32_t, int32_t>> edits;
    QObject::connect(&grid, &CellGrid::BeforeEdit,
                     [&](int32_t row, int32_t col, bool&) { edits.emplace_back(row, col); });
    grid.RowColSet(4, 1);
    grid.ForceCellEdit();
    // Must be an ASSERT: with no edit recorded, reading edits[0] below would go outside the
    // vector.
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0], std::make_pair(4, 1));
    // Editing is off in this grid; the forced edit opens the cell all the same and the flag is off
    // again afterwards.
    EXPECT_FALSE(grid.AllowEdit());

    grid.ForceCellEdit(6, 2);
    EXPECT_EQ(edits.back(), std::make_pair(6, 2));
    EXPECT_EQ(grid.Row(), 6);
}

TEST(ForceCellEdit, WithoutACurrentColumnFailsAndRestoresAllowEdit) {
    CellGrid grid;
    grid.AddColumn("A");
    grid.AddItem("x");
    // Sets a row but no column, so the current column is still -1 and the forced edit ends in
    // error 9. AllowEdit must be restored on this path too.
    grid.setRow(0);
    try {
        grid.ForceCellEdit();
        FAIL();
    } catch (const GridError& error) {
        EXPECT_EQ(error.number(), 9);
    }
    EXPECT_FALSE(grid.AllowEdit());

    // An empty grid has no cell to edit: no editor, and nothing changed.
    const auto empty = grid_builders::numberedGrid(0);
    const EmptyGridWatch watch(*empty);
    EXPECT_NO_THROW(empty->ForceCellEdit());
    watch.expectAsItWas();
}

TEST(Selection, EmptyGridAnswersEmptyValues) {
    CellGrid grid;
    grid.AddColumn("A");
    // With no current row, RowLocked answers true, while the data is 0 and the image is an invalid
    // QVariant.
    EXPECT_TRUE(grid.RowLocked());
    EXPECT_EQ(grid.RowData(), 0);
    EXPECT_FALSE(grid.RowImage().isValid());
    EXPECT_EQ(grid.CheckedCount(), 0);
    EXPECT_EQ(grid.MouseCol(), -1);
    grid.setRowChecked(-1, true);
    grid.setRow(0);
    EXPECT_EQ(grid.Row(), -1);
    CellGrid noColumns;
    // Without any columns MouseCol and Col answer 0, not the -1 of a grid that has columns but no
    // current one.
    EXPECT_EQ(noColumns.MouseCol(), 0);
    EXPECT_EQ(noColumns.Col(), 0);
}

} // namespace
