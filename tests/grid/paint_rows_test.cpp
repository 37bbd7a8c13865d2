#include "tests/grid/paint_support.h"

#include "grid/CellGrid_testing.h"
#include "grid/grid_image_list.h"
#include "grid/grid_keys.h"
#include "tests/grid/fake_text_measure.h"

#include <gtest/gtest.h>

namespace {

using PaintRowsTest = PaintedGridTest;

// Rows twice the default height in a grid seven and a half default rows high below its headers: the fourth row
// is the last one painted, cut at the bottom edge.
TEST_F(PaintRowsTest, DownKeyOntoACutRowScrollsItIntoView) {
    grid->setAllowRowResizing(true);
    fill(3, 20);
    const int32_t height = rowHeight();
    grid->resize(420, headerBand() + 7 * height + height / 2);
    for (int32_t r = 0; r < 20; ++r)
        grid->setRowHeight(r, float(2 * height));
    show();
    grid->RowColSet(2, 0);
    ASSERT_EQ(grid->RowFirstVisible(), 0);
    ASSERT_EQ(grid->RowLastVisible(), 3);

    int16_t key = grid_keys::kDown;
    int16_t shift = 0;
    grid->UserControl_KeyDown(key, shift);

    // Rows 0 to 3 count as eight default rows where seven fit: the top row moves down by one.
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->RowFirstVisible(), 1);
    EXPECT_EQ(barValue(kVertical), 1);
}

TEST_F(PaintRowsTest, RowNumbersAreMeasuredByTheMeasuringInForce) {
    fill(2, 95);
    grid->setShowRowNumbers(true);
    show();
    grid_testing::setTextMeasureSource(*grid, std::make_shared<FakeTextMeasureSource>(20, 13));
    grid->Refresh();
    EXPECT_EQ(rowNumberWidth(), 2 * 20 + 5); // "95"
}

// A grid that was neither set up as a new control nor loaded has never computed its row height, so the rows it is
// given have no height at all.
using UnloadedGridPaint = UiTest;

TEST_F(UnloadedGridPaint, WalksNoMoreRowsThanTheSurfaceIsHigh) {
    CellGrid grid;
    grid.resize(400, 300);
    grid.AddColumn(QStringLiteral("Nome"), 1500);
    for (int r = 0; r < 2000; ++r)
        grid.AddItem(QStringLiteral("Nome %1").arg(r));
    ASSERT_EQ(grid_testing::model(grid).row(0).HeightPx, 0);
    grid.setRedraw(true);
    ASSERT_GT(grid_testing::drawCalls(grid).Paints, 0);
    EXPECT_EQ(grid.RowFirstVisible(), 0);
    EXPECT_LT(grid.RowLastVisible(), 300);
}

} // namespace

namespace {

// Text pixels (dark) between x0 and x1 on the middle line of the first painted row.
int darkPixelsBetween(const QImage& image, int x0, int x1, int y) {
    int dark = 0;
    for (int x = x0; x < x1; ++x)
        if (qGray(image.pixel(x, y)) < 100) ++dark;
    return dark;
}

// A centred image keeps the centred text of its cell inside the cell, in the third column as in the first.
TEST_F(PaintRowsTest, CentredCellImageKeepsTheTextInItsCell) {
    auto images = std::make_shared<SimpleImageList>(QSize(8, 8));
    QImage light(8, 8, QImage::Format_ARGB32);
    light.fill(Qt::white);
    images->Add(light);
    grid->setImageList(images);
    fill(4, 1);
    grid->setColImageAlignment(2, 5);
    grid->setCellAlignment(0, 2, 5);
    grid->setCellText(0, 2, QStringLiteral("MMMM"));
    grid->setCellImage(0, 2, 1);
    show();

    const int left = rowNumberWidth() + 80 * 2;
    EXPECT_GT(darkPixelsBetween(image(), left, left + 80, rowMiddle(0)), 5);
}

} // namespace
