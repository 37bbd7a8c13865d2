/*
 * Drives in-place cell editing from outside: key, mouse and focus events go to the grid or to its
 * editor widget, and the tests read back the stored text, the current cell, the editor's state and
 * the signals raised. An edit opens by F2, by a typed character or by Enter, depending on the
 * trigger, and ends in a commit or in Escape. A commit that changes the text passes through
 * AfterEdit, where the fixture logs, replaces or refuses it according to its fields. That handler
 * hangs on the grid made in SetUp, so a test that calls makeGrid again must set up its own.
 */
#include "grid/CellGrid_testing.h"
#include "grid/cell_editor.h"
#include "grid/grid_error.h"
#include "grid/grid_font.h"
#include "tests/grid/input_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>

namespace {

// Gives each test an editable grid with rows 0 to 3 and an AfterEdit host that the fields below
// steer.
class GridEditTest : public GridInputTest {
protected:
    // The order matters: the grid has to exist before the edit switch is set and the handler is
    // connected to it.
    void SetUp() override {
        GridInputTest::SetUp();
        makeGrid(4);
        grid->setAllowEdit(true);
        // Row and column arrive by value, while the text and Cancel are references through which
        // the handler answers the grid.
        QObject::connect(grid.get(), &CellGrid::AfterEdit,
                         [this](int32_t Row, int32_t Col, QString& vNewValue, bool& Cancel) {
                             // Logged before the replacement, so the entry shows the text the grid
                             // offered: typing "10" into row 1, column 1 gives "1,1=10" whatever
                             // is stored afterwards.
                             afterEdits << QStringLiteral("%1,%2=%3").arg(Row).arg(Col).arg(vNewValue);
                             if (replacement) vNewValue = *replacement;
                             Cancel = cancelCommit;
                         });
    }

    // Opens the editor on a cell as F2 does.
    void editCell(int32_t row, int32_t col) {
        // F2 acts on the current cell, so the cell is made current first.
        grid->RowColSet(row, col);
        key(Qt::Key_F2);
        // A failed assertion returns from this helper only; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(grid->EditPending());
    }

