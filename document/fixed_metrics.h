#pragma once

#include "document/draw_target.h"

// Made-up font metrics for layout tests, the same on every machine whatever fonts it has: every grapheme is
// 10 twips wide per point of size (12 in bold), a line 20 twips high per point with its baseline 16 below its
// top and the accents of capitals 12 above it. Sizes are taken as given within 1 to 1638 points; the font's name
// plays no part.
class FixedMetrics : public TextMetrics {
public:
    static constexpr float kWidthPerPoint = 10;
    static constexpr float kBoldWidthPerPoint = 12;
    static constexpr float kLinePerPoint = 20;
    static constexpr float kAscentPerPoint = 16;
    static constexpr float kAccentTopPerPoint = 12;

    float sizeTaken(const FontSpec& font) const override;
    float textWidth(const FontSpec& font, const QString& text) const override;
    float textHeight(const FontSpec& font, const QString& text) const override;
    float ascent(const FontSpec& font) const override;
    float accentTop(const FontSpec& font) const override;
    // One grapheme without working through the text's lines: pagination of a large table measures millions.
    float graphemeWidth(const FontSpec& font, QStringView grapheme) const override;
    float graphemeHeight(const FontSpec& font, QStringView grapheme) const override;

private:
    float widthPerGrapheme(const FontSpec& font) const;
};
