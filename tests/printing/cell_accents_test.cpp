// Names that begin with an accented capital in the first line of framed cells, in the fonts of the report tables:
// on the preview's page at 100 % and on the printed PDF (read back and rendered at 150 dpi by Poppler), every
// accent stands below the rule above its cell with a clear row of pixels between, so "Íris" does not read "Iris".
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/text_pieces.h"
#include "printing/engine/page_loop.h"
#include "tests/printing/preview_cells.h"
#include "tests/printing/printed_pdf.h"
#include "tests/support/render_artifacts.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kPdfTwipsPerPixel = 1440.0 / 150; // the reader renders pages at 150 dpi
constexpr int kRuleDarkness = 128;
constexpr int kInkDarkness = 64; // a quarter of a pixel inked
constexpr int32_t kHeadingGround = 0xE0E0E0;
constexpr double kBlankAfterText = 60; // twips: where the cell shows its top rule and nothing else

int darkness(const QImage& image, int x, int y) {
    return 255 - qGray(image.pixel(x, y));
}

// The darkest pixel of row `y` between two columns.
int rowDarkness(const QImage& image, int y, int from, int to) {
    int darkest = 0;
    for (int x = from; x <= to; ++x)
        darkest = std::max(darkest, darkness(image, x, y));
    return darkest;
}

// The rows of pixels that show the rule drawn at `ruleY` twips, found between two columns where nothing else is.
struct RuleRows {
    int first = 0;
    int last = 0;
};

std::optional<RuleRows> ruleRows(const QImage& image, double twipsPerPixel, double ruleY, int from, int to) {
    const int near = static_cast<int>(std::lround(ruleY / twipsPerPixel));
    std::optional<RuleRows> rows;
    for (int y = std::max(0, near - 2); y <= std::min(image.height() - 1, near + 2); ++y) {
        if (rowDarkness(image, y, from, to) < kRuleDarkness) continue;
        if (!rows) rows = RuleRows{y, y};
        rows->last = y;
    }
    return rows;
}

// A text at the top of a framed cell, in page twips.
struct TextInCell {
    QString text;
    double x = 0;          // where the text starts, twips
    double width = 0;      // of the whole text
    double firstWidth = 0; // of its first character
    double ruleY = 0;      // the rule above it
};

// Clear rows between the rule above a text and the first row its first character inks, on `image` at
// `twipsPerPixel`; none when the rule is not found.
std::optional<int> clearRowsBelowRule(const QImage& image, double twipsPerPixel, const TextInCell& cell) {
    auto column = [&](double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel)); };
    const int blankFrom = column(cell.x + cell.width + kBlankAfterText);
    const std::optional<RuleRows> rule = ruleRows(image, twipsPerPixel, cell.ruleY, blankFrom, blankFrom + 3);
    if (!rule) return std::nullopt;
    // The middle of the first character, clear of the left rule, which the inner margin leaves close by.
    const int from = column(cell.x + cell.firstWidth / 4);
    const int to = std::max(from, column(cell.x + cell.firstWidth * 3 / 4));
    int clear = 0;
    for (int y = rule->last + 1; y < image.height() && rowDarkness(image, y, from, to) < kInkDarkness; ++y)
        ++clear;
    return clear;
}

class CellAccentsTest : public PdfPrintingTest {
protected:
    void SetUp() override {
        PdfPrintingTest::SetUp();
        document = std::make_unique<qcDocument>(); // on the page values the printer set up
    }
    void TearDown() override {
        document.reset();
        PdfPrintingTest::TearDown();
    }

    // One row of three framed cells a template family, as the report tables frame theirs: a printer pixel of line,
    // a printer pixel of inner margin.
    void addRow(const QString& family, const QString& font, float size, bool bold, int32_t ground,
                const QStringList& names) {
        doc().CreateColumns(3, family, true, font, size, 0, 0, 0, 0, 0, {1, 1, 1});
        for (int column = 1; column <= 3; ++column) {
            auto cell = asFormatBlock(doc().Templates().Item(family + QString::number(column)));
            cell->BorderSet(border_side::kAll, 1, 0, ground);
            cell->setFontBold(bold);
        }
        QVariantList texts;
        for (const QString& name : names)
            texts << name;
        doc().InsertRow(family, {}, false, texts);
    }

