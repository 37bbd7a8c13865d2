/*
 * Sends keys to a shown grid and checks the current row or cell, the selection, the stored text
 * and the events that come out. A test calls makeGrid before any key; it replaces the shared grid
 * and, when there are rows, makes cell (0, 0) current. Tests that loop over modes or cases call it
 * again for each one, so handlers connected to one grid end with it. Keys mostly go through key()
 * as Qt events, but the Ctrl+C test calls the key handlers directly and the held-key test builds
 * its own events to set the repeat flag.
 */
#include "grid/CellGrid_testing.h"
#include "grid/cell_editor.h"
#include "tests/grid/input_fixture.h"

#include <QKeyEvent>
#include <QSignalSpy>

namespace {

using Rows = std::set<int32_t>;

TEST_F(GridInputTest, ShiftDownExtendsTheSelectionOnlyInExtendedMode) {
    const struct {
        int32_t mode;
        Rows afterDowns;
        Rows afterUp;
    } cases[] = {
        {MultiSelectExtended, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {MultiSelectToggle, {3}, {2}},
        {MultiSelectSingle, {3}, {2}},
    };
    for (const auto& c : cases) {
        makeGrid(8, c.mode);
        // Row 0 is current after makeGrid, so three steps end at row 3 in every mode; the modes
        // differ only in which rows are selected.
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(grid->Row(), 3) << "mode " << c.mode;
        EXPECT_EQ(selectedRows(), c.afterDowns) << "mode " << c.mode;
        // Going back up from 3 to 2 does not shrink an extended selection: row 3 stays in it. In
        // the other two modes the selection is just the new current row.
        key(Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(grid->Row(), 2) << "mode " << c.mode;
        EXPECT_EQ(selectedRows(), c.afterUp) << "mode " << c.mode;
    }
}

TEST_F(GridInputTest, PageDownScrollsWithoutMovingTheCurrentRow) {
    makeGrid(40);
    key(Qt::Key_Down);
    const int32_t lastShown = grid->RowLastVisible();
    // Row 1 must lie above the last shown row, or the new top row could not be told from the
    // current row.
    ASSERT_GT(lastShown, 1);
    QSignalSpy rowColChanged(grid.get(), &CellGrid::RowColChanged);
    key(Qt::Key_PageDown);
    EXPECT_EQ(grid->RowFirstVisible(), lastShown);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(selectedRows(), Rows{1});
    EXPECT_EQ(rowColChanged.count(), 0);

    key(Qt::Key_PageUp);
    EXPECT_EQ(grid->RowFirstVisible(), 0);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridInputTest, DownFromTheLastShownRowMakesItTheTopRow) {
    makeGrid(40);
    const int32_t lastShown = grid->RowLastVisible();
    grid->RowColSet(lastShown, 0);
    // The view does not move by a single line here: the new current row comes to stand at the top,
    // not at the bottom.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), lastShown + 1);
    EXPECT_EQ(grid->RowFirstVisible(), lastShown + 1);
}

TEST_F(GridInputTest, DeleteByFocusModeAndCancel) {
    const struct {
        int32_t focusRectMode;
        bool cancelInBeforeEdit;
        bool cancelInBeforeDelete;
        int32_t rowsAfter;
        QString valueAfter; // of the cell (1, Valor) after Delete on it
        // The five values 0, 1.5, 3, 4.5 and 6 add up to 15, so losing row 1 or just its value
        // leaves 13.5.
        double totalAfter;
    } cases[] = {
        {1, false, false, 4, "3", 15 - 1.5}, // the row goes: "Nome 2" now stands at row 1
        {1, false, true, 5, "1,5", 15},      // row mode asks BeforeDelete only
        {2, false, false, 5, "", 15 - 1.5},  // the cell is emptied and leaves the total
        {2, true, false, 5, "1,5", 15},      {2, false, true, 5, "1,5", 15},
    };
    for (const auto& c : cases) {
        makeGrid(5);
        grid->setAllowDelete(true);
        grid->setFocusRectMode(c.focusRectMode);
        grid->RowColSet(1, kValue);
        QStringList events;
        // Cancel arrives by reference, and the || keeps a veto that is already set.
        QObject::connect(grid.get(), &CellGrid::BeforeEdit, [&](int32_t, int32_t, bool& Cancel) {
            events << "BeforeEdit";
            Cancel = Cancel || c.cancelInBeforeEdit;
        });
        QObject::connect(grid.get(), &CellGrid::BeforeDelete, [&](int32_t, bool& Cancel) {
            events << "BeforeDelete";
            Cancel = Cancel || c.cancelInBeforeDelete;
        });
        QObject::connect(grid.get(), &CellGrid::AfterEdit,
                         [&](int32_t, int32_t, QString&, bool&) { events << "AfterEdit"; });
        QObject::connect(grid.get(), &CellGrid::AfterDelete, [&] { events << "AfterDelete"; });
        key(Qt::Key_Delete);
        const QString trace = events.join(' ');
        EXPECT_EQ(grid->Rows(), c.rowsAfter) << trace;
        EXPECT_EQ(grid->CellText(1, kValue), c.valueAfter) << trace;
        EXPECT_DOUBLE_EQ(grid_testing::model(*grid).Total(kValue), c.totalAfter) << trace;
        // Holds in all five cases: neither the row that moved up, nor the emptied cell, nor the
        // untouched one is marked as changed.
        EXPECT_FALSE(grid->CellChanged(1, kValue)) << trace;
        // The expected values tell whether the delete went through: 4 rows left, or an empty cell.
        // Only then may the trace end with AfterDelete.
        const bool deleted = c.rowsAfter == 4 || c.valueAfter.isEmpty();
        EXPECT_EQ(events.endsWith("AfterDelete"), deleted) << trace;
    }
}

TEST_F(GridInputTest, DeleteDoesNothingOnBooleanAndLockedColumnsOrWhenNotAllowed) {
    makeGrid(3);
    grid->setAllowDelete(true);
    grid->setFocusRectMode(2);
    // One spy covers both tries, and neither may even ask BeforeDelete: first the Boolean column
    // with deleting allowed, then the text column with it switched off.
    QSignalSpy beforeDelete(grid.get(), &CellGrid::BeforeDelete);
    grid->RowColSet(0, kCheck);
    key(Qt::Key_Delete);
    grid->setAllowDelete(false);
    grid->RowColSet(0, kName);
    key(Qt::Key_Delete);
    EXPECT_EQ(beforeDelete.count(), 0);
    EXPECT_EQ(grid->CellText(0, kName), "Nome 0");
}

TEST_F(GridInputTest, TypedLettersSearchTogetherWithinASecond) {
    const QStringList names{"Aaron", "Abel", "Ana", "Beto", "Bia", "Caio"};
    const struct {
        int64_t pauseMs;
        int32_t rowFound;
    } cases[] = {
        {999, 1},  // "ab": Abel
        {1000, 3}, // "b" alone: the first B
    };
    for (const auto& c : cases) {
        makeGrid(6, MultiSelectSingle, names);
        grid->RowColSet(5, kName);
        // The search starts with row 5 current and still finds Aaron at row 0, so it is not
        // limited to the rows below.
        key(Qt::Key_A);
        EXPECT_EQ(grid->Row(), 0);
        // The limit is exclusive: a pause of exactly 1000 ms already starts a new search.
        fakeClock.advance(c.pauseMs);
        key(Qt::Key_B);
        EXPECT_EQ(grid->Row(), c.rowFound) << "pause " << c.pauseMs;
        // The search moves the current cell without touching the selection.
        EXPECT_EQ(selectedRows(), Rows{5});
        // Puts the next case well past the one-second window, so its first letter cannot join the
        // ones typed here.
        fakeClock.advance(5000);
    }
}

TEST_F(GridInputTest, KeysAfterCtrlCDoNotSearchUntilTheKeyIsReleased) {
    makeGrid(6, MultiSelectSingle, {"Aaron", "Abel", "Ana", "Beto", "Bia", "Caio"});
    int16_t key = grid_keys::kC;
    int16_t shift = grid_keys::kCtrlMask;
    // The handlers are called directly so that the character b can arrive while C is still down;
    // keyClick would release C first. The local variable key also hides the fixture's key().
    grid->UserControl_KeyDown(key, shift);
    int16_t ascii = 'b';
    grid->UserControl_KeyPress(ascii);
    EXPECT_EQ(grid->Row(), 0);
    // Set again so that the release names C whatever the key-down left in the variable.
    key = grid_keys::kC;
    grid->UserControl_KeyUp(key, shift);
    ascii = 'b';
    grid->UserControl_KeyPress(ascii);
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(GridInputTest, CtrlASelectsEveryRowInBothMultiSelectModes) {
    for (int32_t mode : {MultiSelectSingle, MultiSelectExtended, MultiSelectToggle}) {
        makeGrid(4, mode);
        std::vector<int16_t> keyDowns;
        QObject::connect(grid.get(), &CellGrid::KeyDown,
                         [&](int16_t& KeyCode, int16_t&) { keyDowns.push_back(KeyCode); });
        // QTest sends the Ctrl press as a key of its own before A, so the host hears two
        // key-downs.
        key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(selectedRows().size(), mode == MultiSelectSingle ? 1u : 4u) << "mode " << mode;
        EXPECT_EQ(keyDowns, (std::vector<int16_t>{grid_keys::kControl, grid_keys::kA}));
    }
}

TEST_F(GridInputTest, ShiftHomeAndEndSelectToTheEdges) {
    makeGrid(10, MultiSelectExtended);
    grid->RowColSet(5, 0);
    key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(selectedRows(), (Rows{0, 1, 2, 3, 4, 5}));
    // Starts over from row 5. The second result holds none of the rows 0 to 4, so the earlier
    // range is gone and row 5 is the fixed end again.
    grid->RowColSet(5, 0);
    key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(grid->Row(), 9);
    EXPECT_EQ(selectedRows(), (Rows{5, 6, 7, 8, 9}));
}

TEST_F(GridInputTest, LeftAndRightStepOverLockedColumnsAndWrap) {
    makeGrid(3);
    // Only column 1 is locked, so Right goes from 0 to 2, then 3, then wraps to 0, and Left from 0
    // wraps back to 3.
    grid->setColLocked(kValue, true);
    key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), kCheck);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), kName);
    key(Qt::Key_Left);
    EXPECT_EQ(grid->Col(), kButton);
}

