/*
 * Paints the caption and column headers into a small image and checks single pixels, areas of dark
 * text and the column positions left in the model. The fixture holds the model, the look and the
 * surface; setMetrics turns the look's caption and a line count into band heights, and the draw
 * helpers build a HeaderBand from the current look on each call. Tests therefore change the look
 * first, recompute the metrics if the caption or line count changed, and then draw. The surface
 * keeps earlier painting until it is filled again.
 */
#include "grid/grid_layout.h"
#include "grid/grid_model.h"
#include "grid/header_band.h"
#include "grid/header_painter.h"
#include "platform/system_colors.h"
#include "tests/grid/fake_text_measure.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/render_artifacts.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace grid;

namespace {

const QRgb kBackground = qRgb(128, 128, 128);

// Goes through the same colour conversion for plain and system colours, giving a value that can be
// compared directly with a pixel of the image.
QRgb rgbOf(int32_t colour) {
    return system_colors::toQColor(colour).rgb();
}

QFont headerFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps text heights independent of the screen's resolution.
    font.setPixelSize(13);
    return font;
}

// A grid of three columns (80, 8 and 9 pixels wide) under a caption, in the XP header look.
class HeaderBandTest : public ::testing::Test {
protected:
    HeaderBandTest() : measurer(headerFont()), surface(300, 80, QImage::Format_RGB32) {
        surface.fill(kBackground);
        model.column(0).Heading = QStringLiteral("Funcionário");
        look.themeStyle = 4;
        look.themeFrom = 0xFCE1CB;
        look.themeTo = 0xE0A57D;
        look.headerFont = headerFont();
        // The look only points to the measurer, which is a member of the same fixture and so lives
        // as long as the look does.
        look.headerMeasurer = &measurer;
        look.textColor = 0x000000;
        look.caption = QStringLiteral("Banco de horas");
        look.columnsMove = true;
        // Has to come after the caption is set, because the caption decides whether the metrics
        // reserve a caption band.
        setMetrics(1);
    }

    // The bands as the layout computes them for a number of header lines.
    void setMetrics(int16_t headerLines, bool small = false) {
        // Reads the caption as it is now: after clearing or setting it, call this again or the old
        // heights stay in the look.
        MetricSettings settings;
        settings.hasCaption = !look.caption.isEmpty();
        settings.columnHeaderLines = headerLines;
        settings.columnHeaderSmall = small;
        LayoutMetrics metrics;
        int32_t rowHeight = 0;
        ComputeLayoutMetrics(metrics, rowHeight, settings, measurer);
        look.columnHeaderLines = headerLines;
        look.captionHeight = metrics.CaptionHeight;
        look.headerBandHeight = metrics.HeaderBandHeight;
        look.captionRight = 300;
    }

    // Returns the right edge of the last header. Drawing the headers also stores each column's
    // LeftPx in the model, even when headers are switched off.
    int32_t drawAll(bool singleLine = false) {
        QPainter painter(&surface);
        HeaderBand band(look, model);
        band.drawCaption(painter);
        return band.drawHeaders(painter, 0, -1, singleLine);
    }

    // Repaints one header over what is already there, so a test can compare the same pixel before
    // and after a change of state.
    void drawOne(int32_t col, int32_t state) {
        QPainter painter(&surface);
        HeaderBand(look, model).drawHeader(painter, col, state, false, false);
    }

    QRgb at(int x, int y) const { return surface.pixel(x, y); }

    // Looks for a dark pixel in a half-open area: x1 and y1 are outside it. The limit of 100 lies
    // below the background's grey of 128, so unpainted surface doesn't count as ink.
    bool inked(int x0, int x1, int y0, int y1) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(surface.pixel(x, y)) < 100) return true;
        return false;
    }

    FontTextMeasurer measurer;
    GridModel model = grid_builders::modelOf({{80}, {8}, {9}});
    HeaderBandLook look;
    QImage surface;
};

