// The rows painted from a model, layout and settings into an image, with no grid widget.
#include "grid/grid_painter.h"

#include "grid/grid_input_controller.h"
#include "grid/grid_selection.h"
#include "platform/system_colors.h"
#include "tests/grid/fake_text_measure.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/ui_test.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kPaleYellow = 0xC0FFFF; // OLE colours are 0x00BBGGRR
constexpr int32_t kNavy = 0x800000;
constexpr int32_t kRed = 0x0000FF;
constexpr int kColumnWidth = 80;
constexpr int kRowHeight = 20;

QRgb rgbOf(int32_t oleColour) {
    return system_colors::toQColor(system_colors::TranslateOleColor(oleColour)).rgb();
}

// Two columns and two rows "a b" and "c d", every cell in `look`, as a grid adds them in its own look.
GridModel twoByTwo(const CellLook& look) {
    GridModel model;
    GridColumn column;
    column.WidthPx = kColumnWidth;
    model.addColumn(column, 0, look);
    model.addColumn(column, 0, look);
    NewRowSettings row;
    row.HeightPx = kRowHeight;
    model.addRow(u"a\tb", -1, row, look);
    model.addRow(u"c\td", -1, row, look);
    return model;
}

} // namespace

// Two columns of 80 pixels and rows of 20, painted into a 200 x 100 image.
class GridPainterTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        settings.BackColor = kWhite;
        settings.BackColorSel = kNavy;
        settings.BackColorEvenRows = kPaleYellow;
        settings.ForeColor = 0;
        settings.ForeColorSel = kWhite;
        settings.GridLineWidth = 1;
        model = twoByTwo(DefaultCellLookOf(settings));
        image.fill(Qt::black);
    }

    // Paints the row into the image as the n-th painted row, even or odd in the alternation.
    void paintRow(int32_t displayRow, bool even) {
        QPainter surface(&image);
        GridRowPaint row{displayRow, &model.row(displayRow), displayRow * kRowHeight, kRowHeight, false, 0, QFont()};
        painter.paintRow(surface, row, 2 * kColumnWidth, settings.BackColor, even);
    }
    // A point of the row clear of the text at the left of each cell.
    QRgb background(int32_t displayRow, int col = 0) const {
        return image.pixel(col * kColumnWidth + 70, displayRow * kRowHeight + kRowHeight / 2);
    }

    GridModel model;
    grid::LayoutMetrics metrics;
    GridSettings settings;
    GridSelection selection{model};
    GridMouseState mouse;
    GridViewState view;
    GridImageListRef noImages;
    int16_t expandRowImage = 0;
    std::shared_ptr<FakeTextMeasureSource> fonts = std::make_shared<FakeTextMeasureSource>();
    GridPainter painter{{model, metrics, settings, selection, mouse, view, noImages, expandRowImage,
                         [this](const QFont& font) { return fonts->measurerFor(font); }}};
    QImage image{200, 100, QImage::Format_RGB32};
};

TEST_F(GridPainterTest, RowsAlternateTheirBackgroundWhenEvenRowsAreEnabled) {
    settings.BackColorEvenRowsEnabled = true;
    paintRow(0, true);
    paintRow(1, false);
    EXPECT_EQ(background(0), rgbOf(kWhite));
    EXPECT_EQ(background(1), rgbOf(kPaleYellow));
    EXPECT_EQ(background(1, 1), rgbOf(kPaleYellow));
}

TEST_F(GridPainterTest, ASelectedRowShowsTheSelectionBarWhenRowsAreHighlighted) {
    model.setRowFlag(1, GridFlag::kRowSelected, true);
    settings.FocusRowHighlight = true;
    paintRow(0, true);
    paintRow(1, false);
    EXPECT_EQ(background(0), rgbOf(kWhite));
    EXPECT_EQ(background(1, 1), rgbOf(kNavy));

    settings.FocusRowHighlight = false; // single selection without highlight: the row looks like any other
    paintRow(1, false);
    EXPECT_EQ(background(1, 1), rgbOf(kWhite));
}

TEST_F(GridPainterTest, ACellWithALookOfItsOwnPaintsItsBackground) {
    model.changeLook(model.recordOf(0), 1, DefaultCellLookOf(settings), [](CellLook& look) { look.BackColor = kRed; });
    paintRow(0, true);
    EXPECT_EQ(background(0, 0), rgbOf(kWhite));
    EXPECT_EQ(background(0, 1), rgbOf(kRed));
}

TEST_F(GridPainterTest, RowsPaintedAboveTheTopAreCountedAcrossPaints) {
    GridModel tall = grid_builders::modelOf({{kColumnWidth}}, grid_builders::numberedRows(6));
    GridPainter counter{{tall, metrics, settings, selection, mouse, view, noImages, expandRowImage,
                         [this](const QFont& font) { return fonts->measurerFor(font); }}};
    EXPECT_FALSE(counter.firstPaintedRowIsOdd(0));
    EXPECT_TRUE(counter.firstPaintedRowIsOdd(3));
    tall.setRowVisible(1, false); // one row fewer above the top: the count is taken afresh
    EXPECT_FALSE(counter.firstPaintedRowIsOdd(3));
    EXPECT_TRUE(counter.firstPaintedRowIsOdd(2)) << "scrolling back up moves the count along";
}