    // One "row,col=text" entry for each AfterEdit, in the order raised.
    QStringList afterEdits;
    // Holds for each later commit until a test clears it again.
    bool cancelCommit = false;
    // Overwrites the text when set, even with an empty string, since the handler asks only whether
    // a value is present.
    std::optional<QString> replacement;
};

// Runs with two line widths, because with a width of 1 alone a fixed one-pixel offset would pass
// as well.
TEST_F(GridEditTest, EditorLiesOverTheCellInsideItsGridLines) {
    for (int32_t lineWidth : {1, 3}) {
        grid->setGridLineWidth(lineWidth);
        editCell(2, kValue);
        const QRect second = grid->txtEdit->geometry();
        // Closes the first edit, so that the next editCell opens a new one and the editor is
        // placed afresh.
        ASSERT_TRUE(grid->UpdateCell());
        editCell(3, kValue);
        const QRect third = grid->txtEdit->geometry();
        ASSERT_TRUE(grid->UpdateCell());

        const GridColumn& name = grid_testing::model(*grid).Columns()[kName];
        const GridColumn& value = grid_testing::model(*grid).Columns()[kValue];
        const int32_t rowHeight = grid_testing::model(*grid).row(2).HeightPx;
        // The editor starts one line width past the first column and is narrower by the same
        // amount, so its right end stays at name.WidthPx + value.WidthPx for both line widths.
        EXPECT_EQ(second.left(), name.WidthPx + lineWidth);
        EXPECT_EQ(second.width(), value.WidthPx - lineWidth);
        EXPECT_EQ(second.height(), rowHeight - lineWidth);
        // Rows 2 and 3 are neighbours, so their editors lie exactly one row height apart.
        EXPECT_EQ(third.top() - second.top(), rowHeight);
    }

    // The first column's text starts after the check boxes, without a grid line.
    grid->setRowCheckBoxes(true);
    grid->Refresh();
    editCell(1, kName);
    const grid::LayoutMetrics& metrics = grid_testing::layoutMetrics(*grid);
    // The line width is still 3 from the loop, so only a larger indent can show that the width
    // below is reduced by the indent and not by the line.
    ASSERT_GT(metrics.RowIndent, 3);
    EXPECT_EQ(grid->txtEdit->geometry().left(), metrics.RowIndent + metrics.RowNumberWidth);
    EXPECT_EQ(grid->txtEdit->geometry().width(),
              grid_testing::model(*grid).Columns()[kName].WidthPx - metrics.RowIndent);
}

TEST_F(GridEditTest, EditorShowsTheCellTextSelectedInTheCellsLook) {
    grid->setCellText(1, kValue, "12,5");
    editCell(1, kValue);
    // The reference stays good for the whole test because one editor widget serves the successive
    // edits.
    CellEditor& editor = *grid->txtEdit;
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.text(), "12,5");
    // The whole text is selected, so the first typed character replaces it; other tests count on
    // this when they type a new value right after F2.
    EXPECT_EQ(editor.selectedText(), "12,5");
    // The mask drops the vertical part of the alignment, which is not under test.
    EXPECT_EQ(editor.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(editor.font().family(), grid->BaseFontName);
    ASSERT_TRUE(grid->UpdateCell());

    // A cell's own face and bold; the next cell is back to the grid's face.
    grid->setCellFontName(2, kValue, "Courier New");
    grid->setCellFontBold(2, kValue, true);
    editCell(2, kValue);
    EXPECT_EQ(editor.font().family(), "Courier New");
    EXPECT_TRUE(editor.font().bold());
    ASSERT_TRUE(grid->UpdateCell());
    // Row 3 has no font of its own, so this catches a face or bold left on the shared editor by
    // row 2.
    editCell(3, kValue);
    EXPECT_EQ(editor.font().family(), grid->BaseFontName);
    EXPECT_FALSE(editor.font().bold());
}

// The grid holds the host's font object, not a copy: the editor opens in the size the object has now.
TEST_F(GridEditTest, EditorFollowsTheFontObjectTheHostChanged) {
    grid->Font()->Size = 14;
    editCell(1, kName);
    EXPECT_DOUBLE_EQ(grid->txtEdit->font().pointSizeF(), 14);
}

TEST_F(GridEditTest, UnchangedTextRaisesNoAfterEditButStillMoves) {
    // With mode 2, Enter moves one row down, which makes the move visible although nothing is
    // stored.
    grid->setEditMove(2);
    editCell(1, kName);
    key(Qt::Key_Return);
    // Committing the same text skips the event and both changed marks, but still closes the editor
    // and moves from row 1 to row 2.
    EXPECT_TRUE(afterEdits.isEmpty());
    EXPECT_FALSE(grid->EditPending());
    EXPECT_FALSE(grid->txtEdit->isVisible());
    EXPECT_FALSE(grid->CellChanged(1, kName));
    EXPECT_FALSE(grid->CellsChanged());
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(GridEditTest, CommitStoresTheTextAndKeepsTheTotals) {
    editCell(1, kValue);
    QTest::keyClicks(grid->txtEdit, "10");
    // Read while the edit is open, so it still counts the old cell value.
    const double before = grid_testing::model(*grid).Total(kValue);
    // A second F2 commits the edit that the first one opened, and the current row stays where it
    // is.
    key(Qt::Key_F2);
    EXPECT_EQ(afterEdits, QStringList{"1,1=10"});
    EXPECT_EQ(grid->CellText(1, kValue), "10");
    // The cell held 1.5, so the total must rise by 8.5: the old value is taken out before the new
    // one is added.
    EXPECT_DOUBLE_EQ(grid_testing::model(*grid).Total(kValue), before - 1.5 + 10);
    EXPECT_TRUE(grid->CellChanged(1, kValue));
    EXPECT_TRUE(grid->CellsChanged());
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridEditTest, WithoutTypingTriggerEnterAndEscActAtKeyDown) {
    // Neither trigger value opens an edit by typing; they differ in whether the grid's KeyPress
    // still reports Enter.
    for (int32_t trigger : {0, GridEditTrigger::kF2 | GridEditTrigger::kSwallowEnterEsc}) {
        // Each pass starts from a new grid, so the edit switch has to be set again and the
        // fixture's AfterEdit log is not connected to it.
        makeGrid(4);
        grid->setAllowEdit(true);
        grid->setEditTrigger(trigger);
        grid->setEditMove(2);
        QSignalSpy keyPress(grid.get(), &CellGrid::KeyPress);
        // Trigger 0 expects one KeyPress for Enter; with kSwallowEnterEsc set, none is expected.
        const int expectedPresses = trigger & GridEditTrigger::kSwallowEnterEsc ? 0 : 1;
        grid->RowColSet(1, kName);
        key(Qt::Key_X); // typing opens nothing
        EXPECT_FALSE(grid->EditPending());
        // Drops what the X key raised, so that only Enter is counted.
        keyPress.clear();
        // With these triggers Enter on the grid opens the editor, and a second Enter inside the
        // editor commits.
        key(Qt::Key_Return);
        ASSERT_TRUE(grid->EditPending()) << trigger;
        EXPECT_EQ(keyPress.count(), expectedPresses);
        QTest::keyClicks(grid->txtEdit, "y");
        QTest::keyClick(grid->txtEdit, Qt::Key_Return);
        EXPECT_FALSE(grid->EditPending());
        EXPECT_EQ(grid->CellText(1, kName), "y");
        // EditMove is 2 here, so a commit that honoured it would end on row 2.
        EXPECT_EQ(grid->Row(), 1) << "Enter at key-down commits without a move";

        // Opens the cell again so that Escape has an edit to close.
        key(Qt::Key_Return);
        QTest::keyClick(grid->txtEdit, Qt::Key_Escape);
        EXPECT_FALSE(grid->EditPending());
        EXPECT_FALSE(grid->txtEdit->isVisible());
    }
}

TEST_F(GridEditTest, BlanksAreStoredAsEmptyText) {
    editCell(1, kName);
    QTest::keyClicks(grid->txtEdit, "   ");
    ASSERT_TRUE(grid->UpdateCell());
    // The three blanks are gone before AfterEdit is raised, so the host sees the empty text that
    // will be stored.
    EXPECT_EQ(afterEdits, QStringList{"1,0="});
    EXPECT_EQ(grid->CellText(1, kName), "");
}

TEST_F(GridEditTest, CancelInAfterEditKeepsTheEditorOpen) {
    editCell(1, kName);
    QTest::keyClicks(grid->txtEdit, "Novo");
    cancelCommit = true;
    // Down tries to commit before it moves. As the host refuses, the row stays 1, the typed text
    // stays in the editor and the cell keeps its old text.
    key(Qt::Key_Down);
    EXPECT_TRUE(grid->EditPending());
    EXPECT_TRUE(grid->txtEdit->isVisible());
    EXPECT_EQ(grid->txtEdit->text(), "Novo");
    EXPECT_EQ(grid->CellText(1, kName), "Nome 1");
    EXPECT_EQ(grid->Row(), 1);

    // The edit is still pending, so a second attempt can succeed; what gets stored is the host's
    // "Outro", not the typed "Novo".
    cancelCommit = false;
    replacement = "Outro";
    EXPECT_TRUE(grid->UpdateCell());
    EXPECT_EQ(grid->CellText(1, kName), "Outro");
}

// Mode 1 goes to another column of the same row, mode 2 one row down, and 0 and 7 leave the
// current cell alone.
TEST_F(GridEditTest, EditMoveAfterEnter) {
    const struct {
        int32_t editMove;
        int32_t row, col;
        int32_t rowAfter, colAfter;
    } cases[] = {
        {1, 1, kName, 1, kValue},  {1, 1, kButton, 1, kName}, // wraps to the first column of the same row
        {2, 1, kValue, 2, kValue}, {2, 3, kValue, 3, kValue}, // the last row stays
        {0, 1, kValue, 1, kValue}, {7, 1, kValue, 1, kValue},
    };
    for (const auto& c : cases) {
        grid->setEditMove(c.editMove);
        grid->setColLocked(kCheck, true);
        // The button column gets its edit from a character handed to the grid's key handler
        // instead of from F2.
        if (c.col == kButton) {
            grid->RowColSet(c.row, c.col);
            int16_t ascii = 'x';
            grid->UserControl_KeyPress(ascii);
        } else {
            editCell(c.row, c.col);
        }
        QSignalSpy selection(grid.get(), &CellGrid::SelectionChanged);
        QTest::keyClick(grid->txtEdit, Qt::Key_Return);
        EXPECT_FALSE(grid->EditPending()) << "EditMove " << c.editMove;
        EXPECT_EQ(grid->Row(), c.rowAfter) << "EditMove " << c.editMove;
        EXPECT_EQ(grid->Col(), c.colAfter) << "EditMove " << c.editMove;
        // The selection must follow the move: the old row is dropped and just the row arrived at
        // is selected.
        EXPECT_EQ(selectedRows(), std::set<int32_t>{c.rowAfter});
    }
}

TEST_F(GridEditTest, EscapeHidesTheEditorWithoutAnyEvent) {
    QSignalSpy keyPress(grid.get(), &CellGrid::KeyPress);
    editCell(1, kName);
    QTest::keyClicks(grid->txtEdit, "abc");
    // Taken after the typing, so the comparison below covers Escape alone.
    const int pressesWhileTyping = keyPress.count();
    QTest::keyClick(grid->txtEdit, Qt::Key_Escape);
    EXPECT_FALSE(grid->EditPending());
    EXPECT_FALSE(grid->txtEdit->isVisible());
    EXPECT_TRUE(afterEdits.isEmpty());
    EXPECT_EQ(keyPress.count(), pressesWhileTyping);
    EXPECT_EQ(grid->CellText(1, kName), "Nome 1");
}

TEST_F(GridEditTest, TypingOnTheGridStartsAnEditWithThatCharacter) {
    grid->RowColSet(2, kName);
    key(Qt::Key_Z);
    ASSERT_TRUE(grid->EditPending());
    EXPECT_EQ(grid->txtEdit->text(), "z");
    // The opening "z" must not be left selected, or these keys would replace it and the cell would
    // end as "ed" instead of "zed".
    QTest::keyClicks(grid->txtEdit, "ed");
    QTest::keyClick(grid->txtEdit, Qt::Key_Return);
    EXPECT_EQ(grid->CellText(2, kName), "zed");
}

TEST_F(GridEditTest, InputFilterAndCaseStyles) {
    std::vector<int16_t> editKeyPresses;
    QObject::connect(grid.get(), &CellGrid::EditKeyPress,
                     [&](int32_t, int16_t& KeyAscii) { editKeyPresses.push_back(KeyAscii); });
    // With "<" typed letters turn to lower case, including the "A" that opens the edit from the
    // grid.
    grid->setColInputFilter(kName, "<");
    grid->RowColSet(1, kName);
    QTest::keyClicks(grid.get(), "A");
    QTest::keyClicks(grid->txtEdit, "BC");
    EXPECT_EQ(grid->txtEdit->text(), "abc");
    ASSERT_TRUE(grid->UpdateCell());
    EXPECT_EQ(grid->CellText(1, kName), "abc");

    // The next column has its own filter and no case style.
    editKeyPresses.clear();
    grid->RowColSet(1, kValue);
    QTest::keyClicks(grid.get(), "1");
    QTest::keyClicks(grid->txtEdit, "a.2X");
    QTest::keyClick(grid->txtEdit, Qt::Key_Backspace);
    EXPECT_EQ(grid->txtEdit->text(), "1.");
    // The handler sees each key after filtering, with a refused one as 0: "1" opens the edit, "a"
    // and "X" become 0, "." and "2" pass, and Backspace removes the "2", leaving "1.".
    EXPECT_EQ(editKeyPresses, (std::vector<int16_t>{'1', 0, '.', '2', 0, grid_keys::kBack}));
}

TEST_F(GridEditTest, F2EditKeepsTheArrowsForTheCaret) {
    editCell(1, kName);
    CellEditor& editor = *grid->txtEdit;
    // Puts the caret at the left edge, where Left would commit an edit begun by typing; here the
    // edit stays open and Right moves the caret to 1.
    editor.setCursorPosition(0);
    QTest::keyClick(&editor, Qt::Key_Left);
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_TRUE(grid->EditPending());
    EXPECT_EQ(editor.cursorPosition(), 1);
    ASSERT_TRUE(grid->UpdateCell());
}

// After one typed character the caret is at 1, the end. Right leaves the text at once, while the
// first Left only moves the caret to 0 and the second one leaves.
TEST_F(GridEditTest, ArrowsLeavingTheTypedTextCommit) {
    const struct {
        Qt::Key first;
        Qt::Key second;
        QString stored;
    } cases[] = {
        {Qt::Key_Right, Qt::Key_unknown, "q"}, // the caret stands after the typed character
        {Qt::Key_Left, Qt::Key_Left, "r"},
    };
    for (const auto& c : cases) {
        grid->RowColSet(1, kName);
        QTest::keyClicks(grid.get(), c.stored);
        QTest::keyClick(grid->txtEdit, c.first);
        // Key_unknown marks a case that needs no second key.
        if (c.second != Qt::Key_unknown) {
            EXPECT_TRUE(grid->EditPending());
            QTest::keyClick(grid->txtEdit, c.second);
        }
        EXPECT_FALSE(grid->EditPending());
        EXPECT_EQ(grid->CellText(1, kName), c.stored);
        EXPECT_EQ(grid->Col(), kName); // committing by arrow does not move
    }
}

TEST_F(GridEditTest, DoubleClickInTheEditorCommitsLikeOneOnTheGrid) {
    const grid::LayoutMetrics& metrics = grid_testing::layoutMetrics(*grid);
    // Adding the height of row 0 and 3 pixels to the header band gives a point just inside row 1.
    const QPoint onRow1(20, metrics.HeaderBandHeight + grid_testing::model(*grid).row(0).HeightPx + 3);
    QTest::mouseMove(grid.get(), onRow1);
    QTest::mouseClick(grid.get(), Qt::LeftButton, Qt::NoModifier, onRow1);
    ASSERT_EQ(grid->Row(), 1);
    key(Qt::Key_F2);
    QTest::keyClicks(grid->txtEdit, "Duplo");
    // Created after the selecting click, so it counts only what the double-click in the editor
    // raises on the grid.
    QSignalSpy dblClick(grid.get(), &CellGrid::DblClick);
    QTest::mouseDClick(grid->txtEdit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(grid->EditPending());
    EXPECT_EQ(grid->CellText(1, kName), "Duplo");
    EXPECT_EQ(dblClick.count(), 1);
}

TEST_F(GridEditTest, BooleanColumnsAndReadOnlyGridsOpenNoEditor) {
    QSignalSpy beforeEdit(grid.get(), &CellGrid::BeforeEdit);
    grid->RowColSet(1, kCheck);
    key(Qt::Key_F2);
    EXPECT_FALSE(grid->EditPending());
    grid->setAllowEdit(false);
    // Moves to a column that other tests edit, so only the switched-off AllowEdit can be what
    // stops the edit.
    grid->RowColSet(1, kName);
    key(Qt::Key_F2);
    key(Qt::Key_X);
    EXPECT_FALSE(grid->EditPending());
    // Both refusals come before the host is asked, so BeforeEdit is not raised at all.
    EXPECT_EQ(beforeEdit.count(), 0);
}

TEST_F(GridEditTest, CancelInBeforeEditOpensNothing) {
    QObject::connect(grid.get(), &CellGrid::BeforeEdit, [](int32_t, int32_t, bool& Cancel) { Cancel = true; });
    QSignalSpy editKeyPress(grid.get(), &CellGrid::EditKeyPress);
    grid->RowColSet(1, kName);
    key(Qt::Key_F2);
    key(Qt::Key_X);
    EXPECT_FALSE(grid->EditPending());
    EXPECT_FALSE(grid->txtEdit->isVisible());
    // The edit is refused before the typed X reaches the edit's own key event.
    EXPECT_EQ(editKeyPress.count(), 0);
}

TEST_F(GridEditTest, UpdateCellWithoutAnEditDoesNothing) {
    grid_testing::resetDrawCalls(*grid);
    // The result is true with nothing to commit as well, so false is left for a commit that did
    // not go through.
    EXPECT_TRUE(grid->UpdateCell(true));
    EXPECT_EQ(grid_testing::drawCalls(*grid).DrawGrid, 0);
    EXPECT_EQ(grid->Row(), 0);
}

TEST_F(GridEditTest, LeavingTheEditorForAnotherWidgetCommits) {
    editCell(1, kName);
    QTest::keyClicks(grid->txtEdit, "Fora");
    // The event is sent straight to the editor, so its reason alone decides the outcome: Tab
    // commits, a window switch keeps the edit open.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(grid->txtEdit, &leave);
    EXPECT_FALSE(grid->EditPending());
    EXPECT_EQ(grid->CellText(1, kName), "Fora");

    // A switch to another window is no leave.
    editCell(2, kName);
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(grid->txtEdit, &away);
    EXPECT_TRUE(grid->EditPending());
}

TEST_F(GridEditTest, BoundEditorIsShownPlacedAndGivenBack) {
    // The combo box belongs to `home`, while the grid sits directly in `window`; during the edit
    // the combo has to move beside the grid.
    QWidget window;
    QWidget home(&window);
    grid->setParent(&window);
    grid->move(10, 20);
    window.show();
    auto* combo = new QComboBox(&home);
    combo->setGeometry(1, 2, 30, 40);
    grid->BindControl(kName, combo, 4 + 8); // left and top only
    editCell(1, kName);
    EXPECT_EQ(combo->parentWidget(), &window);
    EXPECT_TRUE(combo->isVisible());
    // Measured in the window's coordinates, as the window is now the parent: the grid's own 10
    // plus 1. The size stays 30 by 40 because only left and top are bound.
    EXPECT_EQ(combo->x(), 10 + 1);
    EXPECT_EQ(combo->size(), QSize(30, 40));
    combo->hidePopup();

    // The host supplies a bound editor's value through AfterEdit, as the text offered there is
    // empty.
    replacement = "Escolhido";
    ASSERT_TRUE(grid->UpdateCell());
    EXPECT_EQ(afterEdits, QStringList{"1,0="}); // the grid never reads a bound editor
    EXPECT_EQ(grid->CellText(1, kName), "Escolhido");
    EXPECT_EQ(combo->parentWidget(), &home);
    EXPECT_FALSE(combo->isVisible());
    // The fixture owns the grid, so it must leave the window before the window is destroyed and
    // deletes its children.
    grid->setParent(nullptr);
}

TEST_F(GridEditTest, BindControlChecksItsArguments) {
    QLineEdit other;
    // The columns run from 0 to 3, so 4 is the first index past the end. The last call uses a
    // valid column, so its error comes from the third argument.
    EXPECT_THROW(grid->BindControl(4, &other), GridError);
    EXPECT_THROW(grid->BindControl(-1, &other), GridError);
    EXPECT_THROW(grid->BindControl(0, &other, 40000), GridError);
}

// The editor outlives the grid's own part of the object while Qt takes the grid's children down: whatever focus
// change that brings must not reach the grid any more, with the grid alone on the screen or inside a window.
TEST_F(GridEditTest, GridGoingAwayWithTheEditorFocusedCallsNothingBack) {
    for (bool inWindow : {false, true}) {
        makeGrid(4);
        grid->setAllowEdit(true);
        // Connected anew for this pass's grid; any entry it writes after the clear below means the
        // dying grid still called its host.
        QObject::connect(grid.get(), &CellGrid::AfterEdit,
                         [this](int32_t, int32_t, QString&, bool&) { afterEdits << QStringLiteral("after the end"); });
        QWidget window;
        if (inWindow) {
            grid->setParent(&window);
            window.show();
        }
        // A widget gets keyboard focus only in the active window, and the test needs the editor
        // focused when the grid goes.
        QApplication::setActiveWindow(grid->window());
        editCell(1, kName);
        QTest::keyClicks(grid->txtEdit, "Meio");
        ASSERT_TRUE(grid->txtEdit->hasFocus()) << inWindow;
        afterEdits.clear();
        // Destroys the grid with "Meio" typed but not committed, the state in which an ordinary
        // loss of focus would raise AfterEdit.
        grid.reset();
        EXPECT_TRUE(afterEdits.isEmpty()) << inWindow;
    }
}

} // namespace