TEST_F(GridInputTest, SpaceTogglesChecksUnlessTheHostCancels) {
    makeGrid(3);
    grid->setAllowEdit(true);
    grid->RowColSet(1, kCheck);
    bool cancel = false;
    // The handler reads cancel when the event comes, so one connection serves both the refused and
    // the accepted toggle. The value it gets is the new text, not yet final: a veto leaves the
    // cell unchecked.
    QObject::connect(grid.get(), &CellGrid::AfterEdit, [&](int32_t, int32_t, QString& value, bool& Cancel) {
        EXPECT_EQ(value, "True");
        Cancel = cancel;
    });
    cancel = true;
    key(Qt::Key_Space);
    EXPECT_FALSE(grid->CellChecked(1, kCheck));
    cancel = false;
    key(Qt::Key_Space);
    EXPECT_TRUE(grid->CellChecked(1, kCheck));
    EXPECT_EQ(grid->CellText(1, kCheck), "True");
    EXPECT_TRUE(grid->CellChanged(1, kCheck));

    grid->setColLocked(kCheck, true); // still current, as the host made it
    key(Qt::Key_Space);
    EXPECT_TRUE(grid->CellChecked(1, kCheck));
    grid->setColLocked(kCheck, false);

    // With row check boxes on, Space sets the flag of the row in the model, and RowCheckToggled
    // carries the row number.
    grid->setRowCheckBoxes(true);
    QSignalSpy toggled(grid.get(), &CellGrid::RowCheckToggled);
    key(Qt::Key_Space);
    EXPECT_TRUE(grid_testing::model(*grid).row(1).Flags & GridFlag::kRowChecked);
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled[0][0].toInt(), 1);
}

