/*
 * Checks the main window's layout first as plain arithmetic in twips, then on a real window in
 * pixels. layOut() places everything for a given size and uses stackPanels() rules for the three
 * side panels, whose heights depend on which are collapsed. At 15 twips to a pixel, the design
 * size of 11760 by 9300 is 784 by 620 pixels.
 */
#include "tests/main/main_window_fixture.h"

#include "controls/collapsible_frame.h"
#include "controls/status_bar.h"
#include "controls/twips.h"
#include "main/main_layout.h"

namespace {

using namespace main_layout;
using twips::toPixels;

constexpr int kHeader = CollapsibleFrame::kHeaderHeight * twips::kPerPixel; // 375 twips

TEST(MainLayout, AtTheDesignSizeTheLastPanelStartsAt7238AndIs1687High) {
    const std::optional<Layout> layout = layOut(Input{});
    ASSERT_TRUE(layout);
    // Each panel begins 4 twips below the one before: 960 + 3135 + 4 = 4099, and 4099 + 3135 + 4 =
    // 7238. The last one fills what is left above the status bar: 9300 - 7238 - 375 = 1687.
    EXPECT_EQ(layout->panels, (PanelStack{960, 4099, 7238, 1687}));
    EXPECT_EQ(layout->cPRINT, (Rect{11760 - 375 - 150, 1200, 375, 375}));
    // The box ends at 2290 + 8905 = 11195, 40 twips short of the print button at 11235.
    EXPECT_EQ(layout->cbEMPRESA, (Rect{2290, 1200, 11760 - 2480 - 375, 330}));
    EXPECT_EQ(layout->ckOcultaDemitidos.left + layout->ckOcultaDemitidos.width,
              layout->cbEMPRESA.left + layout->cbEMPRESA.width);
    EXPECT_EQ(layout->lvFUNCS, (Rect{2280, 1680, 11760 - 150 - 2280, 9300 - 2160}));
}

TEST(MainLayout, PanelsStackUnderACollapsedOne) {
    struct Case {
        const char* name;
        int height;
        int cadastro;
        int lancamento;
        PanelStack expected;
    };
    // A collapsed panel counts 375 instead of 3135, so the next starts at 960 + 375 + 4 = 1339.
    // From a height of 9030 the last panel fills the rest; at 9029 it has the fixed 1215.
    const Case cases[] = {
        {"Cadastros collapsed, tall window", 9300, kHeader, 3135, {960, 1339, 4478, 9300 - 4478 - 375}},
        {"Cadastros collapsed, 9030 high", 9030, kHeader, 3135, {960, 1339, 4478, 9030 - 4478 - 375}},
        {"Cadastros collapsed, under 9030", 9029, kHeader, 3135, {960, 1339, 4478, 1215}},
        {"both collapsed", 9300, kHeader, kHeader, {960, 1339, 1718, 9300 - 1718 - 375}},
        {"both expanded, under 9030", 8000, 3135, 3135, {960, 4099, 7238, 1215}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stackPanels(c.height, c.cadastro, c.lancamento, kStatusBarHeight), c.expected);
    }
}

TEST(MainLayout, ASmallerWindowIsLaidOutAtTheMinimumAndAMinimisedOneNotAtAll) {
    const std::optional<Layout> layout = layOut(Input{.width = 5000, .height = 3000});
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->width, 10485);
    EXPECT_EQ(layout->height, 6855);
    EXPECT_EQ(layout->lvFUNCS.height, 6855 - 2160);
    EXPECT_EQ(layout->panels.relatorioHeight, 1215);
    EXPECT_FALSE(layOut(Input{.minimized = true}));
}

class MainWindowLayoutTest : public MainWindowTest {};

TEST_F(MainWindowLayoutTest, TheWindowFollowsTheRulesInPixels) {
    makeCompany(db(), "Empresa");
    FrmMain window;
    window.show();
    EXPECT_EQ(window.minimumSize(), QSize(699, 457));
    window.resize(400, 300);
    EXPECT_EQ(window.size(), QSize(699, 457));

    window.resize(784, 620); // the design size
    EXPECT_EQ(window.StatusBar1->height() * twips::kPerPixel, kStatusBarHeight);
    EXPECT_EQ(window.fraRELAT->y() + window.fraRELAT->height(), window.centralWidget()->height());
    // Tops in the layout include the band above the panels, while y() counts from the central
    // widget, so the band is taken off.
    EXPECT_EQ(window.fraLANCTO->y(), toPixels(4099 - kTopBandHeight));
    window.fraCADASTRO->setCollapsed(true);
    EXPECT_EQ(window.fraCADASTRO->height(), CollapsibleFrame::kHeaderHeight);
    EXPECT_EQ(window.fraLANCTO->y(), toPixels(1339 - kTopBandHeight));
    EXPECT_EQ(window.fraRELAT->y() + window.fraRELAT->height(), window.centralWidget()->height());
    window.resize(784, 500); // under 9030 twips
    EXPECT_EQ(window.fraRELAT->height(), toPixels(1215));
    // 500 pixels are 7500 twips, which leaves 5340 for the list, or 356 pixels.
    EXPECT_EQ(window.lvFUNCS->height(), toPixels(500 * twips::kPerPixel - 2160));
}

} // namespace
