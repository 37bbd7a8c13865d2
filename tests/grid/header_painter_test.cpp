#include "grid/draw_primitives.h"
#include "grid/header_painter.h"
#include "platform/system_colors.h"
#include "tests/support/render_artifacts.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace grid;

namespace {

constexpr int32_t kFrom = 0xFCE1CB; // the blue preset's theme colours
constexpr int32_t kTo = 0xE0A57D;
const QRgb kBackground = qRgb(0, 255, 0);

QRgb rgbOf(int32_t colour) {
    return system_colors::toQColor(colour).rgb();
}

bool nearly(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
}

QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

TEST(SortArrow, PointsUpWhenAscendingAndDownOtherwise) {
    QImage image = blank(40, 20);
    {
        QPainter painter(&image);
        DrawSortArrow(painter, 0, 0, 9, 5, 2);
        DrawSortArrow(painter, 20, 0, 9, 5, 1);
        DrawSortArrow(painter, 0, 10, 6, 3, 2);
        DrawSortArrow(painter, 20, 10, 9, 5, 0);
    }
    SaveRenderArtifact(image, QStringLiteral("sort_arrows"));
    const QRgb shadow =
        rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::k3DDarkShadow)));
    struct Probe {
        int x, y;
        bool ink;
    };
    const Probe probes[] = {
        // Up: base of 9 pixels on the bottom row, tip of 1 pixel on the top row.
        {0, 4, true},
        {8, 4, true},
        {9, 4, false},
        {4, 0, true},
        {3, 0, false},
        {5, 0, false},
        // Down: base on top.
        {20, 0, true},
        {28, 0, true},
        {29, 0, false},
        {24, 4, true},
        {23, 4, false},
        // The second sort column's smaller triangle: 6 pixels at the base, 3 rows.
        {0, 12, true},
        {5, 12, true},
        {6, 12, false},
        {2, 10, true},
        {3, 10, true},
        {1, 10, false},
        {2, 13, false},
        // Unsorted: nothing.
        {24, 10, false},
        {24, 14, false},
    };
    for (const auto& p : probes)
        EXPECT_EQ(image.pixel(p.x, p.y) == shadow, p.ink) << p.x << "," << p.y;
}

