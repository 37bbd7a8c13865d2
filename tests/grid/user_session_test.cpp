// A user at a grid: a window as the program's hosts build it (the grid loaded from its stored property set,
// filled with painting off, then switched on), driven only by the keyboard, the mouse and the wheel.
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/cell_editor.h"
#include "grid/property_bag.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/ui_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

namespace {

// Holds one window with one grid of two columns and 30 rows, and the helpers that turn rows and
// columns into points and send input there. The points are worked out from the grid's current
// layout at each call, so they stay right after a scroll or a resize.
class UserSessionTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        grid = new CellGrid(window.get());
        layout->addWidget(grid);
        // An empty property bag, so the grid starts from its defaults; tests switch on editing,
        // sorting or multiple selection themselves.
        grid->UserControl_ReadProperties(PropertyBag());
        grid->setRedraw(false);
        grid->AddColumn("Nome", 1800);
        grid->AddColumn("Horas", 1200, 6, ColTypeNumber);
        const QStringList names{"Zuleica", "Yara",   "Xavier",   "Wagner", "Vera",   "Ulisses", "Tânia",
                                "Sérgio",  "Renata", "Quitéria", "Paulo",  "Otávio", "Nádia",   "Márcio",
                                "Lúcia",   "Kátia",  "João",     "Ívina",  "Helena", "Gustavo", "Fábio",
                                "Érica",   "Daniel", "Cláudia",  "Bruno",  "Ângela"};
        // The 26 names run backwards through the alphabet, so sorting visibly changes the first
        // row. Rows 26 to 29 start the list again: row 26 is Zuleica once more.
        for (int r = 0; r < 30; ++r)
            grid->AddItem(QStringLiteral("%1\t%2").arg(names[r % names.size()]).arg(r));
        // Small enough that the 30 rows do not all fit, which the scrolling tests depend on.
        window->resize(360, 260);
        window->show();
        grid->setRedraw(true);
        // Without an active window there is no focus widget, and the key helpers send to whichever
        // widget has the focus.
        QApplication::setActiveWindow(window.get());
        grid->setFocus();
        // The pointer starts off the grid with no button held, whatever an earlier test left: a move to where
        // the pointer already is would be no move at all.
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    }

    void TearDown() override {
        // The window owns the grid, so the grid pointer dangles from here on. Both go before the
        // base fixture ends.
        window.reset();
        UiTest::TearDown();
    }

    // What the user sees of the grid: its window, with the editor over it.
    QImage screen() const { return grid->grab().toImage(); }
    // Compares one row's strip, so that a change elsewhere in the grid does not pass for a change
    // in this row.
    QImage screenOfRow(int32_t row) const {
        const QRect band(0, rowTop(row), grid->width() - 20, grid_testing::model(*grid).row(row).HeightPx);
        return screen().copy(band);
    }

    int32_t headerBand() const { return grid_testing::layoutMetrics(*grid).HeaderBandHeight; }
    // Adds up row heights from the first visible row, so the row must not lie above it. With row 3
    // on top, row 5 starts at the header band plus the heights of rows 3 and 4.
    int32_t rowTop(int32_t row) const {
        int32_t y = headerBand();
        for (int32_t r = grid->RowFirstVisible(); r < row; ++r)
            y += grid_testing::model(*grid).row(r).HeightPx;
        return y;
    }
    // A point ten pixels inside the cell and halfway down the row. Serves the two columns of this
    // fixture: column 1 starts where column 0 ends.
    QPoint cell(int32_t row, int32_t col) const {
        const int32_t left = grid_testing::layoutMetrics(*grid).RowNumberWidth +
                             (col == 0 ? 0 : grid_testing::model(*grid).Columns()[0].WidthPx);
        return {left + 10, rowTop(row) + grid_testing::model(*grid).row(row).HeightPx / 2};
    }
    QPoint header(int32_t col) const { return {cell(0, col).x(), headerBand() / 2}; }

    // Keys go where the keyboard focus is, as they do on the desktop.
    void type(const QString& text) {
        // The focus widget is looked up again for each character, because the first one can open
        // the editor and move the focus there; the rest must follow it.
        for (QChar c : text) {
            // Qt's key codes for Latin letters equal their upper-case code points, so this works
            // for accented letters too: á becomes U+00C1, which is Key_Aacute.
            const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(c), Qt::NoModifier);
        }
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // The delta is in Qt's units, 120 to a notch of an ordinary wheel; a negative one scrolls
    // towards the last row. The event goes straight to the grid and is handled before the call
    // returns.
    void wheel(int angleDelta) {
        const QPointF at = cell(grid->RowFirstVisible() + 1, 0);
        QWheelEvent event(at, grid->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid, &event);
    }

    // The mouse on the window, as the desktop delivers it: Qt finds the widget, pairs a double click and
    // hands focus to what is clicked.
    QPoint onWindow(QPoint p) const { return grid->mapTo(window.get(), p); }
    // These helpers take grid coordinates and translate them to the window's.
    void windowClick(QPoint p) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onWindow(p)); }
    void windowDoubleClick(QPoint p) { QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, onWindow(p)); }
    void windowMove(QPoint p) { QTest::mouseMove(window->windowHandle(), onWindow(p)); }

    std::set<int32_t> selectedRows() const { return grid_builders::selectedRows(*grid); }

    // The window is the grid's parent and deletes it; the raw pointer is only for access.
    std::unique_ptr<QWidget> window;
    CellGrid* grid = nullptr;
};

