#pragma once

#include "grid/CellGrid_testing.h"
#include "tests/grid/fake_text_measure.h"
#include "tests/grid/paint_support.h"

#include <QSignalSpy>
#include <QStringList>
#include <set>

// Reads the grid's gesture state for the mouse tests.
class CellGridMouseProbe {
public:
    static int32_t hotHeader(const CellGrid& grid) { return grid_testing::inputState(grid).header().hotCol; }
    static int16_t autoScrollDir(const CellGrid& grid) { return grid_testing::inputState(grid).autoScroll().direction; }
    static bool autoScrollRunning(const CellGrid& grid) {
        return grid_testing::inputState(grid).autoScroll().timer.isActive();
    }
    static bool toolTipTimerRunning(const CellGrid& grid) {
        return grid_testing::inputState(grid).toolTip().timer.isActive();
    }
    static grid::PixelRect cellRect(const CellGrid& grid, int32_t row, int32_t col, int32_t rowTop, int32_t kind) {
        const grid::LayoutMetrics& m = grid_testing::layoutMetrics(grid);
        return grid::CellRect(grid_testing::model(grid), row, col, rowTop, kind,
                              {m.RowNumberWidth, m.CheckBoxSize, m.ImageWidthPx, m.ImageHeightPx});
    }
};

// A running grid 420 x 300 pixels, text measured with fixed widths (7 pixels a character), columns 80 pixels
// wide, rows "r<row>c<col>"; the handlers are called as Qt's events call them.
class MouseTest : public PaintedGridTest {
protected:
    void SetUp() override {
        PaintedGridTest::SetUp();
        grid_testing::setTextMeasureSource(*grid, std::make_shared<FakeTextMeasureSource>());
        grid->Refresh();
        grid->Refresh();
    }

    void fillAndShow(int cols, int rows) {
        fill(cols, rows);
        show();
    }

    // A text column "Text", then a column of the given type, and rows "r<row>" with `second` in that column.
    void textAndColumnOf(int16_t type, const QString& second, int rows) {
        grid_builders::addColumnsAndRows(
            *grid, {{"Text", 1199}, {"Second", 1199, GridAlignment::kLeftCenter, type}},
            grid_builders::rowTexts(rows, [&](int r) { return QStringLiteral("r%1\t").arg(r) + second; }));
        show();
    }

    // The names of the grid's click events as they are raised (a column click with its column).
    void recordClicks(QStringList& log) {
        QObject::connect(grid.get(), &CellGrid::MouseDown, [&log] { log << QStringLiteral("Down"); });
        QObject::connect(grid.get(), &CellGrid::MouseUp, [&log] { log << QStringLiteral("Up"); });
        QObject::connect(grid.get(), &CellGrid::Click, [&log] { log << QStringLiteral("Click"); });
        QObject::connect(grid.get(), &CellGrid::CellClick, [&log] { log << QStringLiteral("CellClick"); });
        QObject::connect(grid.get(), &CellGrid::DblClick, [&log] { log << QStringLiteral("DblClick"); });
        QObject::connect(grid.get(), &CellGrid::ColumnClick,
                         [&log](int32_t col) { log << QStringLiteral("ColumnClick %1").arg(col); });
    }

    void press(float x, float y, int16_t button = 1, int16_t shift = 0) {
        grid->UserControl_MouseDown(button, shift, x, y);
    }
    void move(float x, float y, int16_t button = 0, int16_t shift = 0) {
        grid->UserControl_MouseMove(button, shift, x, y);
    }
    void release(float x, float y, int16_t button = 1, int16_t shift = 0) {
        grid->UserControl_MouseUp(button, shift, x, y);
    }
    // Down, Up and Click where the mouse is, as a single click gives them.
    void click(float x, float y, int16_t shift = 0, int16_t button = 1) {
        move(x, y);
        press(x, y, button, shift);
        release(x, y, button, shift);
        grid->UserControl_Click();
    }

    int32_t top() const { return barValue(kVertical); }
    // The middle of display position p and of the display row `row` (counted from the top row shown).
    float xOf(int p) const { return static_cast<float>(rowNumberWidth() + 80 * p + 40); }
    float yOf(int row) const { return static_cast<float>(rowMiddle(row - top())); }
    float headerY() const { return static_cast<float>(headerBand() / 2); }
    // The right border of display position p.
    float borderOf(int p) const { return static_cast<float>(rowNumberWidth() + 80 * (p + 1)); }

    std::set<int32_t> selectedRows() const { return grid_builders::selectedRows(*grid); }
    void selectOnly(const std::set<int32_t>& rows) { grid_builders::selectOnly(*grid, rows); }
};