    // The texts drawn on page 1 that begin with one of the names, each with the rule above it.
    std::vector<TextInCell> namesIn(const RecordedPreviewPage& page, const QStringList& names) {
        const FontMetrics600 metrics;
        std::vector<TextInCell> cells;
        for (const RecordedPreviewPage::Text& text : page.texts()) {
            if (!names.contains(text.text)) continue;
            text_pieces::GraphemeWalk graphemes(text.text);
            const QString first = text.text.left(graphemes.endOf(0));
            TextInCell cell{text.text, text.x, metrics.textWidth(text.font, text.text),
                            metrics.textWidth(text.font, first), 0};
            for (const RecordedPreviewPage::Rule& rule : page.rules()) {
                const bool across = rule.y1 == rule.y2 && std::min(rule.x1, rule.x2) <= text.x &&
                                    std::max(rule.x1, rule.x2) >= text.x + cell.width;
                if (across && rule.y1 <= text.y && rule.y1 > cell.ruleY) cell.ruleY = rule.y1;
            }
            cells.push_back(cell);
        }
        return cells;
    }

    std::unique_ptr<qcDocument> document;
    qcDocument& doc() { return *document; }
};

TEST_F(CellAccentsTest, AnAccentStandsBelowTheRuleAboveItsCellWithAGap) {
    const QStringList names = {QString::fromUtf8("Íris"),   QString::fromUtf8("Élcio"), QString::fromUtf8("Ângela"),
                               QString::fromUtf8("Índice"), QString::fromUtf8("Área"),  QString::fromUtf8("Ônibus"),
                               QString::fromUtf8("Úrsula"), QString::fromUtf8("Ítalo"), QString::fromUtf8("Âmbar")};
    addRow(QStringLiteral("H"), QStringLiteral("Verdana"), 9, true, kHeadingGround, names.mid(3, 3));
    addRow(QStringLiteral("D"), QStringLiteral("Verdana"), 8, false, -1, names.mid(0, 3));
    addRow(QStringLiteral("A"), QStringLiteral("Arial"), 10, true, -1, names.mid(6, 3));
    ASSERT_EQ(doc().Pages(), 1);

    RecordedPreviewPage preview;
    PreviewPage(doc(), preview, 1);
    const QImage previewPage = preview.image();
    SaveRenderArtifact(previewPage, QStringLiteral("acentos_previa"));
    const std::vector<TextInCell> cells = namesIn(preview, names);
    ASSERT_EQ(cells.size(), size_t(names.size()));
    for (const TextInCell& cell : cells) {
        ASSERT_GT(cell.ruleY, 0) << cell.text;
        const std::optional<int> clear = clearRowsBelowRule(previewPage, PreviewPicture::kTwipsPerPixel, cell);
        ASSERT_TRUE(clear) << cell.text << ": the rule above is not on the preview's page";
        EXPECT_GE(*clear, 1) << cell.text << " on the preview's page";
    }

    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed: the PDF was not read back";
    const std::vector<PdfPage> pages =
        printAndReadPdf(doc(), sheet, pathInProgramFolder(QStringLiteral("acentos.pdf")), QStringLiteral("acentos"));
    ASSERT_EQ(pages.size(), 1u);
    for (const TextInCell& cell : cells) {
        const std::optional<int> clear = clearRowsBelowRule(pages.front().render, kPdfTwipsPerPixel, cell);
        ASSERT_TRUE(clear) << cell.text << ": the rule above is not on the printed page";
        EXPECT_GE(*clear, 1) << cell.text << " on the printed page";
    }
}

} // namespace