TEST_F(GridInputTest, InsertAddsAnEmptyRowAtTheCurrentRow) {
    makeGrid(3);
    grid->setAllowInsert(true);
    grid->RowColSet(1, kName);
    QSignalSpy afterInsert(grid.get(), &CellGrid::AfterInsert);
    // The new row takes index 1 and the old row 1 moves down to 2, while the current row and the
    // selection stay at index 1.
    key(Qt::Key_Insert);
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->CellText(1, kName), "");
    EXPECT_EQ(grid->CellText(2, kName), "Nome 1");
    EXPECT_TRUE(grid->RowAdded(1));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(selectedRows(), Rows{1});
    ASSERT_EQ(afterInsert.count(), 1);
    EXPECT_EQ(afterInsert[0][0].toInt(), 1);

    QObject::connect(grid.get(), &CellGrid::BeforeInsert, [](int32_t, bool& Cancel) { Cancel = true; });
    key(Qt::Key_Insert);
    EXPECT_EQ(grid->Rows(), 4);
}

TEST_F(GridInputTest, KeysOnAnEmptyGridOnlyReachTheHost) {
    makeGrid(0);
    QSignalSpy keyDown(grid.get(), &CellGrid::KeyDown);
    QSignalSpy selection(grid.get(), &CellGrid::SelectionChanged);
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Space, Qt::Key_Delete, Qt::Key_End, Qt::Key_PageDown})
        key(k);
    key(Qt::Key_A, Qt::ControlModifier);
    // Six plain keys, then Ctrl and A as two presses, make 8.
    EXPECT_EQ(keyDown.count(), 8); // Ctrl included
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(grid->Row(), -1);
}

