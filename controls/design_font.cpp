/*
 * Builds a font from a family, a fractional point size and a weight; tahoma fixes the family.
 */
#include "controls/design_font.h"

QFont designFont(const QString& family, double points, QFont::Weight weight) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

QFont tahoma(double points, QFont::Weight weight) {
    return designFont(QStringLiteral("Tahoma"), points, weight);
}
