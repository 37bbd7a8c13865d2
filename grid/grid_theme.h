#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The colour presets of the grid (`ThemeColor`).
enum GridThemeColor : int32_t {
    ThemeBlue = 0,
    ThemeSilver = 1,
    ThemeOlive = 2,
    ThemeSage = 3,
    ThemeGold = 4,
    ThemeCustom = 5, // the theme colours are whatever ThemeCustomColorFrom/To hold
    ThemeAuto = 6,   // a preset chosen from the desktop's colour scheme
};

namespace grid {

// What the desktop tells the grid about its visual style. The automatic preset follows it; tests install their own.
class ThemeService {
public:
    virtual ~ThemeService() = default;
    // Whether applications are drawn with visual styles at all.
    virtual bool appThemed() const = 0;
    // The colour-scheme name of the visual style that applies to the grid's window; none when no style applies.
    virtual std::optional<QString> colorSchemeName() const = 0;
};

// The desktop as this program sees it: themed, in the default blue scheme, so grids take the blue preset.
class DefaultThemeService : public ThemeService {
public:
    bool appThemed() const override { return true; }
    std::optional<QString> colorSchemeName() const override { return QStringLiteral("NormalColor"); }
};

ThemeService& themeService();
void setThemeService(ThemeService* service); // nullptr restores the default desktop

// The colour-scheme name the grid records: "Classic" when no visual style applies to its window.
QString themeSchemeName(const ThemeService& service);

// The preset `ThemeAuto` stands for: ThemeCustom (colours left alone) on an unthemed desktop, silver and olive for the
// two schemes that have them (names compared exactly), blue for every other scheme.
GridThemeColor detectThemePreset(const ThemeService& service);

// The nine colours a preset writes, as OLE colours, in the order they are written.
struct ThemePresetColors {
    int32_t customColorFrom;
    int32_t customColorTo;
    int32_t backColorBkg;
    int32_t backColor;
    int32_t foreColor;
    int32_t backColorSel;
    int32_t foreColorSel;
    int32_t focusRectColor;
    int32_t gridColor;
};

// The colours of presets 0 to 4; none for any other value. Under a highlight style other than the plain fill the
// selected text keeps the window-text colour, which stays readable on a gradient that fades to the background.
std::optional<ThemePresetColors> themePresetColors(int32_t preset, int32_t focusRowHighlightStyle);

} // namespace grid
