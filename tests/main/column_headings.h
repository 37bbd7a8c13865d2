#pragma once

#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_layout.h"
#include "grid/grid_model.h"

#include <gtest/gtest.h>

// Every column heading of `grid` as its header shows it reads whole: each of its characters is there (however
// the heading is broken into lines, with or without a hyphen at a break) and no "..." stands for the rest,
// in no more lines than the header band holds.
inline void ExpectHeadingsReadWhole(const CellGrid& grid, const char* gridName) {
    SCOPED_TRACE(gridName);
    ASSERT_TRUE(grid.DisplayEllipsis()) << "a heading cut short would not show its dots";
    const grid::LayoutMetrics& metrics = grid_testing::layoutMetrics(grid);
    const int bandLines = (metrics.HeaderBandHeight - metrics.CaptionHeight) / metrics.HeaderTextHeight;
    const auto characters = [](QString text) { return text.remove(u' ').remove(u'-'); };
    for (int col = 0; col < grid_testing::model(grid).Cols(); ++col) {
        const QString heading = grid_testing::model(grid).column(col).Heading;
        const QStringList lines = grid_testing::HeadingLines(grid, col);
        EXPECT_EQ(characters(lines.join(QString())), characters(heading)) << "shown as " << lines.join(u'|');
        EXPECT_LE(lines.size(), bandLines) << heading;
    }
}
