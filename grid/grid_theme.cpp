/*
 * Holds the colour presets and the access point to the theme service. detectThemePreset turns the
 * service's state into a preset, and themePresetColors expands a preset number into a full colour
 * set from one table row, system colours and a derived line colour. The two are separate steps
 * that the caller joins.
 */
#include "grid/grid_theme.h"

#include "grid/draw_primitives.h"
#include "platform/system_colors.h"

#include <array>

namespace {

// Not owned: a service set here must outlive its use. Null selects the built-in desktop service,
// so setting null brings that one back.
grid::ThemeService* g_service = nullptr;

constexpr int32_t kSystemAppWorkspace = system_colors::SystemColor(12);
constexpr int32_t kSystemWindow = system_colors::SystemColor(system_colors::kWindow);
constexpr int32_t kSystemWindowText = system_colors::SystemColor(system_colors::kWindowText);

// The colours that differ between presets; the rest follows from them.
struct PresetRow {
    int32_t from;
    int32_t to;
    int32_t backColorBkg;
    int32_t backColorSel;
    int32_t foreColorSel;
    int32_t focusRectColor;
};

// A row's position is its preset number, because themePresetColors indexes with it directly;
// reordering rows would change what each number shows.
constexpr std::array<PresetRow, 5> kPresets{{
    {0xFCE1CB, 0xE0A57D, kSystemAppWorkspace, 0xC56A31, 0xFFFFFF, 0x96FFFE}, // blue
    {0xFBF4F4, 0x928282, kSystemAppWorkspace, 0xBFB4B2, 0x000000, 0x433D39}, // silver
    {0xE1F9F7, 0x69A18B, kSystemAppWorkspace, 0x70A093, 0xFFFFFF, 0x96FFFE}, // olive
    {0xF2F8F8, 0x7C9F96, 0x6A7D6A, 0x778A77, 0xE1F9F7, 0x96FFFE},            // sage
    {0xA5EFFF, 0x4986A0, 0x0F4C66, 0x37748E, 0xE1EEF9, 0x96FFFE},            // gold
}};

} // namespace

namespace grid {

ThemeService& themeService() {
    if (!g_service) {
        static DefaultThemeService desktop;
        return desktop;
    }
    return *g_service;
}

void setThemeService(ThemeService* service) {
    g_service = service;
}

QString themeSchemeName(const ThemeService& service) {
    return service.colorSchemeName().value_or(QStringLiteral("Classic"));
}

GridThemeColor detectThemePreset(const ThemeService& service) {
    const QString scheme = themeSchemeName(service);
    // An unthemed application gets ThemeCustom whatever its scheme is called. Once themed, a
    // scheme name not listed below, even the Classic fallback, gives ThemeBlue.
    if (!service.appThemed()) return ThemeCustom;
    if (scheme == QLatin1String("Metallic")) return ThemeSilver;
    if (scheme == QLatin1String("HomeStead")) return ThemeOlive;
    return ThemeBlue;
}

std::optional<ThemePresetColors> themePresetColors(int32_t preset, int32_t focusRowHighlightStyle) {
    // Negative numbers must be turned away before the cast to size_t, which would make them huge
    // indexes.
    if (preset < 0 || preset >= static_cast<int32_t>(kPresets.size())) return std::nullopt;
    const PresetRow& row = kPresets[static_cast<size_t>(preset)];
    // The values are matched to fields by position. A nonzero focusRowHighlightStyle replaces the
    // row's selected text colour with the window text colour: preset 0 gives 0xFFFFFF with style
    // 0, but kSystemWindowText with style 1.
    return ThemePresetColors{row.from,
                             row.to,
                             row.backColorBkg,
                             kSystemWindow,
                             kSystemWindowText,
                             row.backColorSel,
                             focusRowHighlightStyle != 0 ? kSystemWindowText : row.foreColorSel,
                             row.focusRectColor,
                             AddToRGB(row.to, 25)}; // grid lines: the dark theme colour a little lighter
}

} // namespace grid
