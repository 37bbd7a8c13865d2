/*
 * Drives the grid with wheel events, scroll codes, mouse and focus notices, a theme change and its
 * own scroll bars, then checks the top row, the events raised and how often it painted. The events
 * are sent synchronously, so results can be read right after each step. The paint counters keep
 * adding up, so tests call resetDrawCalls just before the step they measure. The fixtures' helpers
 * work on the grid built by the latest makeGrid, which has to come first.
 */
#include "grid/CellGrid_testing.h"
#include "grid/cell_editor.h"
#include "tests/grid/input_fixture.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {

class GridMessagesTest : public GridInputTest {
protected:
    // A delta of 120 is one wheel step, and a positive one scrolls up, towards row 0. The pixel
    // delta stays empty, so only the angle counts.
    void wheel(int angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at(50, 50);
        QWheelEvent event(at, grid->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid.get(), &event);
    }

    // The horizontal scroll position, as its bar shows it.
    int horizontalPosition() const {
        for (QScrollBar* bar : grid->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Horizontal) return bar->value();
        // Without a horizontal bar the result is -1, which the test's check for a value above 0
        // turns into a failure.
        return -1;
    }

    // The first argument picks the direction, 1 for rows and 0 for columns. The call acts like a
    // thumb drag that has reached topRow but has not ended.
    void scrollTo(int32_t topRow) { grid->HandleScroll(1, CellGrid::kScrollThumbTrack, false, topRow); }
};

TEST_F(GridMessagesTest, OneWheelStepScrollsThreeRows) {
    makeGrid(60);
    scrollTo(10);
    ASSERT_EQ(grid->RowFirstVisible(), 10);
    QSignalSpy scrolled(grid.get(), &CellGrid::Scroll);
    wheel(120);
    EXPECT_EQ(grid->RowFirstVisible(), 7);
    wheel(-120);
    EXPECT_EQ(grid->RowFirstVisible(), 10);
    EXPECT_EQ(scrolled.count(), 2);

    // A touchpad's small deltas add up to one step.
    wheel(40);
    // 40 + 40 = 80 is short of 120, so the top row stays at 10; the third 40 completes the step
    // and moves it to 7.
    wheel(40);
    EXPECT_EQ(grid->RowFirstVisible(), 10);
    wheel(40);
    EXPECT_EQ(grid->RowFirstVisible(), 7);
}

TEST_F(GridMessagesTest, WheelSkipsHiddenRowsAndStopsAtTheEnds) {
    makeGrid(60);
    scrollTo(10);
    grid->setRowVisible(7, false);
    // Three rows up from 10 is the hidden row 7. The top row then lands three further up, at 4,
    // and not at the neighbouring row 6.
    wheel(120);
    EXPECT_EQ(grid->RowFirstVisible(), 4);
    // Two steps from row 4 would reach -2, so the top row stops at 0.
    wheel(240);
    EXPECT_EQ(grid->RowFirstVisible(), 0);

    // Row 1000 does not exist in a grid of 60 rows, so this goes to the furthest position. Another
    // step down must then change nothing: no Scroll event and no drawing.
    scrollTo(1000);
    const int32_t last = grid->RowFirstVisible();
    QSignalSpy scrolled(grid.get(), &CellGrid::Scroll);
    grid_testing::resetDrawCalls(*grid);
    wheel(-120);
    EXPECT_EQ(grid->RowFirstVisible(), last);
    EXPECT_EQ(scrolled.count(), 0);
    EXPECT_EQ(grid_testing::drawCalls(*grid).DrawGrid, 0);
}

TEST_F(GridMessagesTest, CtrlWheelScrollsByColumns) {
    makeGrid(60);
    // At 150 pixels the columns no longer fit, which gives the horizontal bar a range to scroll
    // over.
    grid->resize(150, 240);
    grid->Refresh();
    grid->HandleScroll(0, CellGrid::kScrollBottom, false);
    const int32_t last = horizontalPosition();
    ASSERT_GT(last, 0);
    // With Ctrl the same wheel step moves one position to the left instead of three rows up, and
    // the top row stays at 0.
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(horizontalPosition(), last - 1);
    EXPECT_EQ(grid->RowFirstVisible(), 0);
}

TEST_F(GridMessagesTest, ThumbDraggingPaintsAsScrollTrackSays) {
    for (bool track : {true, false}) {
        makeGrid(60);
        grid->setScrollTrack(track);
        QSignalSpy scrolled(grid.get(), &CellGrid::Scroll);
        grid_testing::resetDrawCalls(*grid);
        scrollTo(4);
        scrollTo(9);
        EXPECT_EQ(scrolled.count(), 2);
        // With tracking each of the two drag positions is painted at once. Without it nothing is
        // painted until kScrollEnd, which then paints once. The host gets its two Scroll events
        // either way, and the end of the drag adds none.
        EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, track ? 2 : 0);
        grid->HandleScroll(1, CellGrid::kScrollEnd, false);
        EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, track ? 2 : 1);
        EXPECT_EQ(scrolled.count(), 2);
    }
}

TEST_F(GridMessagesTest, PageStepsByTheBarsPage) {
    makeGrid(60);
    grid->HandleScroll(1, CellGrid::kScrollPageDown, false);
    EXPECT_EQ(grid->RowFirstVisible(), grid->SBLargeChange(1));
    grid->HandleScroll(1, CellGrid::kScrollPageUp, false);
    EXPECT_EQ(grid->RowFirstVisible(), 0);
}

