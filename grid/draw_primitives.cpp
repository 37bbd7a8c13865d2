/*
 * Colour arithmetic and the basic painting of lines, rectangles, gradients and text. Colours are
 * integers with red in the lowest byte, then green, then blue; channel takes them apart and
 * fromChannels puts them together. Shapes are painted as filled rectangles, so the code itself
 * decides which pixels are covered, with right, bottom and line ends exclusive. Text is laid out
 * by LayoutText both for measuring and for drawing, and RenderText hands over to MeasureText when
 * only the size is wanted.
 */
#include "grid/draw_primitives.h"

#include "grid/text_measure.h"
#include "platform/system_colors.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace grid {

namespace {

int channel(int32_t rgb, int shift) {
    return static_cast<int>((static_cast<uint32_t>(rgb) >> shift) & 0xFF);
}

int32_t fromChannels(int64_t red, int64_t green, int64_t blue) {
    return static_cast<int32_t>(red + green * 256 + blue * 65536);
}

} // namespace

// Alpha, from 0 to 255, is the weight of colorA: 255 gives colorA and 0 gives colorB. With
// channels 200 and 100 and alpha 51, the result is 80 + 40 = 120.
int32_t BlendColor(int32_t colorA, int32_t colorB, int32_t alpha) {
    auto mix = [alpha](int a, int b) {
        return static_cast<int64_t>(std::nearbyint((255.0 - alpha) * b / 255.0 + alpha * double(a) / 255.0));
    };
    return fromChannels(mix(channel(colorA, 0), channel(colorB, 0)), mix(channel(colorA, 8), channel(colorB, 8)),
                        mix(channel(colorA, 16), channel(colorB, 16)));
}

int32_t ColorAdjust(int32_t oleColor, int16_t delta) {
    const int32_t rgb = system_colors::TranslateOleColor(oleColor);
    // Clamping keeps a channel from spilling into its neighbour when they are joined: 250 + 10
    // stays at 255.
    auto adjust = [delta](int c) { return static_cast<int64_t>(std::clamp(c + delta, 0, 255)); };
    return fromChannels(adjust(channel(rgb, 0)), adjust(channel(rgb, 8)), adjust(channel(rgb, 16)));
}

// Takes the colour as it stands, without the system colour translation ColorAdjust makes. Adding
// 32 to 0x0000F0 gives 0x2020FF: red stops at 255, green and blue rise to 32.
int32_t AddToRGB(int32_t rgb, int32_t delta) {
    // Integer division and remainder truncate towards zero, so a negative colour splits as it always has.
    int64_t channels[3] = {rgb & 255, (rgb / 256) % 256, (rgb / 65536) % 256};
    for (int64_t& c : channels) {
        c += delta;
        if (delta > 0 && c > 255) c = 255;
        if (delta < 0 && c < 0) c = 0;
    }
    return fromChannels(channels[0], channels[1], channels[2]);
}

