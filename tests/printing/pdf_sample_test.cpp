// A two-page sample printed to "PDF" with the real fonts and read back with an independent reader: the pages'
// size, the texts with their accents, where words stand, and pixels of a 150-dpi rendering at a border, in the
// shading and in the picture.
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/units.h"
#include "printing/engine/page_loop.h"
#include "printing/engine/preview_picture.h"
#include "tests/printing/printed_pdf.h"
#include "tests/support/render_artifacts.h"

#include <QColor>
#include <QRegularExpression>

namespace {

// An inch is 72 points or 25.4 mm, so the 10 mm margin is 28.35 points.
constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kPixelsPerPoint = 150.0 / 72;
constexpr int32_t kShading = 0xFFE0C0; // 0x00BBGGRR: a light blue
// That is 0.96 points, which leaves room for the test to sample a pixel 0.4 points into the line.
constexpr int32_t kBorderPixels = 8;   // of the 600-dpi sheet: 2 pixels at 150 dpi

// The limits leave out the page's other colours: white fails on green and blue, and the heading's
// shading fails on red, 192 against 200.
bool isRed(const QColor& pixel) {
    return pixel.red() > 200 && pixel.green() < 100 && pixel.blue() < 100;
}

class PdfSampleTest : public PdfPrintingTest {
protected:
    void SetUp() override {
        PdfPrintingTest::SetUp();
        doc = std::make_unique<qcDocument>();
        buildSample();
    }
    // The document goes before the base fixture is torn down, the reverse of the order in SetUp.
    void TearDown() override {
        doc.reset();
        PdfPrintingTest::TearDown();
    }

    // The tests rest on this content filling exactly two pages, so a change of text, font size or
    // row count can break the page count they assert first.
    void buildSample() {
        doc->setScaleMode(scale_mode::kMillimetres);
        doc->SetHeaderContent(page_type::kEveryPage, QString::fromUtf8("Relatório de saldos<TAB=130>Emissão"));
        doc->SetHeader(page_type::kEveryPage, true);
        // The two page tokens differ in letter case on purpose of the check: both must come out as
        // numbers, as in "Página 1 de 2". The right-aligned date is later measured against the
        // right margin.
        doc->SetFooterContent(page_type::kEveryPage,
                              QString::fromUtf8("Página #PageNumber# de #pagetotal#<FORCE><ALIGN=RIGHT>#shortdate#"),
                              QStringLiteral("Arial"), 8);
        doc->SetFooter(page_type::kEveryPage, true);
        doc->AddFormatBlock(QString::fromUtf8("Saldo do banco de horas — Ação e Compensação"), QStringLiteral("Arial"),
                            14, true);
        doc->AddFormatBlock(QString::fromUtf8("A jornada de trabalho é acompanhada mês a mês: as horas a mais "
                                              "entram no banco, as horas a menos saem dele, e o saldo de cada "
                                              "funcionário é mostrado ao fim do período, com as compensações já "
                                              "descontadas e as observações que o departamento pessoal anotou."),
                            QStringLiteral("Times New Roman"), 11, false, false, false, 0, 3);
        // The image is 2:1 like the 40 × 20 mm it is printed at, and of one plain colour, so
        // counting red pixels measures the printed area.
        QImage red(200, 100, QImage::Format_RGB32);
        red.fill(Qt::red);
        const Picture picture(red, 4000, 2000); // 40 × 20 mm
        doc->AddImage(false, &picture);
        doc->DocumentItems().RecentPicture()->setAlignment(1);

        doc->CreateColumns(3, QStringLiteral("H"), true, QStringLiteral("Verdana"), 9, 0, 0, 0, 0, 0, {3, 1, 1});
        doc->CreateColumns(3, QStringLiteral("D"), true, QStringLiteral("Verdana"), 9, 0, 0, 0, 0, 0, {3, 1, 1});
        // Template names count columns from 1: H1 to H3 for the heading, D1 to D3 for the data
        // rows.
        for (int column = 1; column <= 3; ++column) {
            const auto heading = asFormatBlock(doc->Templates().Item(QStringLiteral("H%1").arg(column)));
            heading->BorderSet(border_side::kAll, kBorderPixels, 0, kShading, 1);
            heading->setKeepWithNext(true);
            asFormatBlock(doc->Templates().Item(QStringLiteral("D%1").arg(column)))
                ->BorderSet(border_side::kAll, 1, 0, -1, 1);
        }
        // The first and last heading cells bracket what is repeated at the top of a page; without
        // the pair, "Nome" would not be found on page 2.
        asFormatBlock(doc->Templates().Item(QStringLiteral("H1")))->setPageHeaderRepeatStart(true);
        asFormatBlock(doc->Templates().Item(QStringLiteral("H3")))->setPageHeaderRepeatEnd(true);
        doc->InsertRow(QStringLiteral("H"), {}, false,
                       {QStringLiteral("Nome"), QStringLiteral("Saldo"), QString::fromUtf8("Situação")});
        // The rows must run past the first page, or there would be no second page to repeat the
        // heading on. Only row 45, the last, passes true.
        for (int row = 1; row <= 45; ++row)
            doc->InsertRow(QStringLiteral("D"), {}, row == 45,
                           {QString::fromUtf8("João da Conceição %1").arg(row), QStringLiteral("%1:30").arg(row),
                            row % 2 ? QStringLiteral("Crédito") : QString::fromUtf8("Débito")});
    }

