/*
 * Saves and restores a target's font state and draws the boxes and pictures of a page. PrintImage
 * first works out the positions from the page values and the image's own measures, then draws the
 * box through Border_Print and the picture after it. Drawing actions run as separately numbered
 * steps, so that a failure is reported by its place.
 */
#include "printing/engine/draw_services.h"

#include "document/draw_target.h"
#include "document/page_values.h"
#include "document/qcImage.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "printing/engine/engine_steps.h"

namespace {

constexpr int32_t kPrinterError = 482;

float pixelHeightOf(const DrawTarget& target) {
    return target.isPrinter() ? target.twipsPerPixelY() : kScreenTwipsPerPixel;
}

} // namespace

// The flag sets the direction: true overwrites `state` from the target, false applies `state` to
// the target, one attribute per step.
void Font_Default(DrawTarget& target, FontState& state, bool save) {
    if (save) {
        const FontSpec& font = target.font();
        state = FontState{font.name, font.size, target.foreColor(), font.bold, font.italic, font.underline};
        return;
    }
    runStep("Font_Default", 1, [&] { target.setFontName(state.Name); });
    runStep("Font_Default", 2, [&] { target.setFontSize(static_cast<float>(state.Size)); });
    runStep("Font_Default", 3, [&] { target.setForeColor(state.ForeColor); });
    runStep("Font_Default", 4, [&] { target.setFontBold(state.Bold); });
    runStep("Font_Default", 5, [&] { target.setFontItalic(state.Italic); });
    runStep("Font_Default", 6, [&] { target.setFontUnderline(state.Underline); });
}

// The box's steps report "Linha " without the colon, as this routine always has.
void Border_Print(DrawTarget& target, const BorderBox& box) {
    // Position and pen width are read before anything is drawn, because the steps below change the
    // pen and the end of the routine works from these values.
    const float pixel = pixelHeightOf(target);
    const float x = target.currentX();
    const float y = target.currentY();
    const int32_t penWidth = target.drawWidth();
    // A VbError ends only its own step: after the message the next ones still run, so the pen
    // width is put back even when a side fails.
    auto step = [](int number, auto action) {
        try {
            action();
        } catch (const VbError& error) {
            msgBox(plainErrorText(error.number(), error.description(), printerProcedure("Border_Print")) +
                   QStringLiteral("\nLinha %1").arg(number));
        }
    };
    // -1 means no shading. The fill comes before the sides, so the lines lie over it.
    if (box.Shading != -1)
        step(3, [&] {
            target.setDrawWidth(1);
            target.fillBox(box.Left, box.Top + pixel, box.Left + box.Width, box.Top + box.Height, box.Shading);
        });
    if (box.LineWidth >= 1) {
        step(4, [&] { target.setDrawWidth(box.LineWidth); });
        const float right = box.Left + box.Width;
        const float bottom = box.Top + box.Height;
        // Style is a sum of bits, one per side: 5 (1 + 4) draws the top and the left.
        if (box.Style & 1) step(5, [&] { target.line(box.Left, box.Top, right, box.Top, box.Color); });
        if (box.Style & 2) step(6, [&] { target.line(box.Left, bottom, right, bottom, box.Color); });
        if (box.Style & 4) step(7, [&] { target.line(box.Left, box.Top, box.Left, bottom, box.Color); });
        if (box.Style & 8) step(8, [&] { target.line(right, box.Top, right, bottom, box.Color); });
    }
    step(9, [&] { target.setDrawWidth(penWidth); });
    target.setCurrentX(x);
    // Y ends lower by the line width, whichever sides were drawn: a width of 2 at 15 twips per
    // pixel adds 30. A caller that needs the old Y must restore it, as BlockLayout::drawBox does.
    target.setCurrentY(y + static_cast<float>(box.LineWidth) * pixel);
}

namespace {

// Where PrintImage puts the picture and its box.
struct ImagePlace {
    float x = 0;
    float width = 0;
    float height = 0;
    BorderBox box;
};

ImagePlace placeImage(const qcImage& image, float top) {
    const PageValues& page = pageValues();
    ImagePlace place;
    place.width = image.PictureWidthTwip();
    place.height = image.PictureHeightTwip();
    // Filled by position, so the order must follow BorderBox's fields; the 0 is replaced per
    // alignment below.
    place.box = BorderBox{top,
                          0,
                          image.TotalWidthTwip(),
                          image.RowHeight(),
                          image.BorderLine(),
                          image.BorderColor(),
                          image.BorderShading(),
                          image.BorderStyle()};
    switch (image.Alignment()) {
    case 0:
    case 3:
        place.x = page.MarginLeftTwip + image.LeftTwip() + image.InsetLeft();
        place.box.Left = page.MarginLeftTwip + image.LeftTwip();
        break;
    case 1:
        // Centred in what the left offset leaves: with 9000 available, an offset of 1000 and a
        // picture of 2000, x is 1000 + 3000 past the margin.
        place.x = page.MarginLeftTwip + image.LeftTwip() + (page.AvailWidthTwip - image.LeftTwip() - place.width) / 2;
        place.box.Left = place.x - image.InsetLeft();
        break;
    case 2:
        place.x = page.PageWidthTwip - page.MarginRightTwip - place.width - image.InsetLeft();
        place.box.Left = page.PageWidthTwip - page.MarginRightTwip - image.TotalWidthTwip();
        break;
    default:
        break; // the page's left edge
    }
    // Alignment 3 stretches the picture across the available width but keeps the space around it:
    // 9000 available, no offset, total 3200 and picture 3000 give a picture of 8800 in a box of
    // 9000. With the aspect ratio kept, a height of 1500 becomes 4400 and the box grows by the
    // same 2900.
    if (image.Alignment() == 3) {
        place.width = page.AvailWidthTwip - image.LeftTwip() - (image.TotalWidthTwip() - image.PictureWidthTwip());
        place.box.Width = page.AvailWidthTwip - image.LeftTwip();
        if (image.AspectRatio() && image.PictureWidthTwip() != 0) {
            place.height = place.width * image.PictureHeightTwip() / image.PictureWidthTwip();
            place.box.Height = image.HeightTwip() - image.PictureHeightTwip() + place.height;
        }
    }
    return place;
}

} // namespace

void PrintImage(const qcImage& image, DrawTarget& target, float top) {
    // A printer error is passed over without a box.
    auto step = [](int number, auto action) { runStep("PrintImage", number, action, kPrinterError); };
    ImagePlace place;
    step(3, [&] { place = placeImage(image, top); });
    if (image.ShowBorder()) step(4, [&] { Border_Print(target, place.box); });
    // Taken from `top`, not from the target's current Y, which Border_Print has moved.
    const float y = top + image.InsetTop();
    if (image.picture().hasContent())
        step(6, [&] { target.paintPicture(image.picture(), place.x, y, place.width, place.height); });
}
