/*
 * Divides in floating point because integer division would truncate: 23 twips give 2 pixels, not
 * 1.
 */
#include "controls/twips.h"

#include <cmath>

namespace twips {

int toPixels(int length) {
    return static_cast<int>(std::lround(static_cast<double>(length) / kPerPixel));
}

QRect toPixels(const Rect& place) {
    return {toPixels(place.left), toPixels(place.top), toPixels(place.width), toPixels(place.height)};
}

} // namespace twips
