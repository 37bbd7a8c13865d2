#include "document/draw_target.h"

#include "document/font_metrics_600.h"
#include "document/paper_printer.h"
#include "platform/vb_error.h"

namespace {

constexpr int32_t kInvalidPropertyValue = 380;

PrinterDevice* g_installedPrinter = nullptr;

PrinterDevice& standInPrinter() {
    static PaperPrinter paper(std::make_shared<FontMetrics600>());
    return paper;
}

} // namespace

void raiseInvalidPropertyValue() {
    throw VbError(kInvalidPropertyValue, QStringLiteral("Invalid property value"));
}

DrawTarget::DrawTarget(std::shared_ptr<const TextMetrics> metrics) : m_metrics(std::move(metrics)) {
    m_font.size = m_metrics->sizeTaken(m_font);
}

void DrawTarget::setFont(const FontSpec& font) {
    m_font = font;
    m_font.size = m_metrics->sizeTaken(font);
}

void DrawTarget::setFontName(const QString& name) {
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
    if (pixels < 1) raiseInvalidPropertyValue();
    m_drawWidth = pixels;
}

float DrawTarget::textWidth(const QString& text) const {
    return m_metrics->textWidth(m_font, text);
}

float DrawTarget::textHeight(const QString& text) const {
    return m_metrics->textHeight(m_font, text);
}

float DrawTarget::ascent() const {
    return m_metrics->ascent(m_font);
}

void DrawTarget::print(const QString& text) {
    drawText(m_currentX, m_currentY, text);
    m_currentX += textWidth(text);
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

PrinterDevice& printer() {
    return g_installedPrinter ? *g_installedPrinter : standInPrinter();
}

void setPrinter(PrinterDevice* device) {
    g_installedPrinter = device;
}
