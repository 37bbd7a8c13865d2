/*
 * Checks the colours each theme preset yields and the way a preset is picked from the desktop's
 * state. FakeDesktop stands in for the desktop, so a test fixes the themed flag and scheme name
 * and passes it to the detection functions, or installs it as the program-wide service. The colour
 * tests need no service, since they call themePresetColors with a number.
 */
#include "grid/grid_theme.h"

#include <gtest/gtest.h>

namespace {

using namespace grid;

class FakeDesktop : public ThemeService {
public:
    FakeDesktop(bool themed, std::optional<QString> scheme) : m_themed(themed), m_scheme(std::move(scheme)) {}
    bool appThemed() const override { return m_themed; }
    std::optional<QString> colorSchemeName() const override { return m_scheme; }

private:
    bool m_themed;
    std::optional<QString> m_scheme;
};

TEST(ThemePresets, ColoursOfEveryPreset) {
    struct Case {
        int32_t preset;
        int32_t from, to, backColorBkg, backColorSel, foreColorSel, focusRectColor, gridColor;
    };
    // The literal is above the int32_t range, so without the cast the braces of the table below
    // would reject it as narrowing.
    const int32_t appWorkspace = static_cast<int32_t>(0x8000000C);
    const Case cases[] = {
        {0, 0xFCE1CB, 0xE0A57D, appWorkspace, 0xC56A31, 0xFFFFFF, 0x96FFFE, 150 | 190 << 8 | 249 << 16},
        {1, 0xFBF4F4, 0x928282, appWorkspace, 0xBFB4B2, 0x000000, 0x433D39, 155 | 155 << 8 | 171 << 16},
        {2, 0xE1F9F7, 0x69A18B, appWorkspace, 0x70A093, 0xFFFFFF, 0x96FFFE, 164 | 186 << 8 | 130 << 16},
        {3, 0xF2F8F8, 0x7C9F96, 0x6A7D6A, 0x778A77, 0xE1F9F7, 0x96FFFE, 175 | 184 << 8 | 149 << 16},
        {4, 0xA5EFFF, 0x4986A0, 0x0F4C66, 0x37748E, 0xE1EEF9, 0x96FFFE, 185 | 159 << 8 | 98 << 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const auto colors = themePresetColors(c.preset, 0);
        // Stops before the optional is dereferenced. The grid colours in the table are packed with
        // the first number in the low byte: preset 0 gives 150 | 190 << 8 | 249 << 16 = 0xF9BE96.
        ASSERT_TRUE(colors);
        EXPECT_EQ(colors->customColorFrom, c.from);
        EXPECT_EQ(colors->customColorTo, c.to);
        EXPECT_EQ(colors->backColorBkg, c.backColorBkg);
        EXPECT_EQ(colors->backColor, static_cast<int32_t>(0x80000005));
        EXPECT_EQ(colors->foreColor, static_cast<int32_t>(0x80000008));
        EXPECT_EQ(colors->backColorSel, c.backColorSel);
        EXPECT_EQ(colors->foreColorSel, c.foreColorSel);
        EXPECT_EQ(colors->focusRectColor, c.focusRectColor);
        EXPECT_EQ(colors->gridColor, c.gridColor);
    }
}

TEST(ThemePresets, HighlightStyleKeepsWindowTextForSelection) {
    EXPECT_EQ(themePresetColors(ThemeOlive, 1)->foreColorSel, static_cast<int32_t>(0x80000008));
    EXPECT_EQ(themePresetColors(ThemeOlive, 0)->foreColorSel, 0xFFFFFF);
}

TEST(ThemePresets, CustomAutoAndOutOfRangeHaveNoColours) {
    // Colours exist for 0 to 4, so these values sit just outside both ends of that range.
    for (int32_t preset : {-1, 5, 6, 7})
        EXPECT_FALSE(themePresetColors(preset, 0)) << preset;
}

TEST(ThemeDetection, PresetFollowsTheDesktopScheme) {
    struct Case {
        bool themed;
        std::optional<QString> scheme;
        GridThemeColor expected;
    };
    const Case cases[] = {
        {true, QStringLiteral("NormalColor"), ThemeBlue},
        {true, QStringLiteral("Metallic"), ThemeSilver},
        {true, QStringLiteral("HomeStead"), ThemeOlive},
        {true, QStringLiteral("metallic"), ThemeBlue}, // exact comparison
        {true, std::nullopt, ThemeBlue},               // "Classic"
        {false, QStringLiteral("Metallic"), ThemeCustom},
    };
    for (const Case& c : cases) {
        // A case without a scheme still needs a printable trace, hence the substitute text.
        SCOPED_TRACE(c.scheme.value_or("(none)"));
        EXPECT_EQ(detectThemePreset(FakeDesktop(c.themed, c.scheme)), c.expected);
    }
}

TEST(ThemeDetection, SchemeNameIsClassicWithoutVisualStyle) {
    EXPECT_EQ(themeSchemeName(FakeDesktop(true, std::nullopt)), "Classic");
    EXPECT_EQ(themeSchemeName(FakeDesktop(true, QStringLiteral("HomeStead"))), "HomeStead");
}

TEST(ThemeDetection, ProgramDesktopGivesTheBluePreset) {
    // Null brings back the program's own service, so the result doesn't depend on what an earlier
    // test installed.
    setThemeService(nullptr);
    EXPECT_EQ(detectThemePreset(themeService()), ThemeBlue);
    FakeDesktop classic(false, std::nullopt);
    setThemeService(&classic);
    EXPECT_EQ(detectThemePreset(themeService()), ThemeCustom);
    // The service was given the address of a local object, so it must be replaced before that
    // object goes out of scope.
    setThemeService(nullptr);
}

} // namespace
