#pragma once

#include "grid/text_measure.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>

namespace grid {

// A measurer that remembers the widths it gave. Every paint measures the same visible cell texts again, and
// shaping a text costs far more than looking its width up.
class CachedTextMeasurer : public TextMeasurer {
public:
    explicit CachedTextMeasurer(std::unique_ptr<TextMeasurer> inner);
    int width(const QString& text) const override;
    int lineHeight() const override { return m_lineHeight; }
    int ascent() const override { return m_ascent; }

private:
    std::unique_ptr<TextMeasurer> m_inner;
    int m_lineHeight;
    int m_ascent;
    mutable QHash<QString, int> m_widths;
};

// The cached measurers of the fonts a grid paints with, one per font.
class TextWidthCache {
public:
    using Source = std::function<std::unique_ptr<TextMeasurer>(const QFont&)>;

    const TextMeasurer& measurerFor(const QFont& font, const Source& source);
    // Forgets every width, as when the measuring itself changes.
    void clear();

private:
    std::unordered_map<QString, std::unique_ptr<CachedTextMeasurer>> m_byFont;
    QFont m_lastFont;
    const TextMeasurer* m_last = nullptr;
};

} // namespace grid
