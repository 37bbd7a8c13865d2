/*
 * Drives a whole CellGrid with simulated mouse input over its headers and row borders, then checks
 * column order, sort keys, sizes, pointer and signals. Each test sets the permissions it needs,
 * fills the grid through fourColumns, and sends moves, presses and releases; the pointer is moved
 * to the spot before a press. The permissions decide what a drag across headers means: a swap, a
 * move between the others, or just a click on the header where the button is released.
 */
#include "tests/grid/mouse_support.h"

#include "grid/CellGrid_testing.h"
#include "grid/cell_editor.h"
#include "grid/grid_sort.h"
#include "tests/support/render_artifacts.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

constexpr int16_t kCtrl = 2;

class HeaderMouseTest : public MouseTest {
protected:
    // Columns A B C D holding "a<row>", "b<row>"… with row texts that sort in reverse of their insertion.
    void fourColumns(int rows = 5) {
        // Sorting and resizing are on for all tests built on this; swap, drag, hover, row resizing
        // and editing are left for the test to turn on.
        grid->setAllowColumnSort(true);
        grid->setAllowColumnResizing(true);
        for (const char* name : {"A", "B", "C", "D"})
            grid->AddColumn(QString::fromLatin1(name), 1199);
        for (int r = 0; r < rows; ++r) {
            // Keys run downwards: five rows are added as a5, a4, a3, a2, a1, while column B
            // alternates b0, b1, b0, b1, b0 and so has ties for a second sort column to settle.
            const int key = rows - r;
            grid->AddItem(QStringLiteral("a%1\tb%2\tc%1\td%1").arg(key).arg(r % 2));
        }
        show();
    }
    void clickHeader(int p, int16_t shift = 0) { click(xOf(p), headerY(), shift); }
    // Press on header `from`, then move across to header `to` and release there.
    void dragHeader(int from, int to) {
        move(xOf(from), headerY());
        press(xOf(from), headerY());
        const float step = xOf(to) > xOf(from) ? 10.0f : -10.0f;
        // Travels in steps of 10 pixels with the button held, in either direction, so the grid
        // sees the headers in between. The loop stops short of the target and the move after it
        // lands exactly there.
        for (float x = xOf(from) + step; (step > 0) ? x < xOf(to) : x > xOf(to); x += step)
            move(x, headerY(), 1);
        move(xOf(to), headerY(), 1);
        release(xOf(to), headerY());
    }
    // Lists headings by display position, going through ColOrder, so a moved column shows up here
    // while its index stays the same.
    QStringList order() const {
        QStringList names;
        for (int32_t index : grid_testing::model(*grid).ColOrder())
            names << grid->ColHeading(index);
        return names;
    }
    // Reads the rows in their present order, so the result shows what a sort did.
    QStringList column(int col) const {
        QStringList texts;
        for (int r = 0; r < grid->Rows(); ++r)
            texts << grid->CellText(r, col);
        return texts;
    }
};

TEST_F(HeaderMouseTest, ResizePointerThreePixelsFromABorderNotFour) {
    fourColumns();
    const float border = borderOf(1);
    struct Case {
        float x;
        int16_t pointer;
    } cases[] = {{border - 4, 0}, {border - 3, 9}, {border, 9}, {border + 3, 9}, {border + 4, 0}};
    for (const Case& c : cases) {
        move(c.x, headerY());
        EXPECT_EQ(grid->MousePointer(), c.pointer) << "x = " << c.x - border << " from the border";
    }
    // The last case left the mouse 4 pixels off the border, so the ordinary arrow is expected
    // first.
    EXPECT_EQ(grid->cursor().shape(), Qt::ArrowCursor);
    move(border, headerY());
    EXPECT_EQ(grid->cursor().shape(), Qt::SizeHorCursor);

    grid->setAllowColumnResizing(false);
    move(border + 1, headerY());
    EXPECT_EQ(grid->MousePointer(), 0);
}

TEST_F(HeaderMouseTest, DraggedBorderStopsAtFivePixels) {
    fourColumns();
    QLineEdit editor;
    grid->BindControl(1, &editor, 6); // the column's editor takes the width and left the grid gives it
    QSignalSpy sized(grid.get(), &CellGrid::ColumnSizeChanged);
    const float border = borderOf(1);
    move(border + 2, headerY());
    press(border + 2, headerY());
    move(border - 30, headerY(), 1);
    // The width follows the distance from the press, not from the border: from +2 to -30 is 32
    // pixels, and 80 - 32 = 48.
    EXPECT_EQ(grid_testing::model(*grid).Columns()[1].WidthPx, 48);
    for (float x = border - 31; x > border - 120; --x)
        move(x, headerY(), 1);
    release(border - 120, headerY());
    EXPECT_EQ(grid_testing::model(*grid).Columns()[1].WidthPx, 5);
    EXPECT_FLOAT_EQ(grid->ColWidth(1), 75.0f) << "5 pixels in twips";
    ASSERT_GT(sized.count(), 2);
    // Every signal names column 1, and none is raised for a neighbour.
    for (const QList<QVariant>& event : sized)
        EXPECT_EQ(event, (QVariantList{1, 6}));
    EXPECT_EQ(grid_testing::model(*grid).Columns()[0].WidthPx, 80);
}

