#include "controls/twips.h"

#include <cmath>

namespace twips {

int toPixels(int length) {
    return static_cast<int>(std::lround(static_cast<double>(length) / kPerPixel));
}

} // namespace twips
