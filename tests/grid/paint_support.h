#pragma once

#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"
#include "grid/draw_primitives.h"
#include "grid/system_colors.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/ui_test.h"

#include <QImage>
#include <memory>

// Reaches the grid's painting and scroll-bar members for the rendering tests.
class CellGridPaintProbe {
public:
    static void paint(CellGrid& grid, bool paint = true, bool noFocusRect = false) {
        grid.DrawGrid(paint, noFocusRect);
    }
    static const grid::LayoutMetrics& metrics(const CellGrid& grid) { return grid.layoutMetrics(); }
    static int32_t rowNumberWidth(const CellGrid& grid) { return grid.layoutMetrics().RowNumberWidth; }
    static const GridViewState& state(const CellGrid& grid) { return grid.viewState(); }
    static int32_t barValue(const CellGrid& grid, int bar) { return grid.SBGetValue(bar); }
    static void setBarValue(CellGrid& grid, int bar, int32_t value) { grid.SBSetValue(bar, value); }
    static int32_t lastBarValue(const CellGrid& grid, int bar) { return grid.d->m_bars.bar(bar).lastPosition(); }
    static bool barShown(const CellGrid& grid, int bar) { return grid.SBGetVisible(bar); }
    static void setScrollBars(CellGrid& grid) { grid.SetScrollBars(); }
    static bool ensureCellVisible(CellGrid& grid, int32_t row, int32_t col, bool scroll, bool makeCurrent) {
        return grid.EnsureCellVisible(row, col, scroll, makeCurrent);
    }
    static int32_t scaleWidth(const CellGrid& grid) { return grid.ScaleWidth(); }
    static int32_t scaleHeight(const CellGrid& grid) { return grid.ScaleHeight(); }
};

// A running grid of a fixed size in the blue preset's desktop colours, with rows of the default height.
class PaintedGridTest : public UiTest {
protected:
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;

    void SetUp() override {
        UiTest::SetUp();
        grid = std::make_unique<CellGrid>();
        // Shown (off screen), so that resizes reach the grid at once, as they do on the desktop.
        grid->setAttribute(Qt::WA_DontShowOnScreen);
        grid->show();
        grid->resize(420, 300);
        grid->UserControl_InitProperties();
        // A grid that runs (not one being designed) has its scroll bars.
        grid->UserControl_ReadProperties(PropertyBag(), true);
        // Twice: the check-box size follows from the row height of the computation before.
        grid->Refresh();
        grid->Refresh();
    }

    void TearDown() override {
        grid.reset();
        UiTest::TearDown();
    }

    // Columns of 80 pixels (1200 twips), then rows of tab-separated texts "r<row>c<col>".
    void fill(int cols, int rows) {
        std::vector<grid_builders::GridColumnSpec> columns;
        for (int c = 0; c < cols; ++c)
            columns.push_back({QStringLiteral("Col %1").arg(c), 1199});
        grid_builders::addColumnsAndRows(*grid, columns, grid_builders::rowTexts(rows, [cols](int r) {
            QStringList cells;
            for (int c = 0; c < cols; ++c)
                cells << QStringLiteral("r%1c%2").arg(r).arg(c);
            return cells.join(u'\t');
        }));
    }

    void show() {
        grid->setRedraw(true);
        grid->Refresh();
    }

    const QImage& image() const { return grid->SurfaceImage(); }
    QRgb at(int x, int y) const { return image().pixel(x, y); }
    static QRgb rgb(int32_t colour) { return grid::ToQColor(colour).rgb(); }
    static QRgb ole(int32_t colour) { return rgb(grid::TranslateOleColor(colour)); }

    int32_t headerBand() const { return CellGridPaintProbe::metrics(*grid).HeaderBandHeight; }
    int32_t rowHeight() const { return CellGridPaintProbe::state(*grid).DefaultRowHeight; }
    int32_t rowNumberWidth() const { return CellGridPaintProbe::rowNumberWidth(*grid); }
    // The top edge of the n-th painted row.
    int32_t rowTop(int painted) const { return headerBand() + painted * rowHeight(); }
    int32_t rowMiddle(int painted) const { return rowTop(painted) + rowHeight() / 2; }
    // A point inside column position p and the n-th painted row, clear of the text at the cell's left.
    QRgb background(int painted, int p = 1) const { return at(rowNumberWidth() + 80 * p + 70, rowMiddle(painted)); }

    const GridRow& record(int row) const { return grid->model().row(row); }

    std::unique_ptr<CellGrid> grid;
};
