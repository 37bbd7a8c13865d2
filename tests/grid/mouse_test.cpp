/*
 * Drives a running grid through its mouse handlers and checks what presses, moves, releases and
 * clicks do to the selection, the current cell, check boxes, buttons, scrolling and the editor.
 * Most gestures go through the fixture's click, which moves, presses, releases and then calls the
 * click handler at one pixel position. That position is worked out from the measured header, row
 * number and row sizes, so the rows have to be filled and shown first. The double-click handler
 * takes no position and relies on the click made just before it. Outcomes are read from the grid,
 * from signal spies and from the probe on the gesture state.
 */
#include "grid/CellGrid_testing.h"
#include "grid/cell_editor.h"
#include "tests/grid/mouse_support.h"
#include "tests/support/render_artifacts.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// kCtrl and kRight are both 2 but belong to different parameters: click takes the keys third and
// the button fourth. A plain right click therefore passes 0 for the keys first, as in click(x, y,
// 0, kRight).
constexpr int16_t kShift = 1;
constexpr int16_t kCtrl = 2;
constexpr int16_t kRight = 2;

// One click per case, each on a grid put back to a known state. With Shift the range runs from the
// current row to the clicked one in either direction: current 6, clicked 4 gives {4, 5, 6}. With
// Ctrl only the clicked row is inverted, so {2, 3, 4, 5} with a click on 3 leaves {2, 4, 5}.
TEST_F(MouseTest, LeftClickSelectsByModeAndKeys) {
    struct Case {
        const char* name;
        int32_t mode;
        std::set<int> before;
        int current;
        int16_t shift;
        int clicked;
        std::set<int> after;
        // False where the click ends in the selection it began with: SelectionChanged must then
        // stay silent, although the row was clicked.
        bool selectionChanged;
    };
    const Case cases[] = {
        {"extended: the clicked row alone", 1, {2, 3}, 2, 0, 5, {5}, true},
        {"extended, Shift: from the current row", 1, {2}, 2, kShift, 5, {2, 3, 4, 5}, true},
        {"extended, Shift upwards", 1, {6}, 6, kShift, 4, {4, 5, 6}, true},
        {"extended, Shift on the current row alone", 1, {2}, 2, kShift, 2, {2}, false},
        {"extended, Ctrl: the clicked row inverted", 1, {2, 3, 4, 5}, 5, kCtrl, 3, {2, 4, 5}, true},
        {"toggle: inverted without keys", 2, {2}, 2, 0, 5, {2, 5}, true},
        {"toggle: inverted back", 2, {2, 5}, 5, 0, 2, {5}, true},
        {"single: another row", 0, {2}, 2, 0, 5, {5}, true},
        {"single: the selected row again", 0, {2}, 2, 0, 2, {2}, false},
        {"single, Ctrl: the selected row off", 0, {2}, 2, kCtrl, 2, {}, true},
        {"single, Ctrl: another row on", 0, {2}, 2, kCtrl, 5, {5}, true},
    };
    fillAndShow(3, 10);
    for (const Case& c : cases) {
        grid->setMultiSelect(c.mode);
        grid->RowColSet(c.current, 0);
        // Set after the current row, so that the case starts from exactly this selection whatever
        // the move to the current row selected.
        selectOnly(c.before);
        // Created after the setup, so it counts only the signals of the click itself.
        QSignalSpy changed(grid.get(), &CellGrid::SelectionChanged);
        click(xOf(1), yOf(c.clicked), c.shift);
        EXPECT_EQ(selectedRows(), c.after) << c.name;
        EXPECT_EQ(changed.count(), c.selectionChanged ? 1 : 0) << c.name;
        EXPECT_EQ(grid->Row(), c.clicked) << c.name << ": the clicked row becomes current";
        EXPECT_EQ(grid->Col(), 1) << c.name;
    }
}

// Checks both sides of the hit zone's edge: 15 pixels past the row numbers still toggles the box,
// 16 is already an ordinary click on the cell.
TEST_F(MouseTest, RowCheckBoxReachesFifteenPixelsPastTheRowNumbers) {
    grid->setRowCheckBoxes(true);
    fillAndShow(3, 10);
    grid->RowColSet(1, 0);
    QSignalSpy toggled(grid.get(), &CellGrid::RowCheckToggled);

    click(static_cast<float>(rowNumberWidth() + 15), yOf(4));
    EXPECT_TRUE(grid->RowChecked(4));
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled.at(0).at(0).toInt(), 4);
    // The check box uses up the click: the selection and the current row both stay on row 1.
    EXPECT_EQ(selectedRows(), std::set<int>{1});
    EXPECT_EQ(grid->Row(), 1);

    click(static_cast<float>(rowNumberWidth() + 16), yOf(4));
    // Still checked from the first click; the second one selects row 4 and raises no further
    // toggle.
    EXPECT_TRUE(grid->RowChecked(4));
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_EQ(selectedRows(), std::set<int>{4});
}

