#include "paint_support.h"

#include "grid_keys.h"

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
    EXPECT_EQ(CellGridPaintProbe::barValue(*grid, kVertical), 1);
}

} // namespace
