#include "grid/CellGrid_testing.h"
#include "grid/header_painter.h"
#include "tests/grid/paint_support.h"
#include "tests/support/render_artifacts.h"

#include <gtest/gtest.h>

namespace {

// The caption and headers as the full repaint draws them on the grid's surface, in the default look
// (ThemeStyle 2, which takes the XP look here).
class HeadersPaintTest : public PaintedGridTest {
protected:
    void SetUp() override {
        PaintedGridTest::SetUp();
        grid->setCaption(QStringLiteral("Banco de horas"));
        grid->AddColumn(QStringLiteral("Funcionário"), 1499); // 100 pixels
        grid->AddColumn(QStringLiteral("Saldo"), 119);        // 8 pixels
        grid->AddColumn(QStringLiteral("Horas"), 899);        // 60 pixels
    }

    int32_t captionBand() const { return grid_testing::layoutMetrics(*grid).CaptionHeight; }
    const GridColumn& column(int index) const { return grid_testing::model(*grid).Columns()[index]; }
};

TEST_F(HeadersPaintTest, EmptyGridShowsTheCaptionAndTheHeaders) {
    show();
    SaveRenderArtifact(image(), QStringLiteral("grid_empty_caption_headers"));
    ASSERT_GT(captionBand(), 0);
    EXPECT_EQ(headerBand(), captionBand() + 2 * grid_testing::layoutMetrics(*grid).HeaderTextHeight);
    EXPECT_EQ(column(1).LeftPx, 100);
    EXPECT_EQ(column(2).LeftPx, 108);
    // The visual style's fall-back draws the caption band as a header too.
    EXPECT_EQ(at(50, captionBand() - 1), rgb(0xB2C2C5));
    EXPECT_EQ(at(50, headerBand() - 1), rgb(0xB2C2C5));
    EXPECT_EQ(at(108 + 20, headerBand() - 1), rgb(0xB2C2C5));
    // Right of the last column and below the headers: the grid's background.
    EXPECT_EQ(at(300, headerBand() - 1), ole(grid->BackColorBkg()));
    EXPECT_EQ(at(50, headerBand() + 5), ole(grid->BackColorBkg()));

    // The XP style proper gives the caption band its own two lines.
    grid->setThemeStyle(4);
    show();
    EXPECT_EQ(at(50, captionBand() - 2), rgb(0x99A8AC));
    EXPECT_EQ(at(50, captionBand() - 1), rgb(0xFFFFFF));
}

TEST_F(HeadersPaintTest, SortTrianglesOnlyWhereTheColumnIsWideEnough) {
    const QRgb shadow = ole(system_colors::SystemColor(system_colors::k3DDarkShadow));
    grid->AddItem(QStringLiteral("a\tb\tc"));
    for (int index : {0, 1, 2}) {
        grid->Sort(index, SortAscending);
        show();
        const int x = column(index).LeftPx + column(index).WidthPx - 12;
        const int base = captionBand() + 6 + 4; // pointing up: the base is the triangle's last row
        EXPECT_EQ(at(x + 4, base) == shadow, index != 1) << "column " << index;
    }
}

TEST_F(HeadersPaintTest, NoCaptionAndNoHeaders) {
    grid->setCaption(QString());
    grid->setColumnHeaders(false);
    show();
    EXPECT_EQ(headerBand(), 0);
    EXPECT_EQ(column(2).LeftPx, 108);
    for (int x = 0; x < 300; x += 7)
        EXPECT_EQ(at(x, 2), ole(grid->BackColorBkg())) << x;
}

} // namespace
