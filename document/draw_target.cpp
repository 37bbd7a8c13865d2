/*
 * Holds the font, pen and position of a drawing surface and routes its text through the markup
 * conversion to the metrics or to the derived class's draw functions. Measuring and printing
 * convert text the same way, so a measured width is the width drawn. Drawing calls move the
 * current position once the derived class has drawn.
 */
#include "document/draw_target.h"

#include "document/markup.h"
#include "platform/vb_error.h"

namespace {

constexpr int32_t kInvalidPropertyValue = 380;

} // namespace

void raiseInvalidPropertyValue() {
    throw VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
}

DrawTarget::DrawTarget(std::shared_ptr<const TextMetrics> metrics) : m_metrics(std::move(metrics)) {
    // The default font is also kept at the size the device takes; the metrics are used at once, so
    // they must not be null.
    m_font.size = m_metrics->sizeTaken(m_font);
}

void DrawTarget::setFont(const FontSpec& font) {
    m_font = font;
    m_font.size = m_metrics->sizeTaken(font);
}

void DrawTarget::setFontName(const QString& name) {
    // Going through setFont asks for the size again, since sizeTaken depends on the whole font; it
    // starts from the size in force, not one requested earlier.
    FontSpec font = m_font;
    font.name = name;
    setFont(font);
}

void DrawTarget::setFontSize(float points) {
    FontSpec font = m_font;
    font.size = points;
    setFont(font);
}

void DrawTarget::setFontBold(bool on) {
    m_font.bold = on;
}

void DrawTarget::setFontItalic(bool on) {
    m_font.italic = on;
}

void DrawTarget::setFontUnderline(bool on) {
    m_font.underline = on;
}

void DrawTarget::setDrawWidth(int32_t pixels) {
    // Checked before the assignment, so a refused width leaves the old one in force.
    if (pixels < 1) raiseInvalidPropertyValue();
    m_drawWidth = pixels;
}

float TextMetrics::graphemeWidth(const FontSpec& font, QStringView grapheme) const {
    return textWidth(font, grapheme.toString());
}

float TextMetrics::accentTop(const FontSpec& font) const {
    return ascent(font);
}

float TextMetrics::graphemeHeight(const FontSpec& font, QStringView grapheme) const {
    return textHeight(font, grapheme.toString());
}

float DrawTarget::textWidth(const QString& text) const {
    return m_metrics->textWidth(m_font, markup::shownText(text));
}

float DrawTarget::textHeight(const QString& text) const {
    return m_metrics->textHeight(m_font, markup::shownText(text));
}

// An escaped character is a grapheme of its own, so the graphemes are mapped one by one.
float DrawTarget::graphemeWidth(QStringView grapheme) const {
    // An escaped character is one UTF-16 unit, so longer graphemes go to the metrics unchanged.
    if (grapheme.size() == 1 && markup::isEscaped(grapheme[0])) {
        const QChar shown = markup::shownChar(grapheme[0]);
        return m_metrics->graphemeWidth(m_font, QStringView(&shown, 1));
    }
    return m_metrics->graphemeWidth(m_font, grapheme);
}

float DrawTarget::graphemeHeight(QStringView grapheme) const {
    if (grapheme.size() == 1 && markup::isEscaped(grapheme[0])) {
        const QChar shown = markup::shownChar(grapheme[0]);
        return m_metrics->graphemeHeight(m_font, QStringView(&shown, 1));
    }
    return m_metrics->graphemeHeight(m_font, grapheme);
}

float DrawTarget::ascent() const {
    return m_metrics->ascent(m_font);
}

float DrawTarget::accentTop() const {
    return m_metrics->accentTop(m_font);
}

void DrawTarget::print(const QString& text) {
    const QString shown = markup::shownText(text);
    drawText(m_currentX, m_currentY, shown);
    // Moves by the widest line of the converted text; currentY stays, even after text of several
    // lines.
    m_currentX += m_metrics->textWidth(m_font, shown);
}

void DrawTarget::line(float x1, float y1, float x2, float y2, int32_t color) {
    drawLine(x1, y1, x2, y2, color);
    m_currentX = x2;
    m_currentY = y2;
}

void DrawTarget::fillBox(float x1, float y1, float x2, float y2, int32_t color) {
    drawFilledBox(x1, y1, x2, y2, color);
    m_currentX = x2;
    m_currentY = y2;
}