TEST_F(UserSessionTest, TypingEditsTheCellAndEnterCommits) {
    grid->setAllowEdit(true);
    windowClick(cell(2, 0));
    ASSERT_EQ(grid->Row(), 2);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // Taken after the click, so the selection is in both pictures and the difference comes from
    // the new text.
    const QImage before = screenOfRow(2);

    type("Ana");
    ASSERT_TRUE(grid->EditPending());
    EXPECT_EQ(QApplication::focusWidget(), grid->txtEdit);
    EXPECT_TRUE(grid->txtEdit->isVisible());
    EXPECT_EQ(grid->txtEdit->text(), "Ana");
    press(Qt::Key_Return);

    EXPECT_FALSE(grid->EditPending());
    EXPECT_EQ(grid->CellText(2, 0), "Ana");
    EXPECT_FALSE(grid->txtEdit->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_NE(screenOfRow(2), before);
}

TEST_F(UserSessionTest, ArrowsMoveTheCurrentCellAndScrollIt) {
    windowClick(cell(0, 0));
    const int32_t lastShown = grid->RowLastVisible();
    // The rest needs rows below the visible ones; with all 30 on screen nothing would scroll.
    ASSERT_GT(lastShown, 2);
    ASSERT_LT(lastShown, 29);
    const QImage top = screen();

    press(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(selectedRows(), std::set<int32_t>{1});
    EXPECT_NE(screen(), top);

    // Starts at row 1 and presses lastShown times, ending one row past the last that was visible.
    // If that was row 8, eight presses lead to row 9.
    for (int32_t r = 1; r <= lastShown; ++r)
        press(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), lastShown + 1);
    EXPECT_GT(grid->RowFirstVisible(), 0);
    EXPECT_LE(grid->RowFirstVisible(), lastShown + 1);
    EXPECT_GE(grid->RowLastVisible(), lastShown + 1);

    press(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 1);
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->RowFirstVisible(), 0);
}

TEST_F(UserSessionTest, AHeaderClickSorts) {
    grid->setAllowColumnSort(true);
    ASSERT_EQ(grid->CellText(0, 0), "Zuleica");
    const QImage before = screen();
    windowMove(header(0));
    windowClick(header(0));
    // Ângela comes before Bruno only if the accent does not decide the order; by code point Â
    // would follow Z.
    EXPECT_EQ(grid->CellText(0, 0), "Ângela");
    EXPECT_NE(screen(), before);
}

