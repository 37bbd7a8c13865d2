/*
 * Draws lines, rectangles, gradients and text into small images and checks single pixels. Colours
 * go in as integers with red in the low byte and are compared as QRgb, so kRed and kRedPixel are
 * the same red in two layouts. Right and bottom edges and line end points are exclusive, which is
 * why many probes sit one pixel outside a shape. Surface tests do all their drawing before they
 * probe, since expectPixels closes the painter.
 */
#include "grid/draw_primitives.h"
#include "grid/text_measure.h"
#include "tests/grid/fake_text_measure.h"
#include "tests/support/render_artifacts.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace grid;

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRedPixel = qRgb(255, 0, 0);
const QRgb kBluePixel = qRgb(0, 0, 255);

struct Probe {
    int x, y;
    QRgb colour;
};

class Surface : public ::testing::Test {
protected:
    Surface() : image(40, 30, QImage::Format_RGB32), painter(&image) { image.fill(kWhite); }

    void expectPixels(std::initializer_list<Probe> probes) {
        // Ends painting before the pixels are read; a test that has already ended the painter to
        // save its image passes through unharmed.
        if (painter.isActive()) painter.end();
        for (const Probe& p : probes)
            EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    }

    // Must be declared before the painter: members are built in this order and destroyed in
    // reverse, and the painter needs the image throughout.
    QImage image;
    QPainter painter;
};

TEST_F(Surface, LineLeavesOutItsEndPoint) {
    DrawLine(painter, 0, 5, 10, 5, kRed, 1);
    DrawLine(painter, 20, 20, 20, 10, kBlue, 1); // drawn upwards: (20, 10) is the end point
    expectPixels({{0, 5, kRedPixel},
                  {9, 5, kRedPixel},
                  {10, 5, kWhite},
                  {0, 4, kWhite},
                  {0, 6, kWhite},
                  {20, 11, kBluePixel},
                  {20, 20, kBluePixel},
                  {20, 10, kWhite},
                  {20, 21, kWhite}});
}

// An even width leans to the lower side: 2 pixels around x = 10 cover 9 and 10. Width 3 around y =
// 20 covers 19 to 21.
TEST_F(Surface, WideLineIsCentredOnItsPoints) {
    DrawLine(painter, 10, 3, 10, 13, kRed, 2);
    DrawLine(painter, 0, 20, 5, 20, kRed, 3);
    expectPixels({{9, 3, kRedPixel},
                  {10, 12, kRedPixel},
                  {8, 3, kWhite},
                  {11, 3, kWhite},
                  {10, 13, kWhite},
                  {0, 19, kRedPixel},
                  {0, 21, kRedPixel},
                  {0, 22, kWhite},
                  {5, 20, kWhite}});
}

TEST_F(Surface, SlantedLineStopsBeforeItsEndPoint) {
    DrawLine(painter, 0, 0, 4, 4, kRed, 1);
    expectPixels({{0, 0, kRedPixel}, {3, 3, kRedPixel}, {4, 4, kWhite}, {1, 0, kWhite}});
}

// The last argument chooses between a one pixel frame, false, and a filled area, true. Both stay
// inside the rectangle, so 0 to 10 covers pixels 0 to 9.
TEST_F(Surface, RectangleFilledOrFramedInside) {
    DrawRect(painter, PixelRect{0, 0, 10, 10}, kRed, false);
    DrawRect(painter, PixelRect{20, 0, 30, 10}, kBlue, true);
    expectPixels({{0, 0, kRedPixel},
                  {9, 0, kRedPixel},
                  {0, 9, kRedPixel},
                  {9, 9, kRedPixel},
                  {5, 9, kRedPixel},
                  {9, 5, kRedPixel},
                  {1, 1, kWhite},
                  {10, 5, kWhite},
                  {5, 10, kWhite},
                  {20, 0, kBluePixel},
                  {29, 9, kBluePixel},
                  {30, 9, kWhite}});
}

