#include "draw_primitives.h"
#include "fake_text_measure.h"
#include "render_artifacts.h"
#include "text_measure.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace grid;

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
const QRgb kWhite = qRgb(255, 255, 255);

class Surface : public ::testing::Test {
protected:
    Surface() : image(40, 30, QImage::Format_RGB32), painter(&image) { image.fill(kWhite); }

    QRgb at(int x, int y) const { return image.pixel(x, y); }

    QImage image;
    QPainter painter;
};

TEST_F(Surface, LineLeavesOutItsEndPoint)
{
    DrawLine(painter, 0, 5, 10, 5, kRed, 1);
    DrawLine(painter, 20, 20, 20, 10, kBlue, 1); // drawn upwards: (20, 10) is the end point
    painter.end();
    for (int x = 0; x < 10; ++x) EXPECT_EQ(at(x, 5), qRgb(255, 0, 0)) << x;
    EXPECT_EQ(at(10, 5), kWhite);
    EXPECT_EQ(at(0, 4), kWhite);
    EXPECT_EQ(at(0, 6), kWhite);
    for (int y = 11; y <= 20; ++y) EXPECT_EQ(at(20, y), qRgb(0, 0, 255)) << y;
    EXPECT_EQ(at(20, 10), kWhite);
}

TEST_F(Surface, WideLineIsCentredOnItsPoints)
{
    DrawLine(painter, 10, 3, 10, 13, kRed, 2);
    DrawLine(painter, 0, 20, 5, 20, kRed, 3);
    painter.end();
    EXPECT_EQ(at(9, 3), qRgb(255, 0, 0));
    EXPECT_EQ(at(10, 12), qRgb(255, 0, 0));
    EXPECT_EQ(at(8, 3), kWhite);
    EXPECT_EQ(at(11, 3), kWhite);
    EXPECT_EQ(at(10, 13), kWhite);
    for (int y = 19; y <= 21; ++y) EXPECT_EQ(at(0, y), qRgb(255, 0, 0)) << y;
    EXPECT_EQ(at(0, 22), kWhite);
    EXPECT_EQ(at(5, 20), kWhite);
}

TEST_F(Surface, SlantedLineStopsBeforeItsEndPoint)
{
    DrawLine(painter, 0, 0, 4, 4, kRed, 1);
    painter.end();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(i, i), qRgb(255, 0, 0)) << i;
    EXPECT_EQ(at(4, 4), kWhite);
    EXPECT_EQ(at(1, 0), kWhite);
}

TEST_F(Surface, RectangleFilledOrFramedInside)
{
    DrawRect(painter, PixelRect{0, 0, 10, 10}, kRed, false);
    DrawRect(painter, PixelRect{20, 0, 30, 10}, kBlue, true);
    painter.end();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(at(i, 0), qRgb(255, 0, 0));
        EXPECT_EQ(at(i, 9), qRgb(255, 0, 0));
        EXPECT_EQ(at(0, i), qRgb(255, 0, 0));
        EXPECT_EQ(at(9, i), qRgb(255, 0, 0));
    }
    EXPECT_EQ(at(1, 1), kWhite);
    EXPECT_EQ(at(10, 5), kWhite);
    EXPECT_EQ(at(5, 10), kWhite);
    EXPECT_EQ(at(20, 0), qRgb(0, 0, 255));
    EXPECT_EQ(at(29, 9), qRgb(0, 0, 255));
    EXPECT_EQ(at(30, 9), kWhite);
}

TEST_F(Surface, GradientRunsFromTheFirstColourToNearlyTheSecond)
{
    FillGradient(painter, PixelRect{0, 0, 10, 16}, kRed, kBlue, true);
    FillGradient(painter, PixelRect{20, 0, 36, 10}, 0x000000, 0xFFFFFF, false);
    painter.end();
    SaveRenderArtifact(image, QStringLiteral("primitives_gradients"));
    EXPECT_EQ(at(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(at(9, 0), qRgb(255, 0, 0));
    EXPECT_EQ(at(0, 8), qRgb(127, 0, 127));
    EXPECT_EQ(at(0, 15), qRgb(15, 0, 239));
    EXPECT_EQ(at(0, 16), kWhite);
    EXPECT_EQ(at(10, 0), kWhite);
    EXPECT_EQ(at(20, 5), qRgb(0, 0, 0));
    EXPECT_EQ(at(35, 5), qRgb(239, 239, 239));
    EXPECT_EQ(at(36, 5), kWhite);
}

TEST_F(Surface, GradientGivenUpsideDownRunsFromItsUpperCorner)
{
    FillGradient(painter, PixelRect{0, 16, 10, 0}, kRed, kBlue, true);
    painter.end();
    EXPECT_EQ(at(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(at(0, 15), qRgb(239, 0, 15));
}

TEST(RenderTextDrawing, AmpersandIsShownAndNothingIsUnderlined)
{
    QImage image(200, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    const FontTextMeasurer measurer(font);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        PixelRect rect{0, 0, 200, 30};
        RenderText(painter, measurer, QStringLiteral("Save & Exit"), -1, rect, dt::kSingleLine | dt::kVCenter);
    }
    SaveRenderArtifact(image, QStringLiteral("primitives_ampersand"));

    // The ampersand's own box has ink; the row just below the baseline under "Save" has none.
    const int ampLeft = measurer.width(QStringLiteral("Save "));
    const int ampRight = measurer.width(QStringLiteral("Save &"));
    const int top = (30 - measurer.lineHeight()) / 2;
    auto inked = [&image](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 128) return true;
        return false;
    };
    EXPECT_TRUE(inked(ampLeft, ampRight, top, top + measurer.lineHeight()));
    const int belowBaseline = top + measurer.ascent() + 2;
    EXPECT_FALSE(inked(0, measurer.width(QStringLiteral("Sav")), belowBaseline, belowBaseline + 1));
}

TEST(RenderTextDrawing, TextIsClippedToItsRectangleAndDrawnTransparently)
{
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 0));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    const FontTextMeasurer measurer(font);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        PixelRect rect{0, 0, 20, 20};
        RenderText(painter, measurer, QStringLiteral("WWWWWWWW"), -1, rect, dt::kSingleLine);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 60; ++x) ASSERT_EQ(image.pixel(x, y), qRgb(0, 255, 0)) << x << "," << y;
    EXPECT_EQ(image.pixel(0, 19), qRgb(0, 255, 0));
}

} // namespace