// Five rows with a boolean column as column 1, its texts empty and its boxes unchecked at the
// start, in a grid that allows editing. The base SetUp has to run first because it creates the
// grid.
class CheckBoxCellTest : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        grid->setAllowEdit(true);
        textAndColumnOf(ColTypeBoolean, QString(), 5);
    }
    // The middle of the check box of row `row` in column 1 (its left edge still lies in the grip of the
    // border before it, which belongs to column 0).
    void clickBox(int row) {
        // rowTop counts painted rows from the top of the window, so passing a row index works only
        // while the grid is not scrolled and its rows have the default height. Five rows keep it
        // so.
        const grid::PixelRect box = CellGridMouseProbe::cellRect(*grid, row, 1, rowTop(row), grid::kCellCheckBox);
        click(static_cast<float>(box.left + box.width() / 2), static_cast<float>(box.top + box.height() / 2));
    }
};

// Each toggle is offered to the host through AfterEdit as a text, "True" when the box is being
// checked, and the cell is marked as changed. A second click takes the check off again.
TEST_F(CheckBoxCellTest, ClickTogglesThroughTheHost) {
    QStringList seen;
    QObject::connect(grid.get(), &CellGrid::AfterEdit, [&](int32_t row, int32_t col, QString& value, bool&) {
        seen << QStringLiteral("%1,%2=%3").arg(row).arg(col).arg(value);
    });
    clickBox(2);
    EXPECT_TRUE(grid->CellChecked(2, 1));
    EXPECT_TRUE(grid->CellChanged(2, 1));
    EXPECT_EQ(seen, QStringList{QStringLiteral("2,1=True")});
    clickBox(2);
    EXPECT_FALSE(grid->CellChecked(2, 1));
}

// Refusing the toggle does not refuse the click: the row is still selected, whether the host
// cancels in AfterEdit or the column is locked.
TEST_F(CheckBoxCellTest, CancelledOrLockedLeavesTheBoxButSelectsTheRow) {
    auto cancel = QObject::connect(grid.get(), &CellGrid::AfterEdit,
                                   [](int32_t, int32_t, QString&, bool& Cancel) { Cancel = true; });
    clickBox(3);
    EXPECT_FALSE(grid->CellChecked(3, 1));
    EXPECT_FALSE(grid->CellChanged(3, 1));
    EXPECT_EQ(selectedRows(), std::set<int>{3});
    EXPECT_EQ(grid->Row(), 3);
    // The cancelling handler goes first, so that in the second half the lock alone can hold the
    // box back.
    QObject::disconnect(cancel);

    grid->setColLocked(1, true);
    clickBox(4);
    EXPECT_FALSE(grid->CellChecked(4, 1));
    EXPECT_EQ(selectedRows(), std::set<int>{4});
}

