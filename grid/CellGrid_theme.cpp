// The theme properties and the colour presets: a preset sets the two theme colours and seven colour properties
// at once; the automatic preset follows the desktop's colour scheme.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"
#include "platform/system_colors.h"

#include "grid/grid_theme.h"

void CellGrid::setThemeColor(int32_t preset) {
    if (preset == d->m_settings.ThemeColor) return;
    d->m_settings.ThemeColor = preset;
    emit PropertyChanged(QStringLiteral("ThemeColor"));
    d->ApplyThemeColor();
    d->DrawGrid(d->PaintEnabled());
}

void CellGrid::setThemeCustomColorFrom(int32_t color) {
    const int32_t translated = system_colors::TranslateOleColor(color);
    emit PropertyChanged(QStringLiteral("ThemeColorFrom"));
    // Outside the custom preset the theme colours belong to the preset.
    if (d->m_settings.ThemeColor == ThemeCustom) d->m_settings.ThemeCustomColorFrom = translated;
    Refresh();
}

void CellGrid::setThemeCustomColorTo(int32_t color) {
    const int32_t translated = system_colors::TranslateOleColor(color);
    emit PropertyChanged(QStringLiteral("ThemeColorTo"));
    if (d->m_settings.ThemeColor == ThemeCustom) d->m_settings.ThemeCustomColorTo = translated;
    Refresh();
}

void CellGrid::setThemeStyle(int32_t style) {
    d->m_settings.ThemeStyle = style;
    emit PropertyChanged(QStringLiteral("ThemeStyle"));
    d->DrawGrid(d->PaintEnabled());
}

void CellGridPrivate::ApplyThemeColor() {
    ++m_drawCalls.ApplyThemeColor;
    if (m_settings.ThemeColor == ThemeAuto)
        DetectThemeColor();
    else
        SetDefaultThemeColor(m_settings.ThemeColor);
}

void CellGridPrivate::DetectThemeColor() {
    ThemeSchemeName();
    SetDefaultThemeColor(grid::detectThemePreset(grid::themeService()));
}

void CellGridPrivate::ThemeSchemeName() {
    m_themeScheme = grid::themeSchemeName(grid::themeService());
}

bool CellGridPrivate::AppThemed() const {
    return grid::themeService().appThemed();
}

void CellGridPrivate::SetDefaultThemeColor(int32_t preset) {
    const auto colors = grid::themePresetColors(preset, m_settings.FocusRowHighlightStyle);
    if (!colors) return;
    // Only the stored values: a preset notifies nothing and leaves the window's own background alone.
    m_settings.ThemeCustomColorFrom = colors->customColorFrom;
    m_settings.ThemeCustomColorTo = colors->customColorTo;
    m_settings.BackColorBkg = colors->backColorBkg;
    m_settings.BackColor = colors->backColor;
    m_settings.ForeColor = colors->foreColor;
    m_settings.BackColorSel = colors->backColorSel;
    m_settings.ForeColorSel = colors->foreColorSel;
    m_settings.FocusRectColor = colors->focusRectColor;
    m_settings.GridColor = colors->gridColor;
}

// Transitional forwards for the callers in other files.