    std::vector<PdfPage> printAndRead() {
        return printAndReadPdf(*doc, sheet, pathInProgramFolder("amostra.pdf"), QStringLiteral("print_sample"));
    }

    // Takes points from the page's top left and cuts the result down to a whole pixel: 100 points
    // give 208.33, so column or row 208.
    static QColor pixelAt(const PdfPage& page, double xPoints, double yPoints) {
        return page.render.pixelColor(int(xPoints * kPixelsPerPoint), int(yPoints * kPixelsPerPoint));
    }

    std::unique_ptr<qcDocument> doc;
};

TEST_F(PdfSampleTest, TheSamplePrintsAsItWasLaidOut) {
    // The skip leaves the test before anything is printed, since without the reader there would be
    // nothing to compare.
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed";
    ASSERT_EQ(doc->Pages(), 2);
    const std::vector<PdfPage> pages = printAndRead();
    // This has to be an assertion that stops the test, because pages[0] and pages[1] are indexed
    // below.
    ASSERT_EQ(pages.size(), 2u);
    const double margin = 10 * kPointsPerMillimetre;
    for (const PdfPage& page : pages) {
        // A4 is 210 × 297 mm, or 595.28 × 841.89 points; half a point of tolerance covers the
        // rounding.
        EXPECT_NEAR(page.size.width(), 595, 0.5);
        EXPECT_NEAR(page.size.height(), 842, 0.5);
        EXPECT_TRUE(page.text.contains(QString::fromUtf8("Relatório"))) << page.text;
        EXPECT_TRUE(page.text.contains(QStringLiteral("Nome"))) << "the heading row, repeated";
        // The header's tab stop at 130 mm; the footer's date ends at the right margin.
        const PdfWord* issued = wordOn(page, QString::fromUtf8("Emissão"));
        ASSERT_NE(issued, nullptr);
        // The tab counts from the left margin, not from the paper's edge: 28.35 + 368.50 = 396.85
        // points.
        EXPECT_NEAR(issued->box.left(), margin + 130 * kPointsPerMillimetre, 0.5);
        const PdfWord* date = nullptr;
        // The pattern is anchored at both ends, so only a word that is a date and nothing else
        // matches. The pointer refers into page.words and is good only while pages lives.
        for (const PdfWord& word : page.words)
            if (QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(word.text).hasMatch()) date = &word;
        ASSERT_NE(date, nullptr);
        // The sheet's width is in twips, 20 to the point: 11906 / 20 - 28.35 gives about 566.95
        // points.
        EXPECT_NEAR(date->box.right(), sheet.scaleWidth() / 20 - margin, 0.5);
    }
    EXPECT_TRUE(pages[0].text.contains(QString::fromUtf8("Página 1 de 2")));
    EXPECT_TRUE(pages[1].text.contains(QString::fromUtf8("Página 2 de 2")));
    EXPECT_TRUE(pages[0].text.contains(QString::fromUtf8("Compensação")));
    EXPECT_TRUE(pages[0].text.contains(QString::fromUtf8("João da Conceição 1")));

    // The heading's left border line, its shading beside the word, and the picture.
    const PdfPage& first = pages[0];
    const PdfWord* name = wordOn(first, QStringLiteral("Nome"));
    ASSERT_NE(name, nullptr);
    const double middle = name->box.center().y();
    EXPECT_LT(pixelAt(first, margin + 0.4, middle).lightness(), 80) << "the border line";
    // Twenty points, about 42 pixels, past the word is clear of its letters but still inside the
    // heading's first cell.
    const QColor shading = pixelAt(first, name->box.right() + 20, middle);
    // The colour constant holds blue in its high byte and red in its low one, so 0xFFE0C0 reads
    // back as red C0, green E0, blue FF.
    EXPECT_NEAR(shading.red(), 0xC0, 6);
    EXPECT_NEAR(shading.green(), 0xE0, 6);
    EXPECT_NEAR(shading.blue(), 0xFF, 6);
    int red = 0;
    // Stepping by 2 both ways visits a quarter of the pixels, hence the division by 4 in the
    // expected area: 236.2 × 118.1 / 4 is about 6975, give or take 349.
    for (int y = 0; y < first.render.height(); y += 2)
        for (int x = 0; x < first.render.width(); x += 2) {
            const QColor pixel = first.render.pixelColor(x, y);
            if (isRed(pixel)) ++red;
        }
    const double pictureArea =
        40 * 20 * kPointsPerMillimetre * kPointsPerMillimetre * kPixelsPerPoint * kPixelsPerPoint / 4;
    EXPECT_NEAR(red, pictureArea, pictureArea * 0.05) << "the picture, 40 × 20 mm";
}

// The preview draws the same page: the printer's line breaks, and a picture of the sheet's size.
TEST_F(PdfSampleTest, ThePreviewPageIsTheSheetAtTheScreensResolution) {
    ASSERT_EQ(doc->Pages(), 2);
    PreviewPicture picture(std::make_shared<FontMetrics600>());
    PreviewPage(*doc, picture, 1);
    const QImage& image = picture.image();
    // A screen pixel is 15 twips, so an A4 width of 11906 twips gives 793.7, rounded to 794.
    EXPECT_EQ(image.width(), qRound(sheet.scaleWidth() / 15));
    EXPECT_EQ(image.height(), qRound(sheet.scaleHeight() / 15));
    SaveRenderArtifact(image, QStringLiteral("print_sample_preview1"));
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image.pixelColor(x, y))) ++red;
    // The heading's border, 8 pixels of the screen here, covers the picture's lowest rows.
    const double area = 40 * 20 * 56.7 * 56.7 / 225;
    // A millimetre is 56.7 twips and a pixel covers 15 × 15 = 225 square twips, so the full
    // picture is about 11431 pixels. The count must lie above 10287 and at most at 11659; the low
    // side is wider for the rows the border hides.
    EXPECT_GT(red, area * 0.9);
    EXPECT_LE(red, area * 1.02);
}

