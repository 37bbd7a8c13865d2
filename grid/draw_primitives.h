#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>

class QPainter;

namespace grid {

class TextMeasurer;

// The most pixels a row or column is painted across. A row or column given more reaches far past any surface
// anyway; keeping it to this leaves room, within a Long, for the surface offsets and margins added to it.
constexpr int32_t kLongestPaintedExtent = 1 << 30;
constexpr int32_t PaintedExtent(int32_t pixels) {
    return pixels < kLongestPaintedExtent ? pixels : kLongestPaintedExtent;
}

// A rectangle of the drawing surface in pixels; right and bottom are exclusive, as the grid computes them.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A laid over B with opacity alpha/255, each channel rounded half to even.
int32_t BlendColor(int32_t colorA, int32_t colorB, int32_t alpha);

// The translated OLE colour with delta added to each channel, each kept within 0..255.
int32_t ColorAdjust(int32_t oleColor, int16_t delta);

// The colour with delta added to each channel: a positive delta stops a channel at 255, a negative one at 0.
int32_t AddToRGB(int32_t rgb, int32_t delta);

// The primitives draw with the painter's clipping and leave its pen, brush and font as they were.

// A solid line from (x1, y1) towards (x2, y2), the end point itself left out. A wide line is centred on
// the points, the extra pixel of an even width going up or left.
void DrawLine(QPainter& painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rgb, int32_t width);

// fill: the whole rectangle; otherwise a frame one pixel wide just inside it.
void DrawRect(QPainter& painter, const PixelRect& rect, int32_t rgb, bool fill);

// A linear gradient from the colour at the rectangle's top-left corner to the one at its bottom-right
// corner: top to bottom when vertical, else left to right. The last row (column) gets nearly colour `to`.
// Corners given the wrong way round are put in order, their colours with them.
void FillGradient(QPainter& painter, const PixelRect& rect, int32_t from, int32_t to, bool vertical);

// Draws `count` characters of the text (-1 all of it) in the rectangle with the DrawText flags of
// text_measure.h, in the painter's font and pen colour, clipped to the rectangle, leaving the pixels
// between glyphs alone. "&" is always drawn as itself. With dt::kCalcRect nothing is drawn: the rectangle's
// right and bottom edges move to fit the text. The measurer must measure the painter's font.
void RenderText(QPainter& painter, const TextMeasurer& measurer, const QString& text, int32_t count, PixelRect& rect,
                int flags);

// The measuring half of RenderText: moves the rectangle's right edge to the widest line and its bottom edge
// below the last line (an empty text takes no lines, one empty line when single-line).
void MeasureText(const TextMeasurer& measurer, const QString& text, PixelRect& rect, int flags);

} // namespace grid
