// Where the preview puts the scaled page in its view: centred along a direction the page fits, at the margin of a
// scrolled holder along one it does not.
#include "printing/dialogs/preview_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace preview_layout;

// A4 in twips, 1440 to the inch: 210 mm is 11905.5 and 297 mm is 16837.8, both rounded up.
constexpr double kA4Width = 11906; // twips
constexpr double kA4Height = 16838;
// At 15 twips to the pixel this is a bar 17 pixels thick.
constexpr double kBar = 255;

TEST(PreviewLayoutTest, ThePageIsCentredWhereItFitsAndScrolledFromTheMarginWhereItDoesNot) {
    // Each expected place is an offset and a holder length. Where the page fits, the offset is
    // half the room left and the holder is the view; where it does not, the offset is the 240
    // margin and the holder is the page plus 480. A bar in one direction takes 255 from the other:
    // at full size 16838 exceeds 15000, so the page is centred in 28545, at 8319.5. In the last
    // case the offset is 147, less than the margin, yet no bar appears.
    const struct {
        const char* name;
        double viewWidth;
        double viewHeight;
        float zoom;
        PagePlace across;
        PagePlace down;
    } cases[] = {
        // 28800 × 15000 twips: a maximised window of 1920 × 1000 pixels.
        {"half size in a wide window: centred both ways",
         28800,
         15000,
         50,
         {(28800 - kA4Width / 2) / 2, 28800},
         {(15000 - kA4Height / 2) / 2, 15000}},
        {"full size, taller than the window: centred across, scrolled down",
         28800,
         15000,
         100,
         {(28800 - kBar - kA4Width) / 2, 28800 - kBar},
         {240, kA4Height + 480}},
        {"full size in a small window: scrolled both ways",
         9000,
         9000,
         100,
         {240, kA4Width + 480},
         {240, kA4Height + 480}},
        {"the whole page in a wide window: centred across, its height the view less the margins",
         28800,
         15000,
         kWholePage,
         {(28800 - kA4Width * (15000 - 480) / kA4Height) / 2, 28800},
         {240, 15000}},
        {"the page width: the margins either side",
         28800,
         15000,
         kPageWidth,
         {240, 28800 - kBar},
         {240, kA4Height * (28800 - kBar - 480) / kA4Width + 480}},
        {"fits the view but not with both margins: centred, closer than the margin",
         12200,
         18000,
         100,
         {(12200 - kA4Width) / 2, 12200},
         {(18000 - kA4Height) / 2, 18000}},
    };
    for (const auto& row : cases) {
        ZoomInput input;
        input.width = row.viewWidth;
        input.height = row.viewHeight;
        input.pageWidth = kA4Width;
        input.pageHeight = kA4Height;
        input.zoom = row.zoom;
        input.horizontalBarHeight = kBar;
        input.verticalBarWidth = kBar;
        // The layout decides which bars show, and its view sizes already leave them out. Width
        // goes with the horizontal bar and height with the vertical one; swapping the flags would
        // break the cases with a single bar.
        const ZoomLayout layout = layOutZoom(input);
        const PagePlace across = placePage(layout.viewWidth, layout.scaledWidth, layout.horizontalBar);
        const PagePlace down = placePage(layout.viewHeight, layout.scaledHeight, layout.verticalBar);
        EXPECT_NEAR(across.offset, row.across.offset, 1e-6) << row.name;
        EXPECT_NEAR(across.holder, row.across.holder, 1e-6) << row.name;
        EXPECT_NEAR(down.offset, row.down.offset, 1e-6) << row.name;
        EXPECT_NEAR(down.holder, row.down.holder, 1e-6) << row.name;
    }
}

} // namespace
