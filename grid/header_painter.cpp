/*
 * Paints header backgrounds in several visual styles, and the sort arrow that goes on top.
 * DrawHeaderBackground picks the style by number and hands the rectangle, state and theme colours
 * to one of the frame, XP, Office or gradient painters. The XP painter first turns the state into
 * a record of colours and then draws that record, while the others draw directly. Fills come
 * before edge lines, which would otherwise be covered. A state outside normal, hot and pressed
 * paints nothing when it comes through the dispatcher.
 */
#include "grid/header_painter.h"

#include "platform/system_colors.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <optional>

namespace grid {

namespace {

int32_t sys(int index) {
    return system_colors::TranslateOleColor(system_colors::SystemColor(index));
}

void line(QPainter& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t rgb) {
    DrawLine(p, x1, y1, x2, y2, rgb, 1);
}

void gradient(QPainter& p, int32_t l, int32_t t, int32_t r, int32_t b, int32_t from, int32_t to) {
    FillGradient(p, PixelRect{l, t, r, b}, from, to, true);
}

int32_t roundedShare(int32_t bottom, double share) {
    // The share is taken of the bottom coordinate: 0.12 of a bottom at 50 gives 6, wherever the
    // top lies.
    return static_cast<int32_t>(std::nearbyint(bottom * share));
}

// Two one-pixel outlines: the outer one's top and left in `outerLight`, its bottom and right in
// `outerDark`, then the same inside it.
void bevel(QPainter& p, const PixelRect& r, int32_t outerLight, int32_t outerDark, int32_t innerLight,
           int32_t innerDark) {
    // Right and bottom are exclusive, hence the minus one. The dark lines come last and win where
    // they meet the light ones.
    auto outline = [&p](const PixelRect& o, int32_t light, int32_t dark) {
        line(p, o.left, o.top, o.right - 1, o.top, light);
        line(p, o.left, o.top, o.left, o.bottom - 1, light);
        line(p, o.left, o.bottom - 1, o.right, o.bottom - 1, dark);
        line(p, o.right - 1, o.top, o.right - 1, o.bottom - 1, dark);
    };
    outline(r, outerLight, outerDark);
    outline(PixelRect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, innerLight, innerDark);
}

} // namespace

void DrawFrameButton(QPainter& painter, const PixelRect& rect, int dfcsState) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    DrawRect(painter, rect, sys(system_colors::kButtonFace), true);
    // Pushed is tested before flat, so it wins when both bits are set. The hot bit is not looked
    // at: a hot button that is neither pushed nor flat gets the raised bevel.
    if (dfcsState & dfcs::kPushed) {
        bevel(painter, rect, sys(system_colors::kButtonShadow), sys(system_colors::kButtonHighlight),
              sys(system_colors::k3DDarkShadow), sys(system_colors::k3DLight));
    } else if (dfcsState & dfcs::kFlat) {
        DrawRect(painter, rect, sys(system_colors::kButtonShadow), false);
    } else {
        bevel(painter, rect, sys(system_colors::kButtonHighlight), sys(system_colors::k3DDarkShadow),
              sys(system_colors::k3DLight), sys(system_colors::kButtonShadow));
    }
}