// Follows one drag from press to release: the range grows from the pressed row 3, continues by
// timer while the pointer is below the grid, and stops when the pointer returns. The order
// matters, as each step starts from the scroll position the one before left.
TEST_F(MouseTest, DragSelectsAndScrollsWhileHeldBelowTheGrid) {
    fillAndShow(3, 100);
    grid->setMultiSelect(1);
    move(xOf(0), yOf(3));
    press(xOf(0), yOf(3));
    for (int row = 4; row <= 7; ++row)
        move(xOf(0), yOf(row), 1);
    EXPECT_EQ(selectedRows(), (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(grid->Row(), 7);
    SaveRenderArtifact(grid_testing::SurfaceImage(*grid), QStringLiteral("grid_drag_selection"));

    QSignalSpy scrolled(grid.get(), &CellGrid::Scroll);
    const float below = static_cast<float>(grid->height() + 10);
    // Leaving the grid only starts the timer; the top row stays at 0 until the first tick.
    move(xOf(0), below, 1);
    EXPECT_TRUE(CellGridMouseProbe::autoScrollRunning(*grid));
    EXPECT_EQ(top(), 0);
    for (int tick = 1; tick <= 3; ++tick) {
        // The timer's handler is called directly, so a tick needs no waiting for the interval.
        grid->tmrAutoScroll_Timer();
        EXPECT_EQ(top(), tick) << "one row per tick";
    }
    EXPECT_EQ(scrolled.count(), 3);
    move(xOf(0), below + 5, 1); // further moves below do not speed it up
    EXPECT_EQ(top(), 3);
    // How many rows fit depends on the measured row height, so the last selected row is read
    // rather than fixed. It must lie beyond 7, and every row from the pressed one down to it must
    // be selected, with no gap left by the scrolling.
    const int lastShown = *selectedRows().rbegin();
    EXPECT_GT(lastShown, 7);
    for (int row = 3; row <= lastShown; ++row)
        EXPECT_TRUE(grid->RowSelected(row)) << row;

    move(xOf(0), yOf(top() + 2), 1); // back over the rows: the scroll ends
    EXPECT_FALSE(CellGridMouseProbe::autoScrollRunning(*grid));
    // A tick arriving after the scroll has ended must do nothing: the top row stays at 3.
    grid->tmrAutoScroll_Timer();
    EXPECT_EQ(top(), 3);
    release(xOf(0), yOf(top() + 2));
    EXPECT_EQ(CellGridMouseProbe::autoScrollDir(*grid), 0);
}

// The host destroys the grid from a signal raised inside the grid's own timer handler. The handler
// must then return without touching its members again.
TEST_F(MouseTest, AutoScrollStopsWhenTheHostEndsTheGrid) {
    fillAndShow(3, 100);
    grid->setMultiSelect(1);
    move(xOf(0), yOf(3));
    press(xOf(0), yOf(3));
    // Needed because the fixture's pointer is null after the reset. Once the timer call below
    // returns, raw points to a destroyed grid and must not be used.
    CellGrid* raw = grid.get();
    bool ended = false;
    QObject::connect(raw, &CellGrid::RowColChanged, [&] {
        // Testing ended first keeps top() from being called through the null pointer after the
        // reset. Waiting for top() > 0 puts the destruction in the middle of a scroll step, not in
        // an earlier change of the current row.
        if (!ended && top() > 0) {
            ended = true;
            grid.reset(); // the host closes the window from its handler
        }
    });
    move(xOf(0), 1000, 1);
    raw->tmrAutoScroll_Timer();
    EXPECT_TRUE(ended);
    EXPECT_EQ(grid, nullptr);
}

// A click on a locked row raises neither Down, Up, Click nor CellClick; ColumnClick is the one
// event the host gets. The selection {1, 2} shrinks to the current row 1, which does not move.
TEST_F(MouseTest, LockedRowTakesNoPressAndItsReleaseClearsTheSelection) {
    fillAndShow(3, 10);
    grid->setMultiSelect(1);
    grid->RowColSet(1, 0);
    selectOnly({1, 2});
    grid->setRowLocked(4, true);
    QStringList events;
    recordClicks(events);

    click(xOf(2), yOf(4));
    EXPECT_EQ(events, QStringList{QStringLiteral("ColumnClick 2")});
    EXPECT_EQ(selectedRows(), std::set<int>{1}) << "the current row is selected again";
    EXPECT_EQ(grid->Row(), 1);
}

// A right click inside the selection leaves it whole, and the current row stays at 2 rather than
// moving to the clicked 3. Outside it, on row 7, the right click selects that row alone and makes
// it current.
TEST_F(MouseTest, RightClickKeepsAMultipleSelectionItBelongsTo) {
    fillAndShow(3, 10);
    grid->setMultiSelect(1);
    grid->RowColSet(2, 0);
    selectOnly({2, 3, 4});
    click(xOf(1), yOf(3), 0, kRight);
    EXPECT_EQ(selectedRows(), (std::set<int>{2, 3, 4}));
    EXPECT_EQ(grid->Row(), 2);

    QSignalSpy changed(grid.get(), &CellGrid::SelectionChanged);
    click(xOf(1), yOf(7), 0, kRight);
    EXPECT_EQ(selectedRows(), std::set<int>{7});
    EXPECT_EQ(grid->Row(), 7);
    EXPECT_EQ(changed.count(), 1);
}

// Three clicks give two signals: the left and the right click on column 1 count, the one on the
// text column does not. The arguments are row, then column.
TEST_F(MouseTest, ReleaseOverAButtonCellRaisesItsClickForEitherButton) {
    textAndColumnOf(ColTypeButton, QStringLiteral("go"), 5);
    QSignalSpy buttons(grid.get(), &CellGrid::CellButtonClick);
    click(xOf(1), yOf(2));
    click(xOf(1), yOf(3), 0, kRight);
    click(xOf(0), yOf(3));
    ASSERT_EQ(buttons.count(), 2);
    EXPECT_EQ(buttons.at(0), (QVariantList{2, 1}));
    EXPECT_EQ(buttons.at(1), (QVariantList{3, 1}));
}

// The pointer shape follows the cell under the mouse: cell (4, 2) asks for the hand, and moving to
// column 1 in the same row puts the pointer back to 0.
TEST_F(MouseTest, HandPointerOverCellsThatAskForItAndItsClick) {
    fillAndShow(3, 10);
    grid->setCellHandPointer(4, 2, true);
    move(xOf(2), yOf(4));
    EXPECT_TRUE(grid->IsHandPointer());
    EXPECT_EQ(grid->cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy hand(grid.get(), &CellGrid::CellHandClick);
    click(xOf(2), yOf(4), kCtrl);
    ASSERT_EQ(hand.count(), 1);
    EXPECT_EQ(hand.at(0).at(0).toInt(), 4);
    EXPECT_EQ(hand.at(0).at(1).toInt(), 2);
    move(xOf(1), yOf(4));
    EXPECT_EQ(grid->MousePointer(), 0);
}

TEST_F(MouseTest, ClickAndDoubleClickCountOnlyOnRows) {
    fillAndShow(3, 10);
    QSignalSpy clicks(grid.get(), &CellGrid::CellClick);
    QSignalSpy doubles(grid.get(), &CellGrid::DblClick);
    click(xOf(2), yOf(6));
    grid->UserControl_DblClick();
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 6);
    EXPECT_EQ(clicks.at(0).at(1).toInt(), 2);
    EXPECT_EQ(doubles.count(), 1);

    // Relies on ten rows ending above this point, which is y 280 in a grid 300 pixels high. With
    // enough rows to reach it, the click would land on a cell and be counted.
    click(xOf(2), static_cast<float>(grid->height() - 20)); // below the last row
    grid->UserControl_DblClick();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubles.count(), 1);
}

// What Qt reports for a double click reaches the host in the order of the control it stands for.
TEST_F(MouseTest, QtDoubleClickArrivesAsDownUpClickDblClickUp) {
    fillAndShow(3, 10);
    QStringList events;
    recordClicks(events);
    const QPointF cell(xOf(1), yOf(2));
    // held gives the buttons down after the event, as Qt reports them, so a release of the left
    // button passes NoButton.
    auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, cell, grid->mapToGlobal(cell), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(grid.get(), &event);
    };
    send(QEvent::MouseMove, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Qt sends this event in place of a second press. The log therefore has no second Down, and
    // the second round gives DblClick, ColumnClick 1 and Up without another Click or CellClick.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(events,
              (QStringList{"Down", "ColumnClick 1", "Up", "Click", "CellClick", "DblClick", "ColumnClick 1", "Up"}));
    EXPECT_EQ(grid->Row(), 2);
}

