#pragma once

#include "grid/text_measure.h"

// Fixed widths for layout tests: every character is `charWidth` pixels wide, whatever the font, so
// results do not depend on the fonts of the machine.
class FakeTextMeasurer : public grid::TextMeasurer {
public:
    explicit FakeTextMeasurer(int charWidth = 7, int lineHeight = 13)
        : m_charWidth(charWidth), m_lineHeight(lineHeight) {}
    int width(const QString& text) const override { return static_cast<int>(text.size()) * m_charWidth; }
    int lineHeight() const override { return m_lineHeight; }
    int ascent() const override { return m_lineHeight * 4 / 5; }

private:
    int m_charWidth;
    int m_lineHeight;
};

// Every font measures alike, except that a font's pixel size, when set, becomes its line height.
class FakeTextMeasureSource : public grid::TextMeasureSource {
public:
    explicit FakeTextMeasureSource(int charWidth = 7, int lineHeight = 13)
        : m_charWidth(charWidth), m_lineHeight(lineHeight) {}
    std::unique_ptr<grid::TextMeasurer> measurerFor(const QFont& font) const override {
        const int height = font.pixelSize() > 0 ? font.pixelSize() : m_lineHeight;
        return std::make_unique<FakeTextMeasurer>(m_charWidth, height);
    }

private:
    int m_charWidth;
    int m_lineHeight;
};