// Row i of 16 lies i/16 of the way to the second colour, rounded down: at row 8 each channel is
// 127, and at row 15 blue is 255 * 15 / 16 = 239. The second colour itself would fall on row 16,
// which is outside.
TEST_F(Surface, GradientRunsFromTheFirstColourToNearlyTheSecond) {
    FillGradient(painter, PixelRect{0, 0, 10, 16}, kRed, kBlue, true);
    FillGradient(painter, PixelRect{20, 0, 36, 10}, 0x000000, 0xFFFFFF, false);
    painter.end();
    SaveRenderArtifact(image, QStringLiteral("primitives_gradients"));
    expectPixels({{0, 0, kRedPixel},
                  {9, 0, kRedPixel},
                  {0, 8, qRgb(127, 0, 127)},
                  {0, 15, qRgb(15, 0, 239)},
                  {0, 16, kWhite},
                  {10, 0, kWhite},
                  {20, 5, qRgb(0, 0, 0)},
                  {35, 5, qRgb(239, 239, 239)},
                  {36, 5, kWhite}});
}

// Each colour stays with the edge it was given for: red belongs to y = 16 and blue to y = 0.
// Drawing from the top therefore starts in blue and reaches 239 of red at row 15.
TEST_F(Surface, GradientGivenUpsideDownRunsFromItsUpperCorner) {
    FillGradient(painter, PixelRect{0, 16, 10, 0}, kRed, kBlue, true);
    expectPixels({{0, 0, kBluePixel}, {0, 15, qRgb(239, 0, 15)}});
}

QFont textFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the text the same height whatever the screen resolution.
    font.setPixelSize(14);
    return font;
}

// Draws the text in black into the rectangle of an image filled with `background`.
QImage renderedText(const QString& text, QSize size, PixelRect rect, int flags, QRgb background) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(textFont());
    painter.setPen(Qt::black);
    // The measurer uses the same font as the painter, so the computed position matches the ink.
    RenderText(painter, FontTextMeasurer(textFont()), text, -1, rect, flags);
    return image;
}

TEST(RenderTextDrawing, AmpersandIsShownAndNothingIsUnderlined) {
    const QImage image = renderedText(QStringLiteral("Save & Exit"), QSize(200, 30), PixelRect{0, 0, 200, 30},
                                      dt::kSingleLine | dt::kVCenter, kWhite);
    SaveRenderArtifact(image, QStringLiteral("primitives_ampersand"));

    // The ampersand's own box has ink; the row just below the baseline under "Save" has none.
    const FontTextMeasurer measurer(textFont());
    // The widths of the text before and after the ampersand give the left and right edges of its
    // box.
    const int ampLeft = measurer.width(QStringLiteral("Save "));
    const int ampRight = measurer.width(QStringLiteral("Save &"));
    const int top = (30 - measurer.lineHeight()) / 2;
    // Looks for a dark pixel in a box whose right and bottom edges are exclusive; the threshold of
    // 128 ignores faint smoothing.
    auto inked = [&image](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 128) return true;
        return false;
    };
    EXPECT_TRUE(inked(ampLeft, ampRight, top, top + measurer.lineHeight()));
    // The letters checked here have no descenders, so ink in this row could come from nothing but
    // an underline.
    const int belowBaseline = top + measurer.ascent() + 2;
    EXPECT_FALSE(inked(0, measurer.width(QStringLiteral("Sav")), belowBaseline, belowBaseline + 1));
}

TEST(RenderTextDrawing, TextIsClippedToItsRectangleAndDrawnTransparently) {
    const QRgb green = qRgb(0, 255, 0);
    const QImage image =
        renderedText(QStringLiteral("WWWWWWWW"), QSize(60, 20), PixelRect{0, 0, 20, 20}, dt::kSingleLine, green);
    // The text is wider than its 20 pixels, so without clipping it would leave ink in the columns
    // from 20 on.
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 60; ++x)
            ASSERT_EQ(image.pixel(x, y), green) << x << "," << y;
    // This pixel is inside the rectangle but clear of the letters, so it turns another colour if
    // the text is drawn with a filled background.
    EXPECT_EQ(image.pixel(0, 19), green);
}

} // namespace
