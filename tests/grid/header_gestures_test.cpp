/*
 * Checks which column or row border a mouse position grabs, using plain models and no widget.
 * Column borders are looked up through a ColumnStrip describing order, scrolling, frozen columns
 * and the row-number band; row borders take the model, the top row and the band height. Both
 * return the index of the item that ends at the border, or -1.
 */
#include "grid/grid_model.h"
#include "grid/header_gestures.h"
#include "tests/grid/grid_builders.h"

#include <gtest/gtest.h>

using namespace grid;
using grid_builders::modelOf;

namespace {

// Columns 50, 60 and 70 wide after a row-number band of 20: borders at x = 70, 130 and 200.
TEST(ColumnBorder, GrabbedThreePixelsAwayNotFour) {
    GridModel model = modelOf({{50}, {60}, {70}});
    const ColumnStrip strip{model.Columns(), model.ColOrder(), 0, -1, 20, 0};
    struct Case {
        double x;
        int32_t border;
    } cases[] = {{66, -1}, {67, 0}, {70, 0}, {73, 0}, {74, -1}, {127, 1}, {133, 1}, {134, -1}, {203, 2}, {204, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ColumnBorderAt(strip, c.x), c.border) << "x = " << c.x;
}

TEST(ColumnBorder, HiddenAndScrolledOffColumnsHaveNone) {
    GridModel model = modelOf({{50}, {60}, {70}});
    model.column(1).Visible = false;
    const ColumnStrip strip{model.Columns(), model.ColOrder(), 0, -1, 0, 0};
    // Position 110, where the hidden column would have ended, grabs nothing.
    EXPECT_EQ(ColumnBorderAt(strip, 120), 2); // 50 + 70: the hidden column takes no room
    EXPECT_EQ(ColumnBorderAt(strip, 110), -1);

    model.column(1).Visible = true;
    const ColumnStrip scrolled{model.Columns(), model.ColOrder(), 1, -1, 0, 0}; // position 0 scrolled off
    // Column 1 now starts at 0 and ends at 60, and the old border at 50 is gone.
    EXPECT_EQ(ColumnBorderAt(scrolled, 60), 1);
    EXPECT_EQ(ColumnBorderAt(scrolled, 50), -1);
    const ColumnStrip frozen{model.Columns(), model.ColOrder(), 2, 0, 0, 0}; // 0 frozen, 1 scrolled off
    EXPECT_EQ(ColumnBorderAt(frozen, 50), 0);
    // The frozen column's 50 pixels are followed directly by column 2, so it ends at 50 + 70.
    EXPECT_EQ(ColumnBorderAt(frozen, 120), 2);
}

// Rows 20 high below a band of 30: borders at y = 50, 70, 90.
TEST(RowBorder, GrabbedThreePixelsAwayFromTheTopRowDown) {
    GridModel model = modelOf({{50}}, {{20}, {20}, {20}});
    EXPECT_EQ(RowBorderAt(model, 0, 30, 47), 0);
    EXPECT_EQ(RowBorderAt(model, 0, 30, 46), -1);
    EXPECT_EQ(RowBorderAt(model, 0, 30, 73), 1);
    EXPECT_EQ(RowBorderAt(model, 0, 30, 74), -1);
    // Row 1 now starts right under the band, so y = 50 is its border and no longer row 0's.
    EXPECT_EQ(RowBorderAt(model, 1, 30, 50), 1); // scrolled by one row
    model.setRowVisible(1, false);
    EXPECT_EQ(RowBorderAt(model, 0, 30, 70), 2);
    // A model without rows has no border to grab.
    EXPECT_EQ(RowBorderAt(modelOf({{50}}), 0, 30, 30), -1);
}

} // namespace
