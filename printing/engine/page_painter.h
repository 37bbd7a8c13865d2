#pragma once

#include "document/draw_target.h"

#include <QPainter>
#include <cstdint>
#include <optional>

class Picture;

// Draws a page's text, lines, boxes and pictures given in twips onto a painter whose device has pixels of
// `twipsPerPixel` twips and the matching resolution (1440 / twipsPerPixel dots per inch), so fonts given in
// points come out at their size. The printer's sheet (a PDF at 600 dpi, 2.4 twips a pixel) and the preview
// picture (15 twips a pixel) both draw through it. Colours are packed 0x00BBGGRR; system colours are translated
// through the program's fixed table.
class PagePainter {
public:
    PagePainter(QPainter& painter, double twipsPerPixel);

    // `text` in `font` with its top at `y` (the baseline `ascent` twips lower), in one text output, each glyph
    // advancing by its width at the layout resolution whatever the device's.
    void text(float x, float y, const QString& text, const FontSpec& font, float ascent, int32_t color);
    // A line `widthPixels` device pixels wide; its ends are squared, so the sides of a box meet at the corners.
    void line(float x1, float y1, float x2, float y2, int32_t color, int32_t widthPixels);
    // A box filled between two corners, without an outline.
    void box(float x1, float y1, float x2, float y2, int32_t color);
    void picture(const Picture& picture, float x, float y, float width, float height);

    static QColor colorOf(int32_t packed);

private:
    QPointF at(float x, float y) const;
    // The painter draws texts in layout pixels and everything else in device pixels; a page's texts come in runs
    // between its rules, so the scale is set when the run changes rather than saved and restored for every text.
    void useTextSpace();
    void useDeviceSpace();
    void useTextPen(int32_t color);
    void useLinePen(int32_t color, int32_t widthPixels);

    QPainter& m_painter;
    double m_twipsPerPixel;
    double m_textScale;
    bool m_inTextSpace = false;
    // The font last set: a table's cells come in one font, and making the layout font again for each costs more
    // than drawing most of them.
    std::optional<FontSpec> m_font;
    // The pen on the painter, a text's or a line's, so a run of one colour sets it once; a table's rules come one
    // after another in one colour and width, and a pen made for each costs a fair part of drawing it.
    enum class PenUse { None, Text, Line };
    PenUse m_penUse = PenUse::None;
    int32_t m_penColor = 0;
    QPen m_linePen;
};
