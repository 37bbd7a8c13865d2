#include "grid/text_width_cache.h"

namespace grid {

namespace {
// Enough for every text of a screenful of cells in many paints; a grid scrolled through far more texts starts over.
constexpr qsizetype kMaxWidths = 20000;
// Longer texts are measured each time rather than kept: a cell cuts what it cannot show before measuring it, so such
// texts are rare, and the cache stays small whatever the data holds.
constexpr qsizetype kLongestKept = 512;
} // namespace

CachedTextMeasurer::CachedTextMeasurer(std::unique_ptr<TextMeasurer> inner)
    : m_inner(std::move(inner)), m_lineHeight(m_inner->lineHeight()), m_ascent(m_inner->ascent()) {}

int CachedTextMeasurer::width(const QString& text) const {
    const auto known = m_widths.constFind(text);
    if (known != m_widths.constEnd()) return *known;
    const int measured = m_inner->width(text);
    if (text.size() > kLongestKept) return measured;
    if (m_widths.size() >= kMaxWidths) m_widths.clear();
    m_widths.insert(text, measured);
    return measured;
}

const TextMeasurer& TextWidthCache::measurerFor(const QFont& font, const Source& source) {
    if (m_last && font == m_lastFont) return *m_last;
    auto& cached = m_byFont[font.key()];
    if (!cached) cached = std::make_unique<CachedTextMeasurer>(source(font));
    m_lastFont = font;
    m_last = cached.get();
    return *cached;
}

void TextWidthCache::clear() {
    m_byFont.clear();
    m_last = nullptr;
}

} // namespace grid
