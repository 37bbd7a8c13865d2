/*
 * Computes the preview's geometry and checks what is typed into its boxes, holding no state
 * between calls. layOutZoom settles the scale and the bars together, since each affects the other.
 * Its view and scaled sizes have the form placePage takes, whose holder length in turn suits
 * scrollRange, and holderOffset turns a scroll value back into twips.
 */
#include "printing/dialogs/preview_layout.h"

#include "document/decimal_text.h"
#include "printing/dialogs/print_options.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace preview_layout {
namespace {

int rounded(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Whole page looks at the height alone and page width at the width alone, so the other direction
// may still need a bar.
double scaleFor(const ZoomInput& input, double width, double height) {
    if (input.zoom == kWholePage) return (height - 2 * kPageMargin) / input.pageHeight;
    if (input.zoom == kPageWidth) return (width - 2 * kPageMargin) / input.pageWidth;
    return input.zoom / 100.0;
}

} // namespace

ZoomLayout layOutZoom(const ZoomInput& input) {
    ZoomLayout layout;
    layout.viewWidth = input.width;
    layout.viewHeight = input.height;
    // A bar once taken stays: the passes end when one takes no further bar.
    bool changed = true;
    // Each bar can be taken once, so there are at most three passes. The last one changes nothing,
    // which leaves the scaled sizes matching the final view.
    while (changed) {
        changed = false;
        const double factor = scaleFor(input, layout.viewWidth, layout.viewHeight);
        layout.scaledWidth = input.pageWidth * factor;
        layout.scaledHeight = input.pageHeight * factor;
        if (!layout.horizontalBar && layout.scaledWidth > layout.viewWidth) {
            layout.horizontalBar = true;
            layout.viewHeight -= input.horizontalBarHeight;
            changed = true;
        }
        // This test already sees the height less a horizontal bar just taken. At 100 percent, a
        // 1000 by 990 page in a 900 by 1000 view with bars of 20 takes the horizontal bar, leaving
        // 980, and so needs the vertical one too.
        if (!layout.verticalBar && layout.scaledHeight > layout.viewHeight) {
            layout.verticalBar = true;
            layout.viewWidth -= input.verticalBarWidth;
            changed = true;
        }
    }
    return layout;
}

PagePlace placePage(double view, double scaled, bool bar) {
    if (bar) return PagePlace{kPageMargin, scaled + 2 * kPageMargin};
    return PagePlace{(view - scaled) / 2, view};
}

ScrollRange scrollRange(double holder, double view) {
    // A holder of 2880 in a view of 1440 hides 100 scroll values, giving a maximum of 101 and a
    // large change of 100.
    return ScrollRange{rounded((holder - view) / kScrollUnit + 1), rounded(view / kScrollUnit)};
}

double holderOffset(int value) {
    return -value * kScrollUnit;
}

int keyStep(int maximum) {
    return rounded(maximum / 3.0);
}

int movedWithin(int value, int delta, int maximum) {
    // std::clamp needs a lower bound no greater than the upper one, so a negative maximum counts
    // as 0.
    return std::clamp(value + delta, 0, std::max(maximum, 0));
}

std::optional<float> typedZoom(const QString& text) {
    const double zoom = print_options::leadingNumber(text);
    // Text without a leading number reads as 0 and is refused here. Refusing 0 and below also
    // keeps typed text from producing kWholePage or kPageWidth.
    if (zoom <= 0 || zoom > kLargestTypedZoom) return std::nullopt;
    return static_cast<float>(zoom);
}

QString zoomText(float zoom) {
    return QLocale().toString(zoom) + QStringLiteral(" %");
}

std::optional<int16_t> typedPage(const QString& text, int16_t pageCount) {
    const std::optional<double> number = parseDecimal(text);
    if (!number) return std::nullopt;
    const double page = std::nearbyint(*number);
    // The limits apply after rounding and before the cast: 0.5 becomes 0 and is refused, and no
    // value beyond 16 bits reaches the cast.
    if (page < 1 || page > pageCount) return std::nullopt;
    return static_cast<int16_t>(page);
}

ToolbarSlot Toolbar_Place(int x, int width, int captionWidth, int gap, int minimum) {
    ToolbarSlot slot;
    slot.left = x;
    slot.width = minimum > 0 ? std::max(captionWidth + 240, minimum) : width;
    slot.nextX = x + slot.width + gap;
    return slot;
}

} // namespace preview_layout
