/*
 * Turns page twips into painter calls and remembers which scale, font and pen the painter holds,
 * so that each is set only when it changes. Every drawing method first chooses its space, text in
 * layout pixels and the rest in device pixels. What is remembered holds only as long as nothing
 * else changes the painter's transform, font or pen between calls.
 */
#include "printing/engine/page_painter.h"

#include "document/font_metrics_600.h"
#include "document/picture.h"
#include "platform/system_colors.h"

PagePainter::PagePainter(QPainter& painter, double twipsPerPixel)
    : m_painter(painter), m_twipsPerPixel(twipsPerPixel), m_textScale(kTwipsPerLayoutPixel / twipsPerPixel) {
    m_linePen.setCapStyle(Qt::SquareCap);
}

// A colour the table cannot translate is drawn black rather than not at all.
QColor PagePainter::colorOf(int32_t packed) {
    const int32_t rgb = system_colors::TranslateOleColor(packed);
    if (rgb < 0) return QColor(Qt::black);
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QPointF PagePainter::at(float x, float y) const {
    return QPointF(x / m_twipsPerPixel, y / m_twipsPerPixel);
}

void PagePainter::useTextSpace() {
    if (m_inTextSpace) return;
    // This replaces the painter's whole transform rather than adding to it. At scale 1 both spaces
    // are the same and the transform is left alone.
    if (m_textScale != 1) m_painter.setWorldTransform(QTransform::fromScale(m_textScale, m_textScale));
    m_inTextSpace = true;
}

void PagePainter::useDeviceSpace() {
    if (!m_inTextSpace) return;
    if (m_textScale != 1) m_painter.setWorldTransform(QTransform());
    m_inTextSpace = false;
}

void PagePainter::useTextPen(int32_t color) {
    if (m_penUse == PenUse::Text && m_penColor == color) return;
    m_painter.setPen(colorOf(color));
    m_penUse = PenUse::Text;
    m_penColor = color;
}

void PagePainter::useLinePen(int32_t color, int32_t widthPixels) {
    // The kind of pen is compared too, because a text pen of the same colour lacks the line's
    // width and caps.
    if (m_penUse == PenUse::Line && m_penColor == color && m_linePen.widthF() == widthPixels) return;
    m_linePen.setColor(colorOf(color));
    m_linePen.setWidthF(widthPixels);
    m_painter.setPen(m_linePen);
    m_penUse = PenUse::Line;
    m_penColor = color;
}

// The text is drawn in layout pixels, scaled to the device's: every glyph takes the advance it was measured with,
// so a right-aligned or centred run ends where the layout placed it, at any resolution.
void PagePainter::text(float x, float y, const QString& text, const FontSpec& font, float ascent, int32_t color) {
    useTextSpace();
    if (m_font != font) {
        m_painter.setFont(FontMetrics600::layoutFont(font));
        m_font = font;
    }
    useTextPen(color);
    m_painter.drawText(QPointF(x / kTwipsPerLayoutPixel, (y + ascent) / kTwipsPerLayoutPixel), text);
}

void PagePainter::line(float x1, float y1, float x2, float y2, int32_t color, int32_t widthPixels) {
    useDeviceSpace();
    useLinePen(color, widthPixels);
    m_painter.drawLine(at(x1, y1), at(x2, y2));
}

void PagePainter::box(float x1, float y1, float x2, float y2, int32_t color) {
    useDeviceSpace();
    // The corners may come in any order; normalized() turns a negative width or height round.
    m_painter.fillRect(QRectF(at(x1, y1), at(x2, y2)).normalized(), colorOf(color));
}

void PagePainter::picture(const Picture& picture, float x, float y, float width, float height) {
    if (!picture.hasContent()) return;
    useDeviceSpace();
    m_painter.drawImage(QRectF(at(x, y), at(x + width, y + height)), picture.image());
}