namespace {

// One state of the XP header: a fill, three lines along the bottom (narrowing towards the bottom edge in
// the hot and pressed states), and a shadow edge at the right and a light one at the left. The caption band
// draws only two lines along its bottom instead, in the normal state.
struct XPLook {
    int32_t fill = 0;
    std::array<int32_t, 3> bottomLines{}; // at b - 1, b - 2, b - 3
    bool narrowing = true;
    std::optional<int32_t> rightEdge{};
    std::optional<int32_t> leftEdge{};
    // The two caption colours are filled in for the normal state alone, the one state in which
    // DrawXPHeader passes the caption flag on.
    int32_t captionShadow = 0;
    int32_t captionLight = 0;
};

std::optional<XPLook> fixedXPLook(int state) {
    switch (state) {
    case kHeaderNormal:
        return XPLook{.fill = sys(system_colors::kButtonFace),
                      .bottomLines = {0xB2C2C5, 0xBECFD2, 0xC8D8DC},
                      .narrowing = false,
                      .rightEdge = 0x99A8AC,
                      .leftEdge = 0xFFFFFF,
                      .captionShadow = 0x99A8AC,
                      .captionLight = 0xFFFFFF};
    case kHeaderHot:
        return XPLook{
            .fill = 0xF3F8FA, .bottomLines = {0x19B1F9, 0x47C2FC, 0xA9F8}, .rightEdge = 0x99A8AC, .leftEdge = 0xFFFFFF};
    case kHeaderPressed:
        return XPLook{.fill = sys(system_colors::k3DLight),
                      .bottomLines = {0x7DD2FA, 0xB1E4FC, 0x63C8F7},
                      .rightEdge = 0x717C80,
                      .leftEdge = 0xCCCCCC};
    default:
        return std::nullopt;
    }
}

std::optional<XPLook> themedXPLook(int state, int32_t from, int32_t to) {
    // The edge colours lean towards the theme but are mixed with fixed greys. The normal and hot
    // looks share them.
    const int32_t shadow = BlendColor(to, 0x99A8AC, 128);
    const int32_t light = BlendColor(from, 0xE0E0E0, 128);
    switch (state) {
    case kHeaderNormal:
        return XPLook{.fill = BlendColor(from, to, 128),
                      .bottomLines = {from, from, from},
                      .narrowing = false,
                      .rightEdge = shadow,
                      .leftEdge = light,
                      .captionShadow = shadow,
                      .captionLight = light};
    case kHeaderHot:
        return XPLook{.fill = BlendColor(from, 0xF3F8FA, 128),
                      .bottomLines = {to, to, to},
                      .rightEdge = shadow,
                      .leftEdge = light};
    case kHeaderPressed:
        // The pressed look has no side edges, and its bottom lines are the fixed colours of the
        // unthemed hot look rather than theme colours.
        return XPLook{.fill = to, .bottomLines = {0x19B1F9, 0x47C2FC, 0xA9F8}};
    default:
        return std::nullopt;
    }
}

void drawXPLook(QPainter& p, const PixelRect& rc, const XPLook& look, bool captionBand) {
    const int32_t l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    DrawRect(p, rc, look.fill, true);
    if (captionBand) {
        line(p, l, b - 2, r, b - 2, look.captionShadow);
        line(p, l, b - 1, r, b - 1, look.captionLight);
        return;
    }
    for (int32_t i = 0; i < 3; ++i) {
        // With narrowing, a header from 0 to 100 gets its lowest line from 2 to 98, the one above
        // from 1 to 99 and the third from 0 to 100.
        const int32_t inset = look.narrowing ? 2 - i : 0;
        line(p, l + inset, b - 1 - i, r - inset, b - 1 - i, look.bottomLines[i]);
    }
    // The edge sits at r - 2 because column headers overlap by a pixel: the next header paints
    // over r - 1. Both side edges stop at b - 4, above the three bottom lines.
    if (look.rightEdge) line(p, r - 2, t + 2, r - 2, b - 4, *look.rightEdge);
    if (look.leftEdge) line(p, l, t + 2, l, b - 4, *look.leftEdge);
}

} // namespace

void DrawXPHeader(QPainter& painter, const PixelRect& rect, int state, bool captionBand, bool themeColors, int32_t from,
                  int32_t to) {
    const std::optional<XPLook> look = themeColors ? themedXPLook(state, from, to) : fixedXPLook(state);
    if (look) drawXPLook(painter, rect, *look, captionBand && state == kHeaderNormal);
}

