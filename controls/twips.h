#pragma once

// The windows are designed in twips; on screen a pixel is 15 of them (96 dots per inch).
namespace twips {

constexpr int kPerPixel = 15;

// A length in twips as whole pixels, rounded to the nearest.
int toPixels(int length);

// Pixels measured on screen as twips.
constexpr int fromPixels(int pixels) {
    return pixels * kPerPixel;
}

} // namespace twips
