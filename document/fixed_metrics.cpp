/*
 * Derives text sizes by counting graphemes and lines and multiplying by fixed twips per point,
 * without consulting a font. Every measure takes its size from sizeTaken, so a size out of range
 * measures like the nearest limit.
 */
#include "document/fixed_metrics.h"

#include "document/text_pieces.h"

#include <algorithm>

float FixedMetrics::sizeTaken(const FontSpec& font) const {
    return fontSizeWithinRange(font.size);
}

float FixedMetrics::textWidth(const FontSpec& font, const QString& text) const {
    qsizetype widest = 0;
    for (QStringView line : text_pieces::lines(text))
        widest = std::max(widest, text_pieces::graphemeCount(line));
    // Lines of 3 and 5 graphemes in 10-point bold give 5 * 12 * 10 = 600 twips.
    return static_cast<float>(widest) * widthPerGrapheme(font);
}

float FixedMetrics::widthPerGrapheme(const FontSpec& font) const {
    return (font.bold ? kBoldWidthPerPoint : kWidthPerPoint) * sizeTaken(font);
}

float FixedMetrics::textHeight(const FontSpec& font, const QString& text) const {
    return static_cast<float>(text_pieces::lines(text).size()) * kLinePerPoint * sizeTaken(font);
}

float FixedMetrics::ascent(const FontSpec& font) const {
    return kAscentPerPoint * sizeTaken(font);
}

float FixedMetrics::accentTop(const FontSpec& font) const {
    return kAccentTopPerPoint * sizeTaken(font);
}

namespace {

bool breaksLine(QStringView grapheme) {
    return grapheme.contains(u'\r') || grapheme.contains(u'\n');
}

} // namespace

float FixedMetrics::graphemeWidth(const FontSpec& font, QStringView grapheme) const {
    // A line break splits into lines, so it takes the full route through textWidth and keeps the
    // same value.
    if (breaksLine(grapheme)) return TextMetrics::graphemeWidth(font, grapheme);
    return grapheme.isEmpty() ? 0 : widthPerGrapheme(font);
}

float FixedMetrics::graphemeHeight(const FontSpec& font, QStringView grapheme) const {
    if (breaksLine(grapheme)) return TextMetrics::graphemeHeight(font, grapheme);
    return kLinePerPoint * sizeTaken(font);
}
