#pragma once

#include "grid/draw_primitives.h"

#include <cstdint>

class QPainter;

namespace grid {

// The looks of the caption band, the column headers and the totals band. Each routine paints one
// background into the rectangle; state 1 is normal, 2 hot (under the mouse), 3 pressed, and any other
// state paints nothing. `from` and `to` are the theme's light and dark colours (RGB).
constexpr int kHeaderNormal = 1;
constexpr int kHeaderHot = 2;
constexpr int kHeaderPressed = 3;

// The states of the platform's push-button frame, which the 3D and flat header styles use.
namespace dfcs {
constexpr int kButtonPush = 0x10;
constexpr int kPushed = 0x200;
constexpr int kHot = 0x1000;
constexpr int kFlat = 0x4000;
} // namespace dfcs

// A push button in the desktop's colours: raised, sunken when pushed, a plain outline when flat. The hot
// state looks like the normal one, as on the classic desktop.
void DrawFrameButton(QPainter& painter, const PixelRect& rect, int dfcsState);

// The XP header: the desktop's fixed colours, or (themeColors) the theme's two colours.
void DrawXPHeader(QPainter& painter, const PixelRect& rect, int state, bool captionBand, bool themeColors, int32_t from,
                  int32_t to);

// Vertical gradients in the theme's colours, or (systemColors) in shades of the button face.
void DrawGradientHeader(QPainter& painter, const PixelRect& rect, int state, bool captionBand, bool systemColors,
                        int32_t from, int32_t to);

// The office look. Hot and pressed buttons end one pixel further left, and the caller's rectangle with them.
void DrawOfficeButton(QPainter& painter, PixelRect& rect, int state, int32_t from, int32_t to);

// A sort triangle of `height` rows narrowing by one pixel at each side per row: pointing up for sort
// state 2 (ascending), down for any other state but 0, which draws nothing.
void DrawSortArrow(QPainter& painter, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sortState);

// The header background of a ThemeStyle (0 to 7) as the caption band and the column headers draw it; the
// visual style (2) is not available on this platform and takes its fall-back, the XP look. Any other
// style paints nothing.
void DrawHeaderBackground(QPainter& painter, int32_t themeStyle, PixelRect& rect, int state, bool captionBand,
                          int32_t from, int32_t to);

} // namespace grid
