/*
 * Checks the pixel geometry CellGrid works out: header and caption bands, row heights, column
 * positions and the visible area. The fixture replaces text measuring with fixed character sizes,
 * so results do not depend on installed fonts. Some values are brought up to date by Refresh,
 * others by the property setters themselves. Column widths and the visible area are in twips, 15
 * to a pixel.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "tests/grid/fake_text_measure.h"

#include <gtest/gtest.h>

namespace {

// A grid whose texts measure 7 pixels a character and 13 pixels a line, whatever the font.
class CellGridLayout : public ::testing::Test {
protected:
    CellGridLayout() {
        // The fake source goes in before any layout the tests ask for, so their numbers rest on 7
        // by 13 characters.
        grid_testing::setTextMeasureSource(grid, std::make_shared<FakeTextMeasureSource>(7, 13));
        grid.resize(400, 300);
    }

    const grid::LayoutMetrics& metrics() const { return grid_testing::layoutMetrics(grid); }

    CellGrid grid;
};

TEST_F(CellGridLayout, MetricsFollowCaptionAndHeaderProperties) {
    grid.Refresh();
    EXPECT_EQ(metrics().CheckBoxSize, -4); // from the default row height of a new grid, 0
    EXPECT_EQ(grid_testing::viewState(grid).DefaultRowHeight, 19);
    // The first Refresh sized the check box while the default row height was still 0 and then set
    // that height to 19. It takes a second one to work from 19.
    grid.Refresh();
    EXPECT_EQ(metrics().CheckBoxSize, 16);
    EXPECT_EQ(metrics().HeaderTextHeight, 13);
    EXPECT_EQ(metrics().CaptionHeight, 0);
    EXPECT_EQ(metrics().HeaderBandHeight, 26);
    EXPECT_EQ(metrics().ExtraTextFlags, grid::dt::kWordEllipsis);

    grid.setCaption(QStringLiteral("Banco de horas"));
    EXPECT_EQ(metrics().CaptionHeight, 20);
    EXPECT_EQ(metrics().HeaderBandHeight, 46);
    grid.setColumnHeaderLines(2);
    // The second header line adds one text line: 46 + 13 = 59.
    EXPECT_EQ(metrics().HeaderBandHeight, 59);
    grid.setColumnHeaders(false);
    EXPECT_EQ(metrics().HeaderBandHeight, 20); // rows start right below the caption

    grid.setRowCheckBoxes(true);
    grid.setDisplayEllipsis(false);
    grid.Refresh();
    EXPECT_EQ(metrics().RowIndent, 18);
    EXPECT_EQ(metrics().ExtraTextFlags, 0);
}

TEST_F(CellGridLayout, WordWrappedRowsGrowToTheirText) {
    grid.setAllowWordWrap(true);
    grid.Refresh();
    grid.AddColumn(QStringLiteral("Observação"), 1500, 4, 0, QString(), QString(), 4, true); // 100 pixels
    ASSERT_EQ(grid_testing::model(grid).Columns()[0].WidthPx, 100);
    // Measured 95 wide: "um dois tres" and "quatro cinco", two lines below the 2-pixel offset.
    grid.AddRow(QStringLiteral("um dois tres quatro cinco"));
    // Each of the two lines is 84 pixels wide; adding "quatro" to the first would make 133. The
    // row needs 32 pixels.
    EXPECT_EQ(grid_testing::model(grid).row(0).HeightPx, 2 + 26 + 4);
    grid.AddRow(QStringLiteral("curto"));
    // One line gives 2 + 13 + 4 = 19, the default height.
    EXPECT_EQ(grid_testing::model(grid).row(1).HeightPx, 19);
    grid.setMaxLineCount(1);
    grid.AddRow(QStringLiteral("um dois tres quatro cinco"));
    // Capped at one line, the same text gets 17 pixels, less than the default row.
    EXPECT_EQ(grid_testing::model(grid).row(2).HeightPx, 13 + 4);
}

TEST_F(CellGridLayout, RowsKeepTheirHeightWithoutWordWrap) {
    grid.Refresh();
    grid.AddColumn(QStringLiteral("Nome"), 1500, 4, 0, QString(), QString(), 4, true);
    grid.AddRow(QStringLiteral("um dois tres quatro cinco"));
    // The column and text are those of the test above. Without setAllowWordWrap the row stays at
    // 19 instead of growing to 32.
    EXPECT_EQ(grid_testing::model(grid).row(0).HeightPx, 19);
}

TEST_F(CellGridLayout, HeadersLayOutTheShownColumns) {
    // 1499 / 15 is 99.93, which rounds up to 100; 749 gives 50 in the same way.
    grid.AddColumn(QStringLiteral("A"), 1499);                                                // 100 pixels
    grid.AddColumn(QStringLiteral("B"), 749, 4, 0, QString(), QString(), 4, false, 0, false); // hidden
    grid.AddColumn(QStringLiteral("C"), 749);                                                 // 50 pixels
    grid.setForeColorHdr(0x000080); // repaints caption and headers at once
    EXPECT_EQ(grid_testing::model(grid).Columns()[0].LeftPx, 0);
    // The hidden column takes no room, so C starts at 100 and not at 150.
    EXPECT_EQ(grid_testing::model(grid).Columns()[2].LeftPx, 100);
}

TEST_F(CellGridLayout, VisibleAreaInTwipsLessTheBorder) {
    ASSERT_EQ(grid.BorderStyle(), 1);
    // 6000 twips less 60 for the border and 15 more, one pixel, make 5925. The height loses just
    // the border: 4500 - 60 = 4440.
    EXPECT_EQ(grid.VisibleWidth(), 400 * 15 - 60 - 15);
    EXPECT_EQ(grid.VisibleHeight(), 300 * 15 - 60);
    grid.setBorderStyle(0);
    EXPECT_EQ(grid.VisibleWidth(), 400 * 15 - 15);
}

} // namespace
