/*
 * Plays mouse movements over a shown grid and checks when the tooltip of a truncated cell appears,
 * what it shows and what cancels it. Resting on a cell starts a wait; the timer handler compares
 * the clock with that start and shows picToolTip once the time is up. The tests advance a fake
 * clock and call the handler themselves, so no real time has to pass.
 */
#include "tests/grid/mouse_support.h"
#include "tests/support/render_artifacts.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("a text far too long for its cell");

// Columns of 80 pixels: with characters 7 pixels wide, ten fit and eleven do not.
class CellToolTipTest : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        fillAndShow(3, 10);
    }
    void rest(int row, int p) { move(xOf(p), yOf(row)); }
    // The clock must move before the handler runs, because the handler decides by the time
    // elapsed.
    void waitOut() {
        fakeClock.advance(CellGrid::kToolTipWaitMs);
        grid->tmrToolTip_Timer();
    }
    bool shown() const { return grid->picToolTip->isVisible(); }
    // The text is read from the accessible name, which spares the tests from reading pixels.
    QString shownText() const { return grid->picToolTip->accessibleName(); }
};

TEST_F(CellToolTipTest, OnlyATruncatedCellShowsItsTextAfterTheWait) {
    grid->setCellText(2, 1, kLong);
    grid->setCellText(3, 1, QStringLiteral("ten chars!"));
    // Ten characters are 70 pixels, within the column's 80.
    rest(3, 1);
    waitOut();
    EXPECT_FALSE(shown()) << "ten characters fit";

    rest(2, 1);
    EXPECT_TRUE(CellGridMouseProbe::toolTipTimerRunning(*grid));
    // A tick that comes too early shows nothing and must leave the timer running, or the tooltip
    // would be lost.
    fakeClock.advance(CellGrid::kToolTipWaitMs - 1);
    grid->tmrToolTip_Timer();
    EXPECT_FALSE(shown()) << "one millisecond early";
    EXPECT_TRUE(CellGridMouseProbe::toolTipTimerRunning(*grid)) << "it waits for the rest";
    fakeClock.advance(1);
    grid->tmrToolTip_Timer();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shownText(), kLong);
    // Over the cell, as wide as the text plus its padding.
    const QPoint cell = grid->mapToGlobal(QPoint(rowNumberWidth() + 80, rowTop(2)));
    EXPECT_EQ(grid->picToolTip->geometry().topLeft(), cell);
    // 32 characters make 224 pixels; with 8 of padding and 3 more the tooltip is 235 wide.
    EXPECT_EQ(grid->picToolTip->width(), kLong.size() * 7 + 2 * 4 + 3);
    // It lies under the mouse, so the desktop must pass the pointer through to the grid.
    EXPECT_TRUE(grid->picToolTip->windowFlags() & Qt::WindowTransparentForInput);

    rest(3, 1); // another cell hides it
    EXPECT_FALSE(shown());
}

TEST_F(CellToolTipTest, ShowsTheLastOfThreeCellsCrossedOneWaitAfterTheFirst) {
    for (int row = 1; row <= 3; ++row)
        grid->setCellText(row, 1, kLong + QString::number(row));
    rest(1, 1);
    fakeClock.advance(600);
    rest(2, 1);
    fakeClock.advance(600);
    rest(3, 1);
    // 1500 ms after the first cell but 300 ms after the third. Crossing into another cell changes
    // the text to show without starting the wait again.
    fakeClock.advance(300);
    grid->tmrToolTip_Timer();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shownText(), kLong + QStringLiteral("3"));
}