TEST_F(UserSessionTest, ADragSelectsTheRowsItCrosses) {
    grid->setMultiSelect(MultiSelectExtended);
    windowMove(cell(1, 0));
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, onWindow(cell(1, 0)));
    // The pointer visits each row in turn with the button held, as a real drag does.
    for (int32_t r = 2; r <= 4; ++r)
        windowMove(cell(r, 0));
    EXPECT_EQ(selectedRows(), (std::set<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(grid->Row(), 4);

    // Held below the grid, the rows scroll up under the mouse one per tick and join the selection.
    windowMove(QPoint(cell(4, 0).x(), grid->height() + 4));
    // Calls the timer's handler directly, so the test does not wait for real time. Two ticks from
    // row 0 make row 2 the first visible.
    for (int tick = 0; tick < 2; ++tick)
        grid->tmrAutoScroll_Timer();
    EXPECT_EQ(grid->RowFirstVisible(), 2);
    EXPECT_TRUE(grid->RowSelected(grid->RowLastVisible()));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, onWindow(cell(5, 0)));
    // One more tick after the release must find nothing left to scroll.
    grid->tmrAutoScroll_Timer();
    EXPECT_EQ(grid->RowFirstVisible(), 2) << "the release ends the scroll";
}

TEST_F(UserSessionTest, TheWheelScrollsThreeRowsANotch) {
    const QImage before = screen();
    wheel(-120);
    EXPECT_EQ(grid->RowFirstVisible(), 3);
    EXPECT_NE(screen(), before);
    // Half a notch moves nothing but is remembered: the second 60 completes 120 and takes the grid
    // back three rows.
    wheel(60);
    EXPECT_EQ(grid->RowFirstVisible(), 3);
    wheel(60);
    EXPECT_EQ(grid->RowFirstVisible(), 0);
}