void DrawGradientHeader(QPainter& painter, const PixelRect& rect, int state, bool captionBand, bool systemColors,
                        int32_t from, int32_t to) {
    if (state < kHeaderNormal || state > kHeaderPressed) return;
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // `d` and `e` are the base colours of the upper and lower bands. With system colours only the
    // normal state follows the button face; hot and pressed use fixed colours.
    int32_t d, e;
    if (systemColors) {
        const int32_t face = sys(system_colors::kButtonFace);
        d = state == kHeaderNormal ? AddToRGB(face, -20) : 0xFBEFCC;
        e = state == kHeaderNormal ? AddToRGB(face, -25) : 0xE6C97C;
    } else {
        d = state == kHeaderNormal ? to : from;
        e = AddToRGB(d, -5);
    }
    // The bands are sized from the bottom coordinate rather than the height, so far down the surface they
    // reach outside the rectangle; keep them inside it.
    painter.save();
    // A clip set by the caller is narrowed rather than replaced, so painting stays within both.
    // The restore at the end brings the caller's clip back.
    painter.setClipRect(rect.toQRect(), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (state == kHeaderNormal && captionBand) {
        gradient(painter, l, t, r, b, AddToRGB(d, 40), d);
        line(painter, l + 2, b - 1, r - 2, b - 1, d);
    } else if (state == kHeaderNormal) {
        // Three bands: from 0 to 50, f is 6 and they run 0 to 6, 6 to 44 and 44 to 50. Each starts
        // in the colour the previous one ended in, so no seam shows.
        const int32_t f = roundedShare(b, 0.12);
        gradient(painter, l, t, r, t + f, AddToRGB(d, 30), d);
        gradient(painter, l, t + f, r, b - f, d, AddToRGB(e, 30));
        gradient(painter, l, b - f, r, b, AddToRGB(e, 30), e);
        if (systemColors) line(painter, l + 2, b - 1, r - 2, b - 1, 0xBFBFBF);
        line(painter, r - 2, t + 2, r - 2, b - 4, e);
        line(painter, l, t + 3, l, b - 3, 0xFFFFFF);
    } else if (state == kHeaderHot) {
        const int32_t f = roundedShare(b, 0.28);
        // The two gradients overlap and the second covers the first: from 0 to 50, f is 14, the
        // upper runs 0 to 36 and the lower 14 to 50, so only the top 14 pixels of the upper stay
        // visible. Swapping them would change the look.
        gradient(painter, l, t, r - 1, b - f, AddToRGB(d, 15), AddToRGB(d, 5));
        gradient(painter, l, t + f, r - 1, b, d, AddToRGB(e, 30));
        DrawRect(painter, PixelRect{l, t, r - 1, b}, to, false);
    } else {
        const int32_t f = roundedShare(b, 0.28);
        gradient(painter, l, t, r - 1, b - f, d, AddToRGB(d, -10));
        // Covers the upper gradient from t + f on and leaves the last five pixels to a third one,
        // which starts in the colour this one ends in.
        gradient(painter, l, t + f, r - 1, b - 5, d, AddToRGB(e, 10));
        gradient(painter, l, b - 5, r - 1, b, AddToRGB(e, 10), e);
        DrawRect(painter, PixelRect{l, t, r - 1, b}, to, false);
    }
    painter.restore();
}

void DrawOfficeButton(QPainter& painter, PixelRect& rect, int state, int32_t from, int32_t to) {
    if (state < kHeaderNormal || state > kHeaderPressed) return;
    // `rect` belongs to the caller, who gets it back one pixel narrower after a hot or pressed
    // button. The lines below use the shortened edge.
    if (state != kHeaderNormal) rect.right -= 1;
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    if (state == kHeaderNormal) {
        gradient(painter, l, t, r, b, from, to);
        line(painter, l, t, r, t, from);
        line(painter, l, b - 1, r, b - 1, from);
        line(painter, r - 2, t + 2, r - 2, b - 4, to);
    } else {
        const bool hot = state == kHeaderHot;
        // Hot and pressed ignore the theme colours and use fixed ones.
        gradient(painter, l, t, r, b, hot ? 0xDCFFFF : 0x087FE8, hot ? 0x5BC0F7 : 0x7CDAF7);
        line(painter, l, t, r - 1, t, 0x9C613B);
        line(painter, l, b - 1, r - 1, b - 1, 0x9C613B);
    }
    line(painter, l, t + 3, l, b - 3, 0xFFFFFF);
}

void DrawSortArrow(QPainter& painter, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sortState) {
    if (sortState == 0) return;
    const int32_t shadow = sys(system_colors::k3DDarkShadow);
    for (int32_t i = 0; i < height; ++i) {
        // Each line is a pixel shorter at both ends than the one before. State 2 stacks them from
        // the bottom up, so the arrow points up; other non-zero states point down. With width 9
        // and height 5 the lines span 0 to 9, 1 to 8, 2 to 7, 3 to 6 and 4 to 5.
        const int32_t row = sortState == 2 ? y + height - 1 - i : y + i;
        line(painter, x + i, row, x + width - i, row, shadow);
    }
}

void DrawHeaderBackground(QPainter& painter, int32_t themeStyle, PixelRect& rect, int state, bool captionBand,
                          int32_t from, int32_t to) {
    // Indexed by state, 1 to 3; entry 0 is a filler. The range check in the frame styles must stay
    // ahead of the lookup.
    static constexpr int kFrameStates[] = {0, dfcs::kButtonPush, dfcs::kHot | dfcs::kButtonPush,
                                           dfcs::kPushed | dfcs::kButtonPush};
    switch (themeStyle) {
    case 0:
    case 1:
        if (state < kHeaderNormal || state > kHeaderPressed) return;
        // Style 1 is flat only while normal: it rises when hot and sinks when pressed, as style 0
        // does.
        DrawFrameButton(painter, rect,
                        themeStyle == 1 && state == kHeaderNormal ? dfcs::kFlat | dfcs::kButtonPush
                                                                  : kFrameStates[state]);
        return;
    case 2:
        // Style 2 paints the caption like an ordinary header, since the caption flag is not passed
        // on, and leaves the theme colours unused.
        DrawXPHeader(painter, rect, state, false, false, from, to);
        return;
    case 3:
        DrawOfficeButton(painter, rect, state, from, to);
        return;
    case 4:
    case 5:
        DrawXPHeader(painter, rect, state, captionBand, themeStyle == 5, from, to);
        return;
    case 6:
    case 7:
        // The odd styles differ in sense: 5 switches theme colours on, whereas 7 switches to
        // system colours, though hot and pressed frames still use `to`.
        DrawGradientHeader(painter, rect, state, captionBand, themeStyle == 7, from, to);
        return;
    default:
        return;
    }
}

} // namespace grid
