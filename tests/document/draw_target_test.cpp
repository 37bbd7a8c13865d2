/*
 * Checks the paper printer that documents are drawn on, and the two sources of text sizes behind
 * it. The DrawTargetTest cases use the fixture's printer with fixed widths, so a setter or drawing
 * call is followed by exact readings of the sheet, the font, the current point or the list of
 * recorded calls. The FontMetrics600 cases need no printer: they measure real installed fonts and
 * compare the result with known advances, and the chosen families with the ones Qt substitutes on
 * screen.
 */
#include "document/fixed_metrics.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/picture.h"
#include "platform/vb_error.h"
#include "tests/document/document_test.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace {

using DrawTargetTest = DocumentTest;

// Guards the fixture itself: the other printer tests mean nothing unless printer() is the very
// object they set up. Scale mode 0 is the starting value that resetPageValues() leaves.
TEST_F(DrawTargetTest, TheTestPrinterIsInstalled) {
    EXPECT_EQ(&printer(), &paper);
    EXPECT_EQ(pageValues().DocScaleMode, 0);
}

// At 600 dpi a pixel is 1440 / 600 = 2.4 twips. The sheet is a whole number of pixels, 4958 ×
// 7017, which gives 11899.2 × 16840.8 twips.
TEST_F(DrawTargetTest, APaperPrinterStartsOnA4PortraitAt600Dpi) {
    EXPECT_EQ(paper.paperSize(), paper_code::kA4);
    EXPECT_EQ(paper.orientation(), orientation::kPortrait);
    EXPECT_FLOAT_EQ(paper.scaleWidth(), 11899.2f);
    EXPECT_FLOAT_EQ(paper.scaleHeight(), 16840.8f);
    EXPECT_FLOAT_EQ(paper.twipsPerPixelX(), 2.4f);
    EXPECT_TRUE(paper.isPrinter());
}

// Landscape swaps the two sides of the same sheet. Portrait is set again before the paper changes,
// so Letter is read with its short side as the width: 5100 × 2.4 = 12240.
TEST_F(DrawTargetTest, PaperAndOrientationChangeTheSheet) {
    paper.setOrientation(orientation::kLandscape);
    EXPECT_FLOAT_EQ(paper.scaleWidth(), 16840.8f);
    EXPECT_FLOAT_EQ(paper.scaleHeight(), 11899.2f);
    paper.setOrientation(orientation::kPortrait);
    paper.setPaperSize(paper_code::kLetter); // 8.5 × 11 inches: 5100 × 6600 pixels
    EXPECT_FLOAT_EQ(paper.scaleWidth(), 12240);
    EXPECT_FLOAT_EQ(paper.scaleHeight(), 15840);
}

// A refused value raises error 380 before anything is stored, so the readings at the end still
// show the starting paper, orientation and line width.
TEST_F(DrawTargetTest, RefusedValuesLeaveThePrinterAsItWas) {
    EXPECT_EQ(vbErrorOf([&] { paper.setPaperSize(0); }), 380);
    EXPECT_EQ(vbErrorOf([&] { paper.setPaperSize(9999); }), 380);
    EXPECT_EQ(vbErrorOf([&] { paper.setOrientation(3); }), 380);
    EXPECT_EQ(vbErrorOf([&] { paper.setDrawWidth(0); }), 380);
    EXPECT_EQ(paper.paperSize(), paper_code::kA4);
    EXPECT_EQ(paper.orientation(), orientation::kPortrait);
    EXPECT_EQ(paper.drawWidth(), 1);
}

TEST_F(DrawTargetTest, FixedMetricsMeasureGraphemesAndLines) {
    FontSpec font;
    font.size = 10;
    paper.setFont(font);
    EXPECT_FLOAT_EQ(paper.textWidth(QStringLiteral("Horas")), 500);
    EXPECT_FLOAT_EQ(paper.textWidth(QStringLiteral("e\u0301")), 100);       // one grapheme
    EXPECT_FLOAT_EQ(paper.textWidth(QStringLiteral("ab\r\nabcd\nx")), 400); // the widest line
    EXPECT_FLOAT_EQ(paper.textHeight(QStringLiteral("H")), 200);
    EXPECT_FLOAT_EQ(paper.textHeight(QString()), 200);
    EXPECT_FLOAT_EQ(paper.textHeight(QStringLiteral("a\r\nb")), 400);
    EXPECT_FLOAT_EQ(paper.ascent(), 160);
    paper.setFontBold(true);
    paper.setFontSize(8.25f);
    EXPECT_FLOAT_EQ(paper.textWidth(QStringLiteral("ab")), 2 * 12 * 8.25f);
    paper.setFontSize(5000);
    EXPECT_FLOAT_EQ(paper.font().size, 1638); // the size the device takes
    paper.setFontSize(0.25f);
    EXPECT_FLOAT_EQ(paper.font().size, 1);
}

