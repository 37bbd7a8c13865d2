/*
 * Checks how a grid's theme preset drives its colours, its change signals and the painting of its
 * row numbers. Each test runs on a grid from the painting fixture while a fake desktop, installed
 * as the theme service, says whether it is themed and under which scheme name. The automatic
 * preset takes its colours from that fake, so a test changes the fake's fields before it selects
 * the preset. Colours are plain integers with red in the lowest byte.
 */
#include "tests/grid/paint_support.h"

#include "grid/CellGrid_testing.h"
#include "grid/grid_theme.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class FakeDesktop : public grid::ThemeService {
public:
    bool appThemed() const override { return themed; }
    std::optional<QString> colorSchemeName() const override { return scheme; }
    bool themed = true;
    std::optional<QString> scheme = QStringLiteral("NormalColor");
};

class ThemeTest : public PaintedGridTest {
protected:
    void SetUp() override {
        PaintedGridTest::SetUp();
        grid::setThemeService(&desktop);
    }
    // The service points at a member of this fixture, so it must be cleared before the fixture is
    // destroyed.
    void TearDown() override {
        grid::setThemeService(nullptr);
        PaintedGridTest::TearDown();
    }
    FakeDesktop desktop;
};

TEST_F(ThemeTest, PresetSetsItsColours) {
    QSignalSpy changed(grid.get(), &CellGrid::PropertyChanged);
    grid->setThemeColor(ThemeOlive);
    EXPECT_EQ(grid->BackColorSel(), 0x70A093);
    // Shifts bind tighter than the ors, so this is 0x82BAA4: red 164, green 186, blue 130.
    EXPECT_EQ(grid->GridColor(), 164 | 186 << 8 | 130 << 16);
    EXPECT_EQ(grid->ForeColorSel(), 0xFFFFFF);
    EXPECT_EQ(grid->ThemeCustomColorFrom(), 0xE1F9F7);
    // One signal for the preset itself, although several colours changed with it.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toString(), "ThemeColor");
}

TEST_F(ThemeTest, SameThemeColourDoesNothing) {
    grid->setThemeColor(ThemeSilver);
    // This colour is a marker: applying the preset again would overwrite it, so finding it
    // afterwards shows that the second call changed nothing.
    grid->setBackColorSel(0x123456);
    grid_testing::resetDrawCalls(*grid);
    QSignalSpy changed(grid.get(), &CellGrid::PropertyChanged);
    grid->setThemeColor(ThemeSilver);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(grid_testing::drawCalls(*grid).DrawGrid, 0);
    EXPECT_EQ(grid->BackColorSel(), 0x123456);
}

TEST_F(ThemeTest, CustomColoursOnlyUnderTheCustomPreset) {
    grid->setThemeColor(ThemeBlue);
    grid_testing::resetDrawCalls(*grid);
    grid->setThemeCustomColorFrom(0x112233);
    // Still the blue preset's own colour: the assigned one is not taken, though the call refreshes
    // once.
    EXPECT_EQ(grid->ThemeCustomColorFrom(), 0xFCE1CB);
    EXPECT_EQ(grid_testing::drawCalls(*grid).Refresh, 1);

    grid->setThemeColor(ThemeCustom);
    grid->setThemeCustomColorFrom(system_colors::SystemColor(system_colors::kButtonFace));
    grid->setThemeCustomColorTo(0x445566);
    EXPECT_EQ(grid->ThemeCustomColorFrom(),
              system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kButtonFace)));
    EXPECT_EQ(grid->ThemeCustomColorTo(), 0x445566);
}

TEST_F(ThemeTest, AutomaticPresetFollowsTheDesktop) {
    grid->setThemeColor(ThemeGold);
    desktop.scheme = QStringLiteral("Metallic");
    grid->setThemeColor(ThemeAuto);
    EXPECT_EQ(grid->BackColorSel(), 0xBFB4B2);
    EXPECT_EQ(grid_testing::ThemeScheme(*grid), "Metallic");
    EXPECT_EQ(grid->ThemeColor(), ThemeAuto);

    // Leaves ThemeAuto first, since setting the preset already in force does nothing, and puts
    // back known colours to compare with.
    grid->setThemeColor(ThemeGold);
    desktop.themed = false;
    desktop.scheme.reset();
    grid->setThemeColor(ThemeAuto);
    EXPECT_EQ(grid->BackColorSel(), 0x37748E) << "an unthemed desktop leaves the colours alone";
    EXPECT_EQ(grid_testing::ThemeScheme(*grid), "Classic");
}

TEST_F(ThemeTest, HighlightStyleKeepsSelectedTextInWindowText) {
    grid->setFocusRowHighlightStyle(1);
    grid->setThemeColor(ThemeBlue);
    EXPECT_EQ(grid->ForeColorSel(), system_colors::SystemColor(system_colors::kWindowText));
}

TEST_F(ThemeTest, AnyThemeStyleIsStored) {
    QSignalSpy changed(grid.get(), &CellGrid::PropertyChanged);
    grid->setThemeStyle(9);
    EXPECT_EQ(grid->ThemeStyle(), 9);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toString(), "ThemeStyle");
}

TEST_F(ThemeTest, ThemeStylesColourTheRowNumbers) {
    fill(2, 3);
    grid->setShowRowNumbers(true);
    grid->setThemeColor(ThemeBlue);
    show();
    struct Case {
        int32_t style;
        int32_t colour;
    };
    const int32_t from = 0xFCE1CB, to = 0xE0A57D;
    const Case cases[] = {
        {3, grid::BlendColor(from, to, 128)},
        {5, grid::BlendColor(from, to, 128)},
        {6, grid::AddToRGB(to, 50)},
        {2, system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kButtonFace))},
    };
    for (const Case& c : cases) {
        grid->setThemeStyle(c.style);
        // The probed pixel lies near the left edge, two pixels below the top of row 1, where the
        // row number is painted.
        EXPECT_EQ(at(2, rowTop(1) + 2), rgb(c.colour)) << c.style;
    }
}

} // namespace