TEST_F(HeaderMouseTest, DraggedRowBorderKeepsALineOfTextAndRaisesNothing) {
    grid->setAllowRowResizing(true);
    fourColumns();
    const float border = static_cast<float>(rowTop(2));
    move(xOf(1), border + 2);
    EXPECT_EQ(grid->MousePointer(), 7);
    QSignalSpy sized(grid.get(), &CellGrid::ColumnSizeChanged);
    press(xOf(1), border + 2);
    move(xOf(1), border + 12, 1);
    // The drag also counts from the press point: 12 - 2 = 10 pixels more.
    EXPECT_EQ(record(1).HeightPx, rowHeight() + 10);
    // One pixel at a time matters here. Heights not above the default are not taken over, so the
    // row keeps the last one that was, the default plus 1; a single jump would have skipped it.
    for (float y = border + 11; y > border - 60; --y)
        move(xOf(1), y, 1);
    release(xOf(1), border - 60);
    EXPECT_EQ(record(1).HeightPx, rowHeight() + 1) << "the last height above the default stays";
    EXPECT_EQ(sized.count(), 0);
}

TEST_F(HeaderMouseTest, ThreeClicksSortAscendingDescendingThenAsAdded) {
    fourColumns();
    const QStringList added = column(0);
    QStringList events;
    QObject::connect(grid.get(), &CellGrid::SortComplete, [&] { events << QStringLiteral("sorted"); });
    QObject::connect(grid.get(), &CellGrid::ColumnClick,
                     [&](int32_t col) { events << QStringLiteral("click %1").arg(col); });

    clickHeader(0);
    EXPECT_EQ(column(0), (QStringList{"a1", "a2", "a3", "a4", "a5"}));
    EXPECT_EQ(grid_testing::model(*grid).Columns()[0].SortState, SortAscending);
    EXPECT_EQ(grid->Col(), 0) << "the clicked column becomes current";
    clickHeader(0);
    EXPECT_EQ(column(0), (QStringList{"a5", "a4", "a3", "a2", "a1"}));
    clickHeader(0);
    EXPECT_EQ(column(0), added);
    // The rows were added in descending order, so the second and third clicks leave the same
    // texts. Only the missing sort key shows that the sort was really removed.
    EXPECT_EQ(grid_testing::sortKeys(*grid).first, -1);
    // On each click the sort is finished before the host hears of the click, so a ColumnClick
    // handler already sees the new row order.
    EXPECT_EQ(events, (QStringList{"sorted", "click 0", "sorted", "click 0", "sorted", "click 0"}));
}

TEST_F(HeaderMouseTest, CtrlClickAddsASecondColumnSortedTheSameWay) {
    fourColumns(6);
    clickHeader(1); // b0 b1 b0 b1…: ascending
    clickHeader(0, kCtrl);
    EXPECT_EQ(grid_testing::sortKeys(*grid).first, 1);
    EXPECT_EQ(grid_testing::sortKeys(*grid).second, 0);
    EXPECT_EQ(grid_testing::model(*grid).Columns()[0].SortState, SortAscending);
    EXPECT_EQ(column(1), (QStringList{"b0", "b0", "b0", "b1", "b1", "b1"}));
    // B is the first key and A orders the rows within it: the b0 rows hold a6, a4, a2 and come out
    // as a2, a4, a6, then the b1 rows follow as a1, a3, a5.
    EXPECT_EQ(column(0), (QStringList{"a2", "a4", "a6", "a1", "a3", "a5"}));
}

TEST_F(HeaderMouseTest, SwapExchangesTwoColumnsAndTellsTheHost) {
    grid->setAllowColumnSwap(true);
    fourColumns();
    QSignalSpy moved(grid.get(), &CellGrid::ColumnOrderChanged);
    QSignalSpy clicked(grid.get(), &CellGrid::ColumnClick);
    dragHeader(1, 3);
    EXPECT_EQ(order(), (QStringList{"A", "D", "C", "B"}));
    ASSERT_EQ(moved.count(), 1);
    // The target position comes first, then the one the drag started from.
    EXPECT_EQ(moved.at(0), (QVariantList{3, 1}));
    EXPECT_EQ(clicked.count(), 0);
    // Sorting is allowed in this grid, yet the drag must not count as a click on either header.
    EXPECT_EQ(grid_testing::sortKeys(*grid).first, -1);
}

