/*
 * Checks border boxes, pictures and font states through the drawing calls they leave on a
 * recording paper, with one case read back as pixels from a preview picture. The border tests pass
 * positions in twips as top, left, width and height, and compare them with the recorded
 * coordinates. The picture tests share one builder for a bordered picture and differ in its
 * alignment. Indexes into the recorded lines rely on the order in which the sides are drawn, with
 * the bottom second and the right fourth.
 */
#include "document/paper_printer.h"
#include "document/qcImage.h"
#include "printing/engine/draw_services.h"
#include "printing/engine/preview_picture.h"
#include "tests/printing/printing_test.h"

#include <QColor>

namespace {

using DrawServicesTest = PrintingTest;

// The last three values of the box are the line colour, the shading and the sides: -1 means no
// shading, and 15 asks for all four sides.
TEST_F(DrawServicesTest, ABoxDrawsItsShadingUnderItsSidesAndMovesTheCurrentYByItsLines) {
    paper.setCurrentX(7);
    paper.setCurrentY(100);
    Border_Print(paper, BorderBox{1000, 500, 2000, 600, 0, 0, -1, 15});
    EXPECT_TRUE(paper.calls().empty()) << "no lines, no shading: nothing";
    EXPECT_EQ(paper.currentY(), 100);

    Border_Print(paper, BorderBox{1000, 500, 2000, 600, 2, 0xFF, -1, 15});
    std::vector<DrawCall> lines = callsOf(DrawCall::Kind::Line);
    ASSERT_EQ(lines.size(), 4u);
    for (const DrawCall& line : lines)
        EXPECT_EQ(line.drawWidth, 2);
    EXPECT_EQ(lines[1].y1, 1600) << "the bottom side";
    EXPECT_EQ(lines[3].x1, 2500) << "the right side";
    // The current Y moves by the line width twice, at 2.4 twips for a printer pixel: 100 + 2 × 2.4
    // = 104.8. The height of the box plays no part in it.
    EXPECT_FLOAT_EQ(paper.currentY(), 100 + 2 * 2.4f);
    EXPECT_EQ(paper.currentX(), 7);
    EXPECT_EQ(paper.drawWidth(), 1) << "the pen width comes back";

    // Shading alone, from one pixel below the top; a top side only.
    paper.clearCalls();
    Border_Print(paper, BorderBox{1000, 500, 2000, 600, 1, 0, 0xC0C0C0, 1});
    const std::vector<DrawCall> boxes = callsOf(DrawCall::Kind::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // The shading begins one line of one pixel below the top, 1000 + 2.4, and ends at the full
    // height, 1000 + 600.
    EXPECT_FLOAT_EQ(boxes[0].y1, 1002.4f);
    EXPECT_EQ(boxes[0].y2, 1600);
    EXPECT_EQ(boxes[0].color, 0xC0C0C0);
    EXPECT_EQ(callsOf(DrawCall::Kind::Line).size(), 1u);
    EXPECT_EQ(paper.calls().front().kind, DrawCall::Kind::Box) << "the shading lies under the sides";
}

// A screen pixel is 15 twips, so the same two-pixel line that took 4.8 twips on paper moves the
// current Y by 2 × 15, from 100 to 130. The top at 150 twips falls on pixel row 10, and column 50
// lies inside the box's width.
TEST_F(DrawServicesTest, OnAPreviewPictureTheLinesArePixelsOfTheScreen) {
    PreviewPicture picture(std::make_shared<FixedMetrics>());
    picture.setPageSize(3000, 3000);
    picture.setCurrentY(100);
    Border_Print(picture, BorderBox{150, 150, 1500, 1500, 2, 0, -1, 15});
    EXPECT_EQ(picture.currentY(), 130);
    const QImage& image = picture.image();
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::black)) << "the top side, at pixel row 10";
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
}