TEST_F(GridInputTest, KeyDownEventCarriesTheKeyAsItCameIn) {
    makeGrid(3);
    std::vector<int16_t> codes;
    QObject::connect(grid.get(), &CellGrid::KeyDown, [&](int16_t& KeyCode, int16_t&) {
        codes.push_back(KeyCode);
        // Zeroing the code does not stop the key: Down still moves from row 0 to row 1.
        KeyCode = 0;
    });
    key(Qt::Key_Down);
    key(Qt::Key_F5);
    EXPECT_EQ(codes, (std::vector<int16_t>{grid_keys::kDown, 116}));
    EXPECT_EQ(grid->Row(), 1);
}

// The desktop repeats a held key as presses and releases marked as repeats; the host hears one key-up.
TEST_F(GridInputTest, AHeldKeyRepeatsItsKeyDownAndComesUpOnce) {
    makeGrid(3);
    grid->setAllowEdit(true);
    grid->RowColSet(1, kName);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->EditPending());
    // The same keys go first to the edit box opened by F2 and then to the grid itself, so both
    // paths must count alike.
    for (QWidget* target : std::initializer_list<QWidget*>{grid->txtEdit, grid.get()}) {
        QSignalSpy keyDown(grid.get(), &CellGrid::KeyDown);
        QSignalSpy keyUp(grid.get(), &CellGrid::KeyUp);
        for (const bool last : {false, false, true}) {
            // The last argument marks a repeat. The count is 0 only before the first press, which
            // gives one real press and two repeats.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x", keyDown.count() > 0);
            QCoreApplication::sendEvent(target, &press);
            // Only the third release is a real one, and it is the one KeyUp the host should hear.
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x", !last);
            QCoreApplication::sendEvent(target, &release);
        }
        EXPECT_EQ(keyDown.count(), 3) << target->metaObject()->className();
        EXPECT_EQ(keyUp.count(), 1) << target->metaObject()->className();
        ASSERT_TRUE(grid->UpdateCell());
    }
}

} // namespace