// The eight header styles in their three states, one strip per style at the top of its surface (the
// gradient bands are sized from the bottom coordinate), for a person to look at; the probes check what
// tells the looks apart.
TEST(HeaderLooks, EveryStyleAndState) {
    constexpr int kWidth = 60, kHeight = 26;
    std::vector<QImage> strips;
    for (int style = 0; style < 8; ++style) {
        QImage strip = blank(3 * (kWidth + 4), kHeight);
        QPainter painter(&strip);
        for (int state = 1; state <= 3; ++state) {
            const int32_t left = (state - 1) * (kWidth + 4);
            PixelRect rect{left, 0, left + kWidth, kHeight};
            DrawHeaderBackground(painter, style, rect, state, false, kFrom, kTo);
        }
        painter.end();
        SaveRenderArtifact(strip, QStringLiteral("header_style_%1").arg(style));
        strips.push_back(strip);
    }
    auto at = [&strips](int style, int state, int x, int y) {
        return strips[style].pixel((state - 1) * (kWidth + 4) + x, y);
    };
    const QRgb face = rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kButtonFace)));
    // 3D: raised bevel, sunken when pressed; flat: a plain outline in the normal state only.
    EXPECT_EQ(at(0, 1, 0, 0),
              rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kButtonHighlight))));
    EXPECT_EQ(at(0, 1, kWidth - 1, kHeight - 1),
              rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::k3DDarkShadow))));
    EXPECT_EQ(at(0, 3, 0, 0),
              rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kButtonShadow))));
    EXPECT_EQ(at(1, 1, 0, 0),
              rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kButtonShadow))));
    EXPECT_EQ(at(1, 1, 1, 1), face);
    EXPECT_EQ(at(1, 2, 0, 0),
              rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kButtonHighlight))));
    // Visual style falls back to the XP look, whose bottom lines and edges are fixed colours.
    for (int style : {2, 4}) {
        EXPECT_EQ(at(style, 1, 10, kHeight - 1), rgbOf(0xB2C2C5)) << style;
        EXPECT_EQ(at(style, 1, kWidth - 2, 10), rgbOf(0x99A8AC)) << style;
        EXPECT_EQ(at(style, 1, 10, 10), face) << style;
        EXPECT_EQ(at(style, 2, 10, 10), rgbOf(0xF3F8FA)) << style;
        EXPECT_EQ(at(style, 2, 1, kHeight - 1), rgbOf(0xF3F8FA)) << style; // the hot line starts at l + 2
        EXPECT_EQ(at(style, 3, 10, kHeight - 3), rgbOf(0x63C8F7)) << style;
    }
    // XP in theme colours.
    EXPECT_EQ(at(5, 1, 10, 10), rgbOf(BlendColor(kFrom, kTo, 128)));
    EXPECT_EQ(at(5, 1, 10, kHeight - 2), rgbOf(kFrom));
    EXPECT_EQ(at(5, 3, 10, 10), rgbOf(kTo));
    // Office: gradient from the light to the dark colour; hot and pressed end a pixel further left.
    EXPECT_EQ(at(3, 1, 10, 0), rgbOf(kFrom));
    EXPECT_EQ(at(3, 1, kWidth - 2, 10), rgbOf(kTo));
    EXPECT_EQ(at(3, 2, kWidth - 1, 10), kBackground);
    EXPECT_EQ(at(3, 2, 10, 0), rgbOf(0x9C613B));
    EXPECT_TRUE(nearly(at(3, 3, 10, 1), rgbOf(0x087FE8))); // second row of a gradient from that colour
    // Gradient: the dark colour in the normal state, frames in the dark colour when hot or pressed.
    EXPECT_EQ(at(6, 1, kWidth - 2, 10), rgbOf(AddToRGB(kTo, -5)));
    EXPECT_EQ(at(6, 2, 0, 10), rgbOf(kTo));
    EXPECT_EQ(at(6, 2, kWidth - 1, 10), kBackground);
    EXPECT_EQ(at(7, 2, 0, 10), rgbOf(kTo));
    EXPECT_EQ(at(7, 1, 10, kHeight - 1), rgbOf(0xBFBFBF));
}

TEST(HeaderLooks, UnknownStateOrStylePaintsNothing) {
    QImage image = blank(30, 20);
    {
        QPainter painter(&image);
        for (int style = 0; style < 10; ++style) {
            PixelRect rect{0, 0, 30, 20};
            DrawHeaderBackground(painter, style, rect, style < 8 ? 4 : 1, false, kFrom, kTo);
        }
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(image.pixel(x, y), kBackground) << x << "," << y;
}

TEST(HeaderLooks, GradientHeaderStaysInsideItsRectangleFarDownTheSurface) {
    QImage image = blank(30, 200);
    {
        QPainter painter(&image);
        PixelRect band{0, 170, 30, 190};
        DrawHeaderBackground(painter, 6, band, 1, false, kFrom, kTo);
    }
    for (int x = 0; x < 30; ++x) {
        EXPECT_EQ(image.pixel(x, 169), kBackground) << x;
        EXPECT_EQ(image.pixel(x, 190), kBackground) << x;
    }
    EXPECT_NE(image.pixel(10, 180), kBackground);
}

TEST(HeaderLooks, CaptionBandLinesDifferFromHeaderLines) {
    QImage image = blank(30, 40);
    {
        QPainter painter(&image);
        PixelRect caption{0, 0, 30, 20};
        DrawHeaderBackground(painter, 4, caption, 1, true, kFrom, kTo);
        PixelRect gradient{0, 20, 30, 40};
        DrawHeaderBackground(painter, 6, gradient, 1, true, kFrom, kTo);
    }
    EXPECT_EQ(image.pixel(10, 18), rgbOf(0x99A8AC));
    EXPECT_EQ(image.pixel(10, 19), rgbOf(0xFFFFFF));
    EXPECT_EQ(image.pixel(10, 20), rgbOf(AddToRGB(kTo, 40)));
    EXPECT_EQ(image.pixel(10, 39), rgbOf(kTo));
}

} // namespace
