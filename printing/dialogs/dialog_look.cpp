/*
 * Places dialog controls by twip measures, with px as the one conversion to pixels, and supplies
 * their font.
 */
#include "printing/dialogs/dialog_look.h"

#include "controls/twips.h"
#include "document/font_metrics_600.h"

#include <QWidget>
#include <cmath>

namespace dialog_look {

int px(int length) {
    return twips::toPixels(length);
}

void place(QWidget& control, int left, int top, int width, int height) {
    control.setGeometry(px(left), px(top), px(width), px(height));
}

void placeLeft(QWidget& control, int left) {
    // The other coordinate is passed back in pixels as it stands, so it takes no second rounding.
    control.move(px(left), control.y());
}

void placeTop(QWidget& control, int top) {
    control.move(control.x(), px(top));
}

QFont tahoma() {
    QFont font(FontMetrics600::familyFor(QStringLiteral("Tahoma")));
    font.setPointSizeF(8.25);
    return font;
}

} // namespace dialog_look
