#pragma once

#include <QColor>
#include <cstdint>

namespace system_colors {

// System colours are OLE colours 0x80000000 + index (the Windows COLOR_* numbers 0 to 30). They resolve
// through one fixed table, never through the desktop's palette, so that every machine and every test
// sees the same pixels.
constexpr int32_t kSystemColorFlag = static_cast<int32_t>(0x80000000u);

constexpr int32_t SystemColor(int index) {
    return kSystemColorFlag + index;
}

// Indexes the grid draws with.
constexpr int kWindow = 5;
constexpr int kWindowText = 8;
constexpr int kHighlight = 13;
constexpr int kHighlightText = 14;
constexpr int kButtonFace = 15;
constexpr int kButtonShadow = 16;
constexpr int kButtonText = 18;
constexpr int kButtonHighlight = 20;
constexpr int k3DDarkShadow = 21;
constexpr int k3DLight = 22;
constexpr int kInfoBackground = 24;

// The RGB value (0x00BBGGRR) of an OLE colour: a plain RGB colour is returned as it is, a system colour
// is looked up; anything else (another high byte, an unknown system index) cannot be translated and
// gives -1, as the platform's translation reports it.
int32_t TranslateOleColor(int32_t oleColor);

// The colour of an RGB value 0x00BBGGRR; OLE colours go through TranslateOleColor first. -1, what a failed
// translation gives, draws as white.
QColor toQColor(int32_t rgb);

} // namespace system_colors