TEST_F(HeaderBandTest, CaptionAndHeadersOverTheBackground) {
    look.showRowNumbers = true;
    look.rowNumberWidth = 19;
    const int32_t right = drawAll();
    SaveRenderArtifact(surface, QStringLiteral("empty_grid_caption_headers"));

    // The returned edge includes the row-number box, 116 in all, while LeftPx below is counted
    // without it: column 0 is at 0 although it is painted from x = 19.
    EXPECT_EQ(right, 19 + 80 + 8 + 9);
    EXPECT_EQ(model.Columns()[0].LeftPx, 0);
    EXPECT_EQ(model.Columns()[1].LeftPx, 80);
    EXPECT_EQ(model.Columns()[2].LeftPx, 88);
    const int32_t captionBottom = look.captionHeight;
    const int32_t bandBottom = look.headerBandHeight;
    // Caption band in state 1 with its two bottom lines; its text starts 14 pixels in.
    EXPECT_EQ(at(5, 2),
              rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kButtonFace))));
    EXPECT_EQ(at(5, captionBottom - 2), rgbOf(0x99A8AC));
    EXPECT_EQ(at(5, captionBottom - 1), rgbOf(0xFFFFFF));
    EXPECT_FALSE(inked(0, 14, 0, captionBottom));
    EXPECT_TRUE(inked(14, 300, 0, captionBottom));
    // The row-number box and the first header's bottom line; the heading's text after 5 pixels.
    EXPECT_EQ(at(10, bandBottom - 1), rgbOf(0xB2C2C5));
    EXPECT_EQ(at(19 + 40, bandBottom - 1), rgbOf(0xB2C2C5));
    EXPECT_TRUE(inked(19 + 5, 19 + 80 - 6, captionBottom, bandBottom - 3));
    EXPECT_FALSE(inked(0, 19 + 4, captionBottom, bandBottom - 3));
    // Nothing right of the last column, nothing below the band.
    EXPECT_EQ(at(19 + 97 + 2, captionBottom + 5), kBackground);
    // The band's height is exclusive: its last painted row is bandBottom - 1, so this is the first
    // row beneath it.
    EXPECT_EQ(at(10, bandBottom), kBackground);
}

TEST_F(HeaderBandTest, NoCaptionNoBandAndHeadersOffStillLayOutTheColumns) {
    look.caption.clear();
    look.columnHeaders = false;
    // Without a caption the caption height must drop to zero, which only happens once the metrics
    // are computed again.
    setMetrics(1);
    EXPECT_EQ(look.captionHeight, 0);
    const int32_t right = drawAll();
    // 80 + 8 + 9: the widths are still added up although no header is painted.
    EXPECT_EQ(right, 97);
    EXPECT_EQ(model.Columns()[2].LeftPx, 88);
    for (int y = 0; y < 80; y += 3)
        for (int x = 0; x < 300; x += 3)
            ASSERT_EQ(at(x, y), kBackground) << x << "," << y;
}

TEST_F(HeaderBandTest, SortArrowsOnlyInColumnsWiderThanEightPixels) {
    const QRgb shadow =
        rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::k3DDarkShadow)));
    struct Case {
        int32_t column;
        int32_t sortState;
        bool second;
        bool drawn;
    };
    const Case cases[] = {
        {0, 2, false, true},  {0, 1, false, true},  {0, 2, true, true},
        {0, 0, false, false}, {1, 2, false, false}, // 8 pixels: never
        {2, 2, false, true},                        // 9 pixels
    };
    for (const auto& c : cases) {
        surface.fill(kBackground);
        model.column(c.column).SortState = c.sortState;
        look.sortCol1 = c.second ? -1 : c.column;
        look.sortCol2 = c.second ? c.column : -1;
        drawAll();
        const GridColumn& column = model.Columns()[c.column];
        // The arrow starts 12 pixels left of the column's right edge. For column 0 that is 80 - 12
        // = 68; for the 9-pixel column it is 88 + 9 - 12 = 85, which is already left of the column
        // itself.
        const int x = column.LeftPx + column.WidthPx - 12;
        const int y = look.captionHeight + 6;
        // The first row of the triangle: its base when pointing down, its tip when pointing up.
        const int firstRowX = c.sortState == 2 ? x + (c.second ? 2 : 4) : x;
        EXPECT_EQ(at(firstRowX, y) == shadow, c.drawn) << "column " << c.column << " state " << c.sortState;
        if (c.sortState == 2 && c.drawn) {
            // An upward arrow of the first sort column has its tip at x + 4 and its base four rows
            // lower, from x to x + 8. The second sort column gets a smaller one, with the tip at x
            // + 2 and the base two rows lower, from x to x + 5.
            const int baseY = y + (c.second ? 2 : 4);
            EXPECT_EQ(at(x, baseY), shadow);
            EXPECT_EQ(at(x + (c.second ? 5 : 8), baseY), shadow);
            EXPECT_NE(at(x + (c.second ? 6 : 9), baseY), shadow);
        }
        // Leaves no sorted column behind for the next case, which may use another column.
        model.column(c.column).SortState = 0;
    }
}