// Printing moves the current point right by the text's width, 100 + 5 × 100 = 600, and keeps its
// height on the page. A line or a box leaves the point at its far corner, while a picture does not
// move it: X is still the box's 30 at the end.
TEST_F(DrawTargetTest, DrawingIsRecordedAndMovesTheCurrentPoint) {
    paper.setForeColor(0xFF);
    paper.setCurrentX(100);
    paper.setCurrentY(200);
    paper.print(QStringLiteral("Total"));
    EXPECT_FLOAT_EQ(paper.currentX(), 600);
    EXPECT_FLOAT_EQ(paper.currentY(), 200);
    paper.setDrawWidth(2);
    paper.line(0, 0, 50, 60, 0x00FF00);
    EXPECT_FLOAT_EQ(paper.currentX(), 50);
    EXPECT_FLOAT_EQ(paper.currentY(), 60);
    paper.fillBox(10, 20, 30, 40, 0xC0C0C0);
    paper.paintPicture(Picture(QImage(4, 4, QImage::Format_RGB32)), 5, 6, 70, 80);
    EXPECT_FLOAT_EQ(paper.currentX(), 30);

    // The calls are kept in drawing order with the colour and line width of their moment. A
    // picture is given by its size but recorded by its far corner: 6 + 80 = 86.
    const std::vector<DrawCall>& calls = paper.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Text);
    EXPECT_EQ(calls[0].text, QStringLiteral("Total"));
    EXPECT_FLOAT_EQ(calls[0].y1, 200); // the text's top
    EXPECT_FLOAT_EQ(calls[0].x2, 600);
    EXPECT_EQ(calls[0].color, 0xFF);
    EXPECT_EQ(calls[1].kind, DrawCall::Kind::Line);
    EXPECT_EQ(calls[1].drawWidth, 2);
    EXPECT_EQ(calls[2].kind, DrawCall::Kind::Box);
    EXPECT_EQ(calls[2].color, 0xC0C0C0);
    EXPECT_EQ(calls[3].kind, DrawCall::Kind::Picture);
    EXPECT_FLOAT_EQ(calls[3].y2, 86);
    EXPECT_TRUE(calls[3].picture.hasContent());
}

// With no printer installed, printer() still returns a usable A4 target, so measuring code needs
// no check for a missing one.
TEST_F(DrawTargetTest, WithoutAnInstalledPrinterTheStandInMeasuresRealFonts) {
    setPrinter(nullptr);
    EXPECT_NE(&printer(), &paper);
    EXPECT_EQ(printer().paperSize(), paper_code::kA4);
    EXPECT_GT(printer().textWidth(QStringLiteral("Horalis")), 0);
}

// The expected width of "H" is about 143.86 twips. The tolerance of 0.1 rules out an advance
// rounded to whole pixels, which would give 60 × 2.4 = 144.
TEST(FontMetrics600, MeasuresArialWithLiberationSansAt600Dpi) {
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "Liberation Sans is not installed (fonts-liberation2)";
    const FontMetrics600 metrics;
    FontSpec arial;
    arial.name = QStringLiteral("Arial");
    arial.size = 10;
    FontSpec liberation = arial;
    liberation.name = QStringLiteral("Liberation Sans");
    // Liberation Sans keeps Arial's advances: "H" is 1479 of 2048 units of the em. The em is a whole number of
    // printer pixels, as for a printer font: 10 points at 600 dpi is 83 pixels of 2.4 twips.
    EXPECT_NEAR(metrics.textWidth(arial, QStringLiteral("H")), 1479.0 / 2048 * 83 * 2.4, 0.1);
    EXPECT_FLOAT_EQ(metrics.textWidth(arial, QStringLiteral("Horalis")),
                    metrics.textWidth(liberation, QStringLiteral("Horalis")));
    // No kerning: a text is as wide as its characters.
    EXPECT_FLOAT_EQ(metrics.textWidth(arial, QStringLiteral("AV")),
                    metrics.textWidth(arial, QStringLiteral("A")) + metrics.textWidth(arial, QStringLiteral("V")));
    EXPECT_GT(metrics.textHeight(arial, QStringLiteral("H")), 10 * 20);
    EXPECT_FLOAT_EQ(metrics.textHeight(arial, QStringLiteral("a\nb")),
                    2 * metrics.textHeight(arial, QStringLiteral("H")));
    FontSpec bold = arial;
    bold.bold = true;
    EXPECT_GT(metrics.textWidth(bold, QStringLiteral("Horalis")), metrics.textWidth(arial, QStringLiteral("Horalis")));
    // The requested name is matched without regard to case.
    EXPECT_EQ(FontMetrics600::familyFor(QStringLiteral("TAHOMA")), QStringLiteral("DejaVu Sans Condensed"));
    EXPECT_EQ(FontMetrics600::familyFor(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(FontMetrics600::familyFor(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
}

// A font of the earlier program prints in the face its windows show it in.
TEST(FontMetrics600, MeasuresEachFontInTheFamilyTheWindowsDrawItIn) {
    // QFont::substitute returns the name itself when no substitution is registered, so this needs
    // the program's substitutions in place before it runs. The second check compares the fonts Qt
    // really resolves, which must agree even where a family is not installed.
    for (const char* name : {"Arial", "Times New Roman", "Courier New", "Verdana", "Tahoma"}) {
        const QString printed = FontMetrics600::familyFor(QLatin1String(name));
        EXPECT_EQ(printed.toLower(), QFont::substitute(QLatin1String(name)).toLower()) << name; // kept lower-cased
        EXPECT_EQ(QFontInfo(QFont(printed)).family(), QFontInfo(QFont(QLatin1String(name))).family()) << name;
    }
}

} // namespace