TEST_F(UserSessionTest, ADoubleClickOnARowReachesTheHostOnce) {
    QStringList events;
    QObject::connect(grid, &CellGrid::Click, [&] { events << "Click"; });
    QObject::connect(grid, &CellGrid::DblClick, [&] { events << "DblClick"; });
    QObject::connect(grid, &CellGrid::MouseDown, [&] { events << "Down"; });
    QObject::connect(grid, &CellGrid::MouseUp, [&] { events << "Up"; });
    windowMove(cell(3, 0));
    windowDoubleClick(cell(3, 0));
    // The second press arrives as DblClick, without a Down of its own, and its release adds an Up
    // but no second Click.
    EXPECT_EQ(events.join(' '), "Down Up Click DblClick Up");
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(UserSessionTest, ADoubleClickOpensTheEditorWhereEditingIsAllowed) {
    grid->setAllowEdit(true);
    windowMove(cell(3, 1));
    windowDoubleClick(cell(3, 1));
    ASSERT_TRUE(grid->EditPending());
    EXPECT_EQ(QApplication::focusWidget(), grid->txtEdit);
    // The cell held 3, so ending with 7 rather than 37 shows that typing replaced the old text.
    type("7");
    // The click on another row commits the edit and moves there.
    windowMove(cell(5, 0));
    windowClick(cell(5, 0));
    EXPECT_FALSE(grid->EditPending());
    EXPECT_EQ(grid->CellText(3, 1), "7");
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(UserSessionTest, TypingOnAReadOnlyGridFindsTheRow) {
    windowClick(cell(0, 0));
    type("má");
    // Márcio, in row 13, is the only name with this start. Editing was never allowed here, so the
    // keys search instead of opening the editor.
    EXPECT_EQ(grid->CellText(grid->Row(), 0), "Márcio");
    EXPECT_FALSE(grid->EditPending());
}

TEST_F(UserSessionTest, EscapeLeavesTheCellAsItWas) {
    grid->setAllowEdit(true);
    windowClick(cell(1, 0));
    type("Novo");
    press(Qt::Key_Escape);
    EXPECT_FALSE(grid->EditPending());
    EXPECT_FALSE(grid->txtEdit->isVisible());
    // Yara is the text the fixture loaded into row 1, so nothing of the typed text was kept.
    EXPECT_EQ(grid->CellText(1, 0), "Yara");
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

// Tab leaves the editor for the next field, Shift+Tab for the grid itself: either way the edit ends.
TEST_F(UserSessionTest, TabbingOutOfTheEditorCommits) {
    // Created after the grid, which puts it behind the grid in the tab order and makes it the
    // target of Tab.
    auto* field = new QLineEdit(window.get());
    window->layout()->addWidget(field);
    grid->setAllowEdit(true);
    const struct {
        Qt::Key key;
        QWidget* focusAfter;
    } cases[] = {{Qt::Key_Tab, field}, {Qt::Key_Backtab, grid}};
    for (const auto& c : cases) {
        windowClick(cell(1, 0));
        type("Tab");
        ASSERT_EQ(QApplication::focusWidget(), grid->txtEdit);
        press(c.key);
        EXPECT_EQ(QApplication::focusWidget(), c.focusAfter) << c.key;
        EXPECT_FALSE(grid->EditPending()) << c.key;
        EXPECT_FALSE(grid->txtEdit->isVisible()) << c.key;
        EXPECT_EQ(grid->CellText(1, 0), "Tab") << c.key;
        // Restores the text, or the second case would find "Tab" left by the first and pass
        // without a commit.
        grid->setCellText(1, 0, "Yara");
    }
}

TEST_F(UserSessionTest, DraggingAColumnBorderResizesTheColumn) {
    grid->setAllowColumnResizing(true);
    const int32_t width = grid_testing::model(*grid).Columns()[0].WidthPx;
    // The last pixel of column 0, close enough to its right edge to grab the border.
    const QPoint border(grid_testing::layoutMetrics(*grid).RowNumberWidth + width - 1, headerBand() / 2);
    windowMove(border);
    EXPECT_EQ(grid->MousePointer(), 9);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, onWindow(border));
    QTest::mouseMove(window->windowHandle(), onWindow(border + QPoint(30, 0)));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, onWindow(border + QPoint(30, 0)));
    // The column grows by exactly the distance dragged; the one pixel between the grab point and
    // the edge does not count.
    EXPECT_EQ(grid_testing::model(*grid).Columns()[0].WidthPx, width + 30);
}

TEST_F(UserSessionTest, ClickingTheScrollBarBelowItsThumbPagesDown) {
    QScrollBar* bar = nullptr;
    // The grid may hold more than one scroll bar, so the visible vertical one is picked.
    for (QScrollBar* candidate : grid->findChildren<QScrollBar*>())
        if (candidate->orientation() == Qt::Vertical && candidate->isVisible()) bar = candidate;
    ASSERT_NE(bar, nullptr);
    QSignalSpy scrolled(grid, &CellGrid::Scroll);
    // With the grid at its top the thumb is at the upper end, so a point 30 pixels above the bar's
    // bottom lies below it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30));
    EXPECT_EQ(grid->RowFirstVisible(), grid->SBLargeChange(1));
    EXPECT_EQ(bar->value(), grid->SBLargeChange(1));
    // Moving the bar and moving the rows must reach the host as one Scroll, not one for each.
    EXPECT_EQ(scrolled.count(), 1);
}

TEST_F(UserSessionTest, ATouchpadScrollsOnceItsDeltasMakeANotch) {
    // Seven deltas of 15 make 105, short of the 120 of a notch; the eighth completes it and
    // scrolls the full three rows at once.
    for (int i = 0; i < 7; ++i)
        wheel(-15);
    EXPECT_EQ(grid->RowFirstVisible(), 0);
    wheel(-15);
    EXPECT_EQ(grid->RowFirstVisible(), 3);
}

} // namespace