TEST_F(HeaderBandTest, StatesFollowTheMouseOnlyWhenColumnsMove) {
    drawAll();
    const int x = 40, y = look.captionHeight + 3;
    const QRgb face = rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kButtonFace)));
    EXPECT_EQ(at(x, y), face);
    drawOne(0, kHeaderHot);
    EXPECT_EQ(at(x, y), rgbOf(0xF3F8FA));
    // With moving off, the hot state passed in is ignored and the header gets its ordinary face
    // again.
    look.columnsMove = false;
    drawOne(0, kHeaderHot);
    EXPECT_EQ(at(x, y), face);
    look.columnsMove = true;
    look.dragCol = 0; // a column being moved looks pressed
    // The state passed is normal, so the pressed look can only come from dragCol.
    drawOne(0, kHeaderNormal);
    EXPECT_EQ(at(x, y), rgbOf(system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::k3DLight))));
}

TEST_F(HeaderBandTest, MultiLineHeadingsAreFittedAndCentred) {
    model.column(0).Heading = QStringLiteral("Horas extras noturnas");
    setMetrics(2);
    drawAll();
    SaveRenderArtifact(surface, QStringLiteral("two_line_headers"));
    // Two lines centred in a band three text lines high: half a line of room above and below.
    const int top = look.captionHeight;
    const int line = measurer.lineHeight();
    // The spare height is one text line, split in two. With lines of 16 pixels the band is 48
    // high, the text takes 32 and starts 8 below the top.
    const int firstLine = top + line / 2;
    EXPECT_FALSE(inked(5, 80 - 6, top, firstLine - 1));
    EXPECT_TRUE(inked(5, 80 - 6, firstLine, firstLine + line));
    EXPECT_TRUE(inked(5, 80 - 6, firstLine + line, firstLine + 2 * line));
    // Drawn on one line when asked for a single line.
    surface.fill(kBackground);
    drawAll(true);
    // A single line is centred in the unchanged band: with the same 16-pixel lines it starts (48 -
    // 16) / 2 = 16 below the top. The checks allow one pixel of slack on either side.
    const int middle = top + (look.headerBandHeight - top - line) / 2;
    EXPECT_FALSE(inked(5, 80 - 6, top, middle - 1));
    EXPECT_FALSE(inked(5, 80 - 6, middle + line + 1, look.headerBandHeight - 3));
}

TEST_F(HeaderBandTest, SmallHeadingsTakeNoMoreLinesThanTheirBandHolds) {
    model.column(0).Heading = QStringLiteral("um dois tres quatro cinco seis sete oito");
    // Small headers of three lines are as high as an ordinary one-line header: two lines of text.
    setMetrics(3, true);
    ASSERT_EQ(look.headerBandHeight - look.captionHeight, 2 * measurer.lineHeight());
    const TextLayout heading = HeaderBand(look, model).headingLayout(0, false);
    // Must stop here on failure, since last() needs a list that isn't empty.
    ASSERT_EQ(heading.lines.size(), 2);
    EXPECT_TRUE(heading.lines.last().endsWith(QStringLiteral("..."))) << heading.lines.last();
    // Ordinary headers hold the lines asked for.
    setMetrics(3);
    // The default argument of setMetrics also turns small headers off again, so the same heading
    // now gets three lines.
    EXPECT_EQ(HeaderBand(look, model).headingLayout(0, false).lines.size(), 3);
}

} // namespace
