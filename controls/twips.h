#pragma once

#include <QRect>

// The windows are designed in twips; on screen a pixel is 15 of them (96 dots per inch).
namespace twips {

constexpr int kPerPixel = 15;

// A place a design gives a control, in twips from its parent's top left corner.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A length in twips as whole pixels, rounded to the nearest.
int toPixels(int length);
// A place in twips as a rectangle of pixels, each of its lengths rounded alone.
QRect toPixels(const Rect& place);

// Pixels measured on screen as twips.
constexpr int fromPixels(int pixels) {
    return pixels * kPerPixel;
}

} // namespace twips