// The picture draws a page over the last one's pixels only when nothing else holds them: a page handed out keeps
// what it shows, and a page drawn over another shows nothing of it.
TEST_F(PdfSampleTest, APreviewPageHandedOutKeepsItsPixelsAndTheNextPageStartsBlank) {
    ASSERT_EQ(doc->Pages(), 2);
    PreviewPicture fresh(std::make_shared<FontMetrics600>());
    PreviewPage(*doc, fresh, 2);
    // The reference page comes from a picture that has drawn nothing else, so it cannot carry
    // traces of page 1.
    const QImage secondAlone = fresh.image().copy();

    PreviewPicture picture(std::make_shared<FontMetrics600>());
    PreviewPage(*doc, picture, 1);
    // This QImage shares its pixels with the one it is copied from, which is the case under test;
    // the deep copy() below is what its contents are compared with afterwards.
    const QImage handedOut = picture.image();
    const QImage firstPage = handedOut.copy();
    PreviewPage(*doc, picture, 2);
    EXPECT_TRUE(handedOut == firstPage) << "the page handed out was drawn over";
    EXPECT_TRUE(picture.image() == secondAlone);

    PreviewPage(*doc, picture, 1);
    PreviewPage(*doc, picture, 2); // over page 1's pixels, which no one else holds now
    EXPECT_TRUE(picture.image() == secondAlone) << "page 1 shows through page 2";
}

} // namespace
