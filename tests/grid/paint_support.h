#pragma once

#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/draw_primitives.h"
#include "grid/property_bag.h"
#include "platform/system_colors.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/ui_test.h"

#include <QImage>
#include <QScrollBar>
#include <memory>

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

    // A full repaint, as any change of a property that repaints gives one: here the grid colour set again.
    void repaint() { grid->setGridColor(grid->GridColor()); }

    // The scroll bars the window shows (kHorizontal, kVertical): their positions, the last position their page
    // reaches, and whether they are shown. The grid moves them as a drag of the thumb does.
    QScrollBar& bar(int which) const {
        const Qt::Orientation orientation = which == kVertical ? Qt::Vertical : Qt::Horizontal;
        QScrollBar* found = nullptr;
        for (QScrollBar* child : grid->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            if (child->orientation() == orientation) found = child;
        EXPECT_NE(found, nullptr) << "a running grid has both bars";
        return *found;
    }
    int32_t barValue(int which) const { return bar(which).value(); }
    int32_t lastBarValue(int which) const { return bar(which).maximum(); }
    bool barShown(int which) const { return !bar(which).isHidden(); }
    void setBarValue(int which, int32_t value) { grid->HandleScroll(which, CellGrid::kScrollThumbTrack, false, value); }
    // The client area: the window less the bars shown, which lie along its right and bottom edges.
    int32_t clientWidth() const { return bar(kVertical).x(); }
    int32_t clientHeight() const { return bar(kHorizontal).y(); }

    const QImage& image() const { return grid_testing::SurfaceImage(*grid); }
    QRgb at(int x, int y) const { return image().pixel(x, y); }
    static QRgb rgb(int32_t colour) { return system_colors::toQColor(colour).rgb(); }
    static QRgb ole(int32_t colour) { return rgb(system_colors::TranslateOleColor(colour)); }

    int32_t headerBand() const { return grid_testing::layoutMetrics(*grid).HeaderBandHeight; }
    int32_t rowHeight() const { return grid_testing::viewState(*grid).DefaultRowHeight; }
    int32_t rowNumberWidth() const { return grid_testing::layoutMetrics(*grid).RowNumberWidth; }
    // The top edge of the n-th painted row.
    int32_t rowTop(int painted) const { return headerBand() + painted * rowHeight(); }
    int32_t rowMiddle(int painted) const { return rowTop(painted) + rowHeight() / 2; }
    // A point inside column position p and the n-th painted row, clear of the text at the cell's left.
    QRgb background(int painted, int p = 1) const { return at(rowNumberWidth() + 80 * p + 70, rowMiddle(painted)); }

    const GridRow& record(int row) const { return grid_testing::model(*grid).row(row); }

    std::unique_ptr<CellGrid> grid;
};
