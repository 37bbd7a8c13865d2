#include "platform/system_colors.h"

#include <array>

namespace system_colors {

namespace {

constexpr int32_t rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// The desktop colours of the blue XP look, which the header and theme colours of the grid were chosen
// to match. Index 25 has no colour of its own on the platform and reads as black there too.
constexpr std::array<int32_t, 31> kSystemColors = {
    rgb(212, 208, 200), // 0 scroll bar
    rgb(0, 78, 152),    // 1 desktop
    rgb(0, 84, 227),    // 2 active caption
    rgb(122, 150, 223), // 3 inactive caption
    rgb(255, 255, 255), // 4 menu
    rgb(255, 255, 255), // 5 window
    rgb(0, 0, 0),       // 6 window frame
    rgb(0, 0, 0),       // 7 menu text
    rgb(0, 0, 0),       // 8 window text
    rgb(255, 255, 255), // 9 caption text
    rgb(212, 208, 200), // 10 active border
    rgb(212, 208, 200), // 11 inactive border
    rgb(128, 128, 128), // 12 application workspace
    rgb(49, 106, 197),  // 13 highlight
    rgb(255, 255, 255), // 14 highlight text
    rgb(236, 233, 216), // 15 button face
    rgb(172, 168, 153), // 16 button shadow
    rgb(172, 168, 153), // 17 grey text
    rgb(0, 0, 0),       // 18 button text
    rgb(216, 228, 248), // 19 inactive caption text
    rgb(255, 255, 255), // 20 button highlight
    rgb(113, 111, 100), // 21 3D dark shadow
    rgb(241, 239, 226), // 22 3D light
    rgb(0, 0, 0),       // 23 tooltip text
    rgb(255, 255, 225), // 24 tooltip background
    rgb(0, 0, 0),       // 25 (none)
    rgb(0, 0, 128),     // 26 hot-tracked item
    rgb(61, 149, 255),  // 27 active caption gradient
    rgb(157, 185, 235), // 28 inactive caption gradient
    rgb(49, 106, 197),  // 29 menu highlight
    rgb(236, 233, 216), // 30 menu bar
};

} // namespace

int32_t TranslateOleColor(int32_t oleColor) {
    const uint32_t value = static_cast<uint32_t>(oleColor);
    const uint32_t kind = value >> 24;
    if (kind == 0x00) return oleColor;
    if (kind != 0x80) return -1;
    const uint32_t index = value & 0x00FFFFFFu;
    if (index >= kSystemColors.size()) return -1;
    return kSystemColors[index];
}

QColor toQColor(int32_t rgb) {
    const auto channel = [rgb](int shift) { return (rgb >> shift) & 0xFF; };
    return QColor(channel(0), channel(8), channel(16));
}

} // namespace system_colors