TEST_F(DrawServicesTest, FontStatesSaveAndRestoreFontAndColour) {
    paper.setFont(FontSpec{QStringLiteral("Verdana"), 12, true, false, true});
    paper.setForeColor(0x0000FF);
    FontState state;
    // True stores the paper's font and colour in the state and false puts them back, so the two
    // calls have to come in this order around the change.
    Font_Default(paper, state, true);
    paper.setFont(FontSpec{QStringLiteral("Arial"), 8});
    paper.setForeColor(0);
    Font_Default(paper, state, false);
    EXPECT_EQ(paper.font(), (FontSpec{QStringLiteral("Verdana"), 12, true, false, true}));
    EXPECT_EQ(paper.foreColor(), 0x0000FF);
}

class PictureTest : public PrintingTest {
protected:
    std::shared_ptr<qcImage> boxedPicture(int32_t alignment) {
        QImage pixels(100, 50, QImage::Format_RGB32);
        pixels.fill(Qt::red);
        const Picture picture(pixels, 2000, 1000); // 1134 × 567 twips
        auto image = std::make_shared<qcImage>();
        image->setPicture(picture);
        image->BorderSet(15, 1, 0, -1, 100);
        image->setAlignment(alignment);
        // Read after the picture and the border are set, so that the row is as high as the whole
        // item.
        image->setRowHeight(image->HeightTwip());
        return image;
    }
};

TEST_F(PictureTest, ARightAlignedPictureEndsItsBoxAtTheRightMargin) {
    const auto image = boxedPicture(2);
    PrintImage(*image, paper, 3000);
    const PageValues& page = pageValues();
    const std::vector<DrawCall> lines = callsOf(DrawCall::Kind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FLOAT_EQ(lines[3].x1, page.PageWidthTwip - page.MarginRightTwip) << "the right side";
    const std::vector<DrawCall> pictures = callsOf(DrawCall::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    // The left inset is taken off at the right as well, which holds because all four sides have
    // the same line and margin.
    EXPECT_FLOAT_EQ(pictures[0].x1,
                    page.PageWidthTwip - page.MarginRightTwip - image->PictureWidthTwip() - image->InsetLeft());
    EXPECT_FLOAT_EQ(pictures[0].y1, 3000 + image->InsetTop());
}

// Alignment 3 widens the picture until it and its insets fill the printable width. The height
// follows at the picture's own ratio, 567 / 1134 = 0.5, and the border has to grow with it.
TEST_F(PictureTest, AStretchedPictureKeepsItsProportionsInsideItsBox) {
    const auto image = boxedPicture(3);
    image->setAspectRatio(true);
    PrintImage(*image, paper, 0);
    const PageValues& page = pageValues();
    const DrawCall drawn = callsOf(DrawCall::Kind::Picture).at(0);
    const float width = drawn.x2 - drawn.x1;
    EXPECT_FLOAT_EQ(width, page.AvailWidthTwip - (image->TotalWidthTwip() - image->PictureWidthTwip()));
    EXPECT_NEAR((drawn.y2 - drawn.y1) / width, image->PictureHeightTwip() / image->PictureWidthTwip(), 1e-4);
    const std::vector<DrawCall> lines = callsOf(DrawCall::Kind::Line);
    // Printed from Y 0, so the bottom side equals the item's height with the picture's own height
    // exchanged for the drawn one.
    EXPECT_FLOAT_EQ(lines[1].y1, image->HeightTwip() - image->PictureHeightTwip() + (drawn.y2 - drawn.y1))
        << "the bottom side below the stretched picture";
    EXPECT_FLOAT_EQ(lines[3].x1, page.MarginLeftTwip + page.AvailWidthTwip);
}

// Without a picture, the height set here gives the border its box.
TEST_F(PictureTest, AnItemWithoutAPictureDrawsOnlyItsBorder) {
    qcImage image;
    image.BorderSet(15, 1, 0, -1, 0);
    image.setHeight(500);
    PrintImage(image, paper, 0);
    EXPECT_TRUE(callsOf(DrawCall::Kind::Picture).empty());
    EXPECT_EQ(callsOf(DrawCall::Kind::Line).size(), 4u);
}

} // namespace