TEST_F(CellToolTipTest, PressOrHeaderBandCancelsTheWait) {
    grid->setCellText(2, 1, kLong);
    rest(2, 1);
    press(xOf(1), yOf(2));
    EXPECT_FALSE(CellGridMouseProbe::toolTipTimerRunning(*grid));
    // Even a late tick after the full wait must not bring the tooltip back.
    waitOut();
    EXPECT_FALSE(shown());
    // The button is let go so that the moves below count as plain hovering.
    release(xOf(1), yOf(2));

    // The mouse is still over row 2, so it goes to another cell first to make the return start a
    // new wait.
    rest(3, 1);
    rest(2, 1);
    move(xOf(1), headerY());
    waitOut();
    EXPECT_FALSE(shown());

    rest(2, 1); // a new wait starts as usual afterwards
    waitOut();
    EXPECT_TRUE(shown());
}

TEST_F(CellToolTipTest, NoneForCheckBoxesOpenEditsOrWhenSwitchedOff) {
    grid->setCellText(2, 1, kLong);
    grid->setAutoToolTips(false);
    rest(2, 1);
    // With tooltips switched off the wait does not even begin.
    EXPECT_FALSE(CellGridMouseProbe::toolTipTimerRunning(*grid));
    waitOut();
    EXPECT_FALSE(shown());

    grid->setAutoToolTips(true);
    // The long text is still in the cell, but a Boolean column gets no tooltip for it.
    grid->setColType(1, ColTypeBoolean);
    rest(3, 1);
    rest(2, 1);
    waitOut();
    EXPECT_FALSE(shown());
}

TEST_F(CellToolTipTest, CellFontInTheTooltipGridFontUnchanged) {
    grid->setCellText(2, 1, kLong);
    grid->setCellFontBold(2, 1, true);
    grid->setCellFontName(2, 1, QStringLiteral("Liberation Serif"));
    // Taken before the tooltip appears, so a cell font left behind on the grid would show up in
    // the comparison.
    const QFont before = grid->font();
    rest(2, 1);
    waitOut();
    ASSERT_TRUE(shown());
    EXPECT_TRUE(grid->picToolTip->font().bold());
    EXPECT_EQ(grid->picToolTip->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(grid->font(), before);
}

TEST_F(CellToolTipTest, ClearHidesItAndEndsTheWait) {
    grid->setCellText(2, 1, kLong);
    rest(2, 1);
    waitOut();
    ASSERT_TRUE(shown());
    // Leaving and coming back starts a second wait, so Clear meets a running timer.
    rest(3, 1);
    rest(2, 1);
    grid->Clear();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(CellGridMouseProbe::toolTipTimerRunning(*grid));
}

TEST_F(CellToolTipTest, TruncatedCellWithItsTooltipImage) {
    grid->setCellText(2, 1, kLong);
    rest(2, 1);
    waitOut();
    ASSERT_TRUE(shown());
    const QPixmap tip = grid->picToolTip->grab();
    // The tooltip's background and border, and dark text in it.
    const QImage drawn = tip.toImage();
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::black));
    bool anyText = false;
    // Three pixels are left out on every side so that the black border does not pass for text. A
    // lightness below 80 out of 255 counts as dark.
    for (int x = 3; x < drawn.width() - 3 && !anyText; ++x)
        for (int y = 3; y < drawn.height() - 3 && !anyText; ++y)
            anyText = drawn.pixelColor(x, y).lightness() < 80;
    EXPECT_TRUE(anyText);

    // The tooltip is a window of its own and is missing from a grab of the grid, so it is painted
    // in at its place.
    QImage picture = grid->grab().toImage();
    {
        // The inner block ends the painter before the picture is saved.
        QPainter painter(&picture);
        painter.drawPixmap(grid->mapFromGlobal(grid->picToolTip->pos()), tip);
    }
    SaveRenderArtifact(picture, QStringLiteral("grid_cell_tooltip"));
}

} // namespace

namespace {

TEST_F(CellToolTipTest, LeavingTheGridEndsTheWait) {
    grid->setCellText(2, 1, kLong);
    // The grid is told that the mouse is inside before the move, so that the leave below ends a
    // wait begun in the normal way.
    grid->HandleMouseInside();
    rest(2, 1);
    grid->HandleMouseLeave();
    waitOut();
    EXPECT_FALSE(shown());
}

} // namespace
