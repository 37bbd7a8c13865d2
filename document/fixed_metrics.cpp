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
    const float perGrapheme = (font.bold ? kBoldWidthPerPoint : kWidthPerPoint) * sizeTaken(font);
    return static_cast<float>(widest) * perGrapheme;
}

float FixedMetrics::textHeight(const FontSpec& font, const QString& text) const {
    return static_cast<float>(text_pieces::lines(text).size()) * kLinePerPoint * sizeTaken(font);
}

float FixedMetrics::ascent(const FontSpec& font) const {
    return kAscentPerPoint * sizeTaken(font);
}
