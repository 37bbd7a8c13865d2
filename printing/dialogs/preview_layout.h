#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The preview window's rules without the window: how large the scaled page is drawn, which scroll bars it needs
// and where it stands, the bars' ranges, what a typed zoom and a typed page number give, how far a key moves the page,
// and where a toolbar control goes. Lengths are twips; a scroll bar counts hundredths of an inch (14.4 twips).
namespace preview_layout {

constexpr double kScrollUnit = 14.4;     // twips per scroll value
constexpr double kPageMargin = 240;      // around the page in its holder
constexpr int kSmallChange = 14;         // scroll values per arrow of a bar
constexpr int kWheelNotch = 120;         // scroll values per notch of the wheel, as a notch's own delta
constexpr float kWholePage = 0;          // zoom: the whole page in the height
constexpr float kPageWidth = -1;         // zoom: the page's width in the width
constexpr float kLargestTypedZoom = 200; // percent

// The scaled page in a viewport of `width` × `height` (the scroll area's inner size) for a full page of
// `pageWidth` × `pageHeight`. A bar is needed when the page is larger than the room left beside the other bar;
// each bar taken narrows the room and, for whole page and page width, the scale.
struct ZoomInput {
    double width = 0;
    double height = 0;
    double pageWidth = 0;
    double pageHeight = 0;
    float zoom = 100;
    double horizontalBarHeight = 0;
    double verticalBarWidth = 0;
};
struct ZoomLayout {
    bool horizontalBar = false;
    bool verticalBar = false;
    double viewWidth = 0; // the viewport less the bars taken
    double viewHeight = 0;
    double scaledWidth = 0; // the page as shown
    double scaledHeight = 0;
};
ZoomLayout layOutZoom(const ZoomInput& input);

// Where the scaled page stands along one direction, and how long its holder is there. A page that needs no bar in
// that direction is centred in the view, the holder spanning the view, so a wide window shows no empty band on one
// side only; a page that needs the bar stands at the margin of a holder as long as the page and both margins, which
// the bar scrolls through the view.
struct PagePlace {
    double offset = 0; // the page's start in its holder
    double holder = 0;
};
PagePlace placePage(double view, double scaled, bool bar);

// A bar's range for a holder of `holder` twips seen through `view` twips: from 0 to one more than the hidden part
// in scroll values, a page of the view's length. Rounded halves to even.
struct ScrollRange {
    int maximum = 0;
    int largeChange = 0;
};
ScrollRange scrollRange(double holder, double view);
// The holder's offset for a scroll value, in twips (negative: moved up or left).
double holderOffset(int value);

// A key's step: a third of the bar's maximum, rounded.
int keyStep(int maximum);
// `value` moved by `delta` and kept within 0 and `maximum`.
int movedWithin(int value, int delta, int maximum);

// The zoom typed in the list's box: the number at the start of the text, accepted when above 0 and at most 200.
std::optional<float> typedZoom(const QString& text);
// How a zoom is shown in the list's box: "150 %".
QString zoomText(float zoom);
// The page typed in the page box: a number, rounded, between 1 and `pageCount`.
std::optional<int16_t> typedPage(const QString& text, int16_t pageCount);

// One control placed on the toolbar at `x`: its left, its width (with a minimum above 0, the caption's width and
// 240, at least the minimum; otherwise the width it has) and the next control's x after `gap`.
struct ToolbarSlot {
    int left = 0;
    int width = 0;
    int nextX = 0;
};
ToolbarSlot Toolbar_Place(int x, int width, int captionWidth, int gap, int minimum);

} // namespace preview_layout