// Of several dropped files only the first name is used. A text column takes it as it is, a number
// column takes what rVal makes of it.
TEST_F(MouseTest, DroppedFileNameGoesIntoTheCell) {
    textAndColumnOf(ColTypeNumber, QStringLiteral("0"), 3);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/12.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/b"))});

    grid->UserControl_OLEDragDrop(files, xOf(0), yOf(1));
    EXPECT_EQ(grid->CellText(1, 0), "r1") << "AllowEdit is off";

    grid->setAllowEdit(true);
    grid->UserControl_OLEDragDrop(files, xOf(0), yOf(1));
    EXPECT_EQ(grid->CellText(1, 0), "/tmp/12.txt");
    grid->UserControl_OLEDragDrop(files, xOf(1), yOf(2));
    EXPECT_EQ(grid->CellValue(2, 1), grid->rVal(QStringLiteral("/tmp/12.txt")));

    // Data without file addresses leaves the cell alone, even when it carries text and editing is
    // allowed.
    QMimeData noFiles;
    noFiles.setText(QStringLiteral("plain"));
    grid->UserControl_OLEDragDrop(noFiles, xOf(0), yOf(0));
    EXPECT_EQ(grid->CellText(0, 0), "r0");
}

} // namespace

namespace {

// Goes through three states in turn: the default trigger, the trigger set to a single click, and a
// locked row under that trigger.
TEST_F(MouseTest, ClickOrDoubleClickOpensTheEditorAsEditTriggerSays) {
    fillAndShow(3, 10);
    grid->setAllowEdit(true);
    click(xOf(1), yOf(2)); // the default triggers leave a single click alone
    EXPECT_FALSE(grid->EditPending());
    grid->UserControl_DblClick();
    ASSERT_TRUE(grid->EditPending());
    // A double click opens the editor as the F2 key would, and leaves that key code in the typing
    // state.
    EXPECT_EQ(grid_testing::inputState(*grid).typing().lastKeyCode, grid_keys::kF2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    click(xOf(1), yOf(4)); // the press commits the edit
    EXPECT_FALSE(grid->EditPending());

    grid->setEditTrigger(GridEditTrigger::kClick);
    click(xOf(2), yOf(5));
    EXPECT_TRUE(grid->EditPending());
    EXPECT_EQ(grid->Col(), 2);
    grid->UpdateCell(false);

    // The single-click trigger is still in force here, so the lock on row 7 is what keeps the
    // editor shut.
    grid->setRowLocked(7, true);
    click(xOf(2), yOf(7));
    EXPECT_FALSE(grid->EditPending());
}

} // namespace