TEST_F(HeaderMouseTest, AShakyClickIsStillAClickAMoveIsASwapWithItself) {
    grid->setAllowColumnSwap(true);
    fourColumns();
    QSignalSpy moved(grid.get(), &CellGrid::ColumnOrderChanged);
    const float x = xOf(2);
    move(x, headerY());
    press(x, headerY());
    move(x + 1, headerY(), 1); // less than the drag distance
    release(x + 1, headerY());
    // The press and release were sent by hand, so the click that follows them has to be delivered
    // as well.
    grid->UserControl_Click();
    EXPECT_EQ(grid_testing::sortKeys(*grid).first, 2) << "sorted by the click";
    EXPECT_EQ(moved.count(), 0);

    QSignalSpy clicked(grid.get(), &CellGrid::ColumnClick);
    // One pixel past the distance at which Qt regards a movement as a drag. Going back to the
    // start before the release doesn't undo that.
    const float far = x + QApplication::startDragDistance() + 1;
    move(x, headerY());
    press(x, headerY());
    move(far, headerY(), 1);
    release(x, headerY());
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0), (QVariantList{2, 2}));
    EXPECT_EQ(clicked.count(), 0) << "no sort and no click";
    // Still ascending from the click above; another click would have turned it to descending.
    EXPECT_EQ(grid_testing::model(*grid).Columns()[2].SortState, SortAscending);
}

TEST_F(HeaderMouseTest, DragMovesAColumnBetweenTheOthers) {
    grid->setAllowColumnDrag(true);
    fourColumns();
    dragHeader(1, 3);
    // Unlike a swap, the columns in between close up: B lands in the last place and C and D shift
    // left by one.
    EXPECT_EQ(order(), (QStringList{"A", "C", "D", "B"}));
    // Back to A, B, C, D, so that the second drag starts from a known order.
    grid->ColOrderRestore();
    dragHeader(3, 1);
    EXPECT_EQ(order(), (QStringList{"A", "D", "B", "C"}));
}

TEST_F(HeaderMouseTest, PressOnOneHeaderReleaseOnAnotherClicksTheOther) {
    fourColumns();
    QSignalSpy clicked(grid.get(), &CellGrid::ColumnClick);
    move(xOf(0), headerY());
    press(xOf(0), headerY());
    move(xOf(2), headerY(), 1);
    release(xOf(2), headerY());
    // Neither swap nor drag is allowed here, so the movement is no reorder. The header under the
    // release gets the click, but no sort takes place because the press was on another one.
    EXPECT_EQ(grid_testing::sortKeys(*grid).first, -1);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
}

TEST_F(HeaderMouseTest, HeaderUnderTheMouseIsHotUntilTheMouseLeavesTheBand) {
    grid->setAllowColumnHover(true);
    fourColumns();
    move(xOf(2), headerY());
    EXPECT_EQ(CellGridMouseProbe::hotHeader(*grid), 2);
    move(xOf(1), headerY());
    EXPECT_EQ(CellGridMouseProbe::hotHeader(*grid), 1);
    move(xOf(1), yOf(1));
    // The position is now over a row, outside the header band, so no header may stay hot.
    EXPECT_EQ(CellGridMouseProbe::hotHeader(*grid), -1);
}

TEST_F(HeaderMouseTest, DoubleClickOnABorderSizesTheColumnLeftOfIt) {
    fourColumns();
    grid->setCellText(2, 1, QStringLiteral("a much longer text than the others"));
    const float border = borderOf(1);
    // Two pixels right of the border is already over column 2, but the border belongs to column 1,
    // and that is the one to be sized.
    move(border + 2, headerY());
    ASSERT_EQ(grid->MousePointer(), 9);
    press(border + 2, headerY());
    release(border + 2, headerY());
    grid->UserControl_Click();
    grid->UserControl_DblClick();
    // Wide enough for the long text set above, while the column under the mouse keeps its 80
    // pixels.
    EXPECT_GT(grid_testing::model(*grid).Columns()[1].WidthPx, 200);
    EXPECT_EQ(grid_testing::model(*grid).Columns()[2].WidthPx, 80);
}

TEST_F(HeaderMouseTest, OpenEditorFollowsAResizedColumn) {
    fourColumns();
    grid->setAllowEdit(true);
    click(xOf(1), yOf(2));
    grid->UserControl_DblClick();
    // Without an open editor the widths compared below would mean nothing, so the test ends here.
    ASSERT_TRUE(grid->EditPending());
    const int before = grid->txtEdit->width();
    const float border = borderOf(1);
    move(border, headerY());
    press(border, headerY());
    move(border + 30, headerY(), 1);
    release(border + 30, headerY());
    // The editor grows by exactly the distance dragged.
    EXPECT_EQ(grid->txtEdit->width(), before + 30);
}

TEST_F(HeaderMouseTest, SortedColumnImage) {
    fourColumns();
    clickHeader(1);
    clickHeader(0, kCtrl);
    SaveRenderArtifact(grid_testing::SurfaceImage(*grid), QStringLiteral("grid_sorted_columns"));
    // Five rows give three b0 and two b1, which confirms that the saved picture shows a sorted
    // grid.
    EXPECT_EQ(column(1), (QStringList{"b0", "b0", "b0", "b1", "b1"}));
}

} // namespace