TEST_F(GridMessagesTest, ScrollingCommitsAnOpenEdit) {
    makeGrid(60);
    grid->setAllowEdit(true);
    key(Qt::Key_F2);
    QTest::keyClicks(grid->txtEdit, "Rolado");
    QStringList order;
    QObject::connect(grid.get(), &CellGrid::AfterEdit,
                     [&](int32_t, int32_t, QString&, bool&) { order << "AfterEdit"; });
    QObject::connect(grid.get(), &CellGrid::Scroll, [&] { order << "Scroll"; });
    wheel(-120);
    // The edit has to be stored before the rows move, so the host hears AfterEdit first.
    EXPECT_EQ(order, (QStringList{"AfterEdit", "Scroll"}));
    EXPECT_FALSE(grid->EditPending());
    EXPECT_EQ(grid->CellText(0, kName), "Rolado");
}

TEST_F(GridMessagesTest, MouseEnterAndLeaveOnce) {
    makeGrid(3);
    QSignalSpy entered(grid.get(), &CellGrid::MouseEnter);
    QSignalSpy left(grid.get(), &CellGrid::MouseLeave);
    // Repeated notices count as one: only the change from outside to inside raises MouseEnter, and
    // only the change back raises MouseLeave.
    for (int i = 0; i < 3; ++i)
        grid->HandleMouseInside();
    EXPECT_TRUE(grid_testing::MouseInside(*grid));
    grid->HandleMouseLeave();
    grid->HandleMouseLeave();
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
    EXPECT_FALSE(grid_testing::MouseInside(*grid));
}

TEST_F(GridMessagesTest, FocusLossCommitsOnlyWithTheMouseOutside) {
    makeGrid(3);
    grid->setAllowEdit(true);
    key(Qt::Key_F2);
    QTest::keyClicks(grid->txtEdit, "Dentro");
    grid->HandleMouseInside();
    // While the mouse is inside, losing the focus leaves the edit open; the same call after
    // HandleMouseLeave stores it.
    grid->HandleKillFocus();
    EXPECT_TRUE(grid->EditPending());
    grid->HandleMouseLeave();
    grid->HandleKillFocus();
    EXPECT_FALSE(grid->EditPending());
    EXPECT_EQ(grid->CellText(0, kName), "Dentro");
}

TEST_F(GridMessagesTest, FocusChangesRepaintOnlyToHideTheFocusRectangle) {
    const struct {
        bool focusRectHide;
        bool mouseInside;
        int paintsOnGain;
        int paintsOnLoss;
    } cases[] = {
        {false, true, 0, 0},
        {false, false, 0, 0},
        {true, true, 1, 0}, // this desktop's language is not English
        {true, false, 0, 1},
    };
    for (const auto& c : cases) {
        makeGrid(3);
        grid->setFocusRectHide(c.focusRectHide);
        if (c.mouseInside) grid->HandleMouseInside();
        grid_testing::resetDrawCalls(*grid);
        grid->HandleSetFocus();
        EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, c.paintsOnGain);
        // Resetting between the two calls counts the gain and the loss apart. With hiding on, a
        // mouse inside gives a paint on the gain only, and a mouse outside on the loss only.
        grid_testing::resetDrawCalls(*grid);
        grid->HandleKillFocus();
        EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, c.paintsOnLoss);
    }
}

TEST_F(GridMessagesTest, ThemeChangeRaisesTheEventAndRepaints) {
    makeGrid(3);
    QSignalSpy themeChanged(grid.get(), &CellGrid::ThemeChanged);
    grid_testing::resetDrawCalls(*grid);
    QEvent change(QEvent::ThemeChange);
    QCoreApplication::sendEvent(grid.get(), &change);
    EXPECT_EQ(themeChanged.count(), 1);
    EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 1);
}

} // namespace

namespace {

class GridScrollBarActionsTest : public GridInputTest {
protected:
    // The bar belongs to the grid, so the pointer is valid only until the next makeGrid. It is
    // null when there is no vertical bar, and the tests assert on that before using it.
    QScrollBar* verticalBar() const {
        for (QScrollBar* bar : grid->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical) return bar;
        return nullptr;
    }
};

TEST_F(GridScrollBarActionsTest, BarActionsScrollTheGridItsWay) {
    makeGrid(60);
    QScrollBar* bar = verticalBar();
    ASSERT_TRUE(bar && bar->isVisible());
    QSignalSpy scrolled(grid.get(), &CellGrid::Scroll);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid->RowFirstVisible(), 1);
    EXPECT_EQ(bar->value(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(grid->RowFirstVisible(), 1 + grid->SBLargeChange(1));
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(grid->RowFirstVisible(), 0);
    bar->setSliderPosition(12); // a drag of the thumb
    EXPECT_EQ(grid->RowFirstVisible(), 12);
    EXPECT_EQ(bar->value(), 12);
    // The single step, the page step, the jump to the minimum and the drag raise one Scroll event
    // each.
    EXPECT_EQ(scrolled.count(), 4);
}

TEST_F(GridScrollBarActionsTest, WheelOverTheBarScrollsTheGrid) {
    makeGrid(60);
    QScrollBar* bar = verticalBar();
    ASSERT_TRUE(bar);
    const QPointF at(2, 2);
    QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The event goes to the bar and not to the grid, yet one step down must still move three rows.
    QCoreApplication::sendEvent(bar, &event);
    EXPECT_EQ(grid->RowFirstVisible(), 3);
}

} // namespace