namespace {

// The band of `width` pixels a wide pen covers around a coordinate.
int bandStart(int32_t at, int32_t width) {
    // An even width puts the extra pixel before the coordinate: at 10, width 3 covers 9 to 11 and
    // width 2 covers 9 and 10.
    return at - width / 2;
}

// Bresenham's line with a square stamped at each step. The end point is not stamped, so a line of
// no length paints nothing. From (0,0) to (3,1) the steps are (0,0), (1,0) and (2,1).
void drawSlantedLine(QPainter& painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QColor& colour,
                     int32_t width) {
    const int64_t dx = std::abs(int64_t(x2) - x1), dy = -std::abs(int64_t(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int64_t error = dx + dy;
    int64_t x = x1, y = y1;
    while (x != x2 || y != y2) {
        painter.fillRect(QRect(bandStart(int32_t(x), width), bandStart(int32_t(y), width), width, width), colour);
        // Both tests below use this value, taken before error changes, so one pass can step in x
        // and y together and move diagonally.
        const int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace

void DrawLine(QPainter& painter, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rgb, int32_t width) {
    width = std::max(width, 1);
    const QColor colour = system_colors::toQColor(rgb);
    if (y1 == y2 && x1 != x2) {
        // The end pixel is left out in either direction, hence the + 1: from 2 to 5 covers 2, 3,
        // 4, and from 5 to 2 covers 3, 4, 5.
        const int32_t first = x1 < x2 ? x1 : x2 + 1;
        painter.fillRect(QRect(first, bandStart(y1, width), std::abs(x2 - x1), width), colour);
    } else if (x1 == x2 && y1 != y2) {
        const int32_t first = y1 < y2 ? y1 : y2 + 1;
        painter.fillRect(QRect(bandStart(x1, width), first, width, std::abs(y2 - y1)), colour);
    } else {
        drawSlantedLine(painter, x1, y1, x2, y2, colour, width);
    }
}

void DrawRect(QPainter& painter, const PixelRect& rect, int32_t rgb, bool fill) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    const QColor colour = system_colors::toQColor(rgb);
    if (fill) {
        painter.fillRect(rect.toQRect(), colour);
        return;
    }
    // The one-pixel border lies inside the rectangle, so outline and fill cover the same outer
    // bounds.
    painter.fillRect(QRect(rect.left, rect.top, rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left, rect.bottom - 1, rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left, rect.top, 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right - 1, rect.top, 1, rect.height()), colour);
}

void FillGradient(QPainter& painter, const PixelRect& rect, int32_t from, int32_t to, bool vertical) {
    int32_t start = vertical ? rect.top : rect.left;
    int32_t end = vertical ? rect.bottom : rect.right;
    if (start > end) {
        std::swap(start, end);
        // The colours swap along with the ends, so each colour stays at the edge the caller gave
        // it.
        std::swap(from, to);
    }
    const int32_t across0 = vertical ? std::min(rect.left, rect.right) : std::min(rect.top, rect.bottom);
    const int32_t across = vertical ? std::abs(rect.width()) : std::abs(rect.height());
    const int64_t steps = int64_t(end) - start;
    if (steps == 0 || across == 0) return;
    // Channels are interpolated as 16-bit values (channel × 256) and cut back to 8 bits, one row or
    // column at a time.
    auto at = [steps](int c1, int c2, int64_t i) {
        // The last step stops short of the end colour: a channel going from 0 to 255 over 4 steps
        // gives 0, 63, 127, 191.
        return static_cast<int>(((int64_t(c1) * 256 * (steps - i) + int64_t(c2) * 256 * i) / steps) >> 8);
    };
    for (int64_t i = 0; i < steps; ++i) {
        const QColor colour(at(channel(from, 0), channel(to, 0), i), at(channel(from, 8), channel(to, 8), i),
                            at(channel(from, 16), channel(to, 16), i));
        const int32_t pos = static_cast<int32_t>(start + i);
        painter.fillRect(vertical ? QRect(across0, pos, across, 1) : QRect(pos, across0, 1, across), colour);
    }
}

// Keeps left and top and moves right and bottom to fit the text. The incoming width is passed to
// the layout, so it must be set beforehand. An empty text has no width, but still takes one line's
// height when single-line.
void MeasureText(const TextMeasurer& measurer, const QString& text, PixelRect& rect, int flags) {
    if (text.isEmpty()) {
        rect.right = rect.left;
        rect.bottom = rect.top + ((flags & dt::kSingleLine) ? measurer.lineHeight() : 0);
        return;
    }
    const TextLayout layout = LayoutText(text, flags, rect.width(), measurer);
    rect.right = rect.left + layout.widest();
    rect.bottom = rect.top + layout.height();
}

void RenderText(QPainter& painter, const TextMeasurer& measurer, const QString& text, int32_t count, PixelRect& rect,
                int flags) {
    const QString shown = count < 0 ? text : text.left(count);
    // Handled before the check for an empty rectangle, because a rectangle to be measured may well
    // come in with no height.
    if (flags & dt::kCalcRect) {
        MeasureText(measurer, shown, rect, flags);
        return;
    }
    if (shown.isEmpty() || rect.width() <= 0 || rect.height() <= 0) return;

    const TextLayout layout = LayoutText(shown, flags, rect.width(), measurer);
    const bool singleLine = flags & dt::kSingleLine;
    int32_t y = rect.top;
    // Vertical alignment applies to single-line text only; other text starts at the top. A line
    // taller than the rectangle gets a negative offset when centred and is clipped at both edges.
    if (singleLine && (flags & dt::kVCenter))
        y = rect.top + (rect.height() - layout.lineHeight) / 2;
    else if (singleLine && (flags & dt::kBottom))
        y = rect.bottom - layout.lineHeight;

    painter.save();
    // An existing clip is narrowed rather than replaced, so text stays inside the area the caller
    // allowed; restore brings that clip back.
    painter.setClipRect(rect.toQRect(), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (qsizetype i = 0; i < layout.lines.size(); ++i, y += layout.lineHeight) {
        const int lineWidth = layout.widths.at(i);
        int32_t x = rect.left;
        if (flags & dt::kCenter)
            x = rect.left + (rect.width() - lineWidth) / 2;
        else if (flags & dt::kRight)
            x = rect.right - lineWidth;
        // drawText at a point takes the baseline, so the ascent is added to the line's top.
        painter.drawText(QPoint(x, y + measurer.ascent()), layout.lines.at(i));
    }
    painter.restore();
}

} // namespace grid
