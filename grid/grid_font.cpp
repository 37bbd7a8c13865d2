#include "grid/grid_font.h"

#include <cmath>

namespace {
// Font sizes are kept to four decimals, as the font objects of embeddable controls store them, so a
// size read back from a property set compares equal to the one that was written.
double roundedSize(double points) {
    return std::nearbyint(points * 10000.0) / 10000.0;
}
} // namespace

QFont GridFont::toQFont() const {
    QFont font(Name);
    if (Size > 0) font.setPointSizeF(Size);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    return font;
}

GridFont GridFont::fromQFont(const QFont& font) {
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    return GridFont{font.family(), roundedSize(points), font.bold(), font.italic(), font.underline()};
}
