#include "document/page_values.h"
#include "document/paper_printer.h"
#include "printing/engine/page_items.h"
#include "printing/engine/page_loop.h"
#include "printing/engine/preview_picture.h"
#include "printing/engine/sheet_printer.h"
#include "tests/printing/printing_test.h"
#include "tests/support/fake_printers.h"
#include "tests/support/mirror_document.h"

#include "platform/scripted_ui_host.h"

#include <QStringList>

namespace {

class PageLoopTest : public PrintingTest {
protected:
    void printPages(int32_t first, int32_t last, DrawTarget& target) {
        bool draw = false;
        PrintText(*doc, target, first, last, draw);
    }
    void printPages(int32_t first, int32_t last) { printPages(first, last, paper); }

    // A paragraph of words of one to seven letters.
    static QString paragraph(int words) {
        QStringList parts;
        for (int w = 0; w < words; ++w)
            parts << QString(1 + (w * 5) % 7, QChar(u'a' + w % 26));
        return parts.join(u' ');
    }
};

TEST_F(PageLoopTest, DrawnLinesStartWhereTheLineTableSays) {
    doc->AddFormatBlock(paragraph(300), QStringLiteral("Arial"), 10, false, false, false, 0, 3);
    const auto block = doc->DocumentItems().RecentFormatBlock();
    doc->Pages();
    printPages(1, 1);
    const std::vector<QString> lines = lineTexts(textsDrawn());
    ASSERT_EQ(static_cast<int32_t>(lines.size()), block->LineCount());
    const QString text = block->Text();
    for (int32_t k = 1; k <= block->LineCount(); ++k) {
        const int32_t end = k < block->LineCount() ? block->LineStart(k + 1) - 1 : static_cast<int32_t>(text.size());
        EXPECT_EQ(lines[size_t(k - 1)], text.mid(block->LineStart(k) - 1, end - block->LineStart(k) + 1).trimmed())
            << "line " << k;
    }
}

// A block longer than a page is cut where pagination cut it: every line is drawn once, on the page it was laid
// out on.
TEST_F(PageLoopTest, ABlockCutAcrossPagesDrawsEveryLineOnce) {
    addBareBlock(20);
    const auto longBlock = addBareBlock(150);
    addBareBlock(3);
    const int16_t pages = doc->Pages();
    ASSERT_EQ(pages, 3);
    printPages(1, pages);
    EXPECT_EQ(textsDrawn().size(), 173u);
    // Page by page from each page's record: the same lines, the continued part at the top of the body.
    paper.clearCalls();
    printPages(2, 2);
    const std::vector<Drawn> second = textsDrawn();
    ASSERT_FALSE(second.empty());
    EXPECT_FLOAT_EQ(second.front().y, pageValues().MarginTopTwip);
    const PageInfo record = doc->GetPageInfo(2);
    EXPECT_EQ(record.FirstItem, 2);
    EXPECT_EQ(second.size(), static_cast<size_t>(doc->GetPageInfo(3).StartLine - record.StartLine));
}

TEST_F(PageLoopTest, ThePageLoopRecordsTheNextPagesAsPaginationDid) {
    buildMirrorDocument(*doc, 3);
    const int16_t pages = doc->Pages();
    std::vector<PageInfo> paginated;
    for (int32_t n = 1; n <= pages; ++n)
        paginated.push_back(doc->GetPageInfo(n));
    printPages(1, pages);
    for (int32_t n = 2; n <= pages; ++n) {
        SCOPED_TRACE(n);
        const PageInfo drawn = doc->GetPageInfo(n);
        const PageInfo& laidOut = paginated[size_t(n - 1)];
        EXPECT_EQ(drawn.FirstItem, laidOut.FirstItem);
        EXPECT_EQ(drawn.StartLine, laidOut.StartLine);
        EXPECT_EQ(drawn.StartPos, laidOut.StartPos);
        EXPECT_EQ(drawn.RepeatOn, laidOut.RepeatOn);
        EXPECT_EQ(drawn.RepeatHeight, laidOut.RepeatHeight);
    }
    // Every day row of every employee is drawn once; the heading row also at the top of continued pages.
    int days = 0;
    for (const Drawn& drawn : textsDrawn())
        if (drawn.text.endsWith(QStringLiteral("/01 seg"))) ++days;
    EXPECT_EQ(days, 3 * 31);
}

TEST_F(PageLoopTest, AbsoluteItemsOfEveryPageComeFirstAndTheHeaderOverThem) {
    doc->SetHeaderContent(page_type::kEveryPage, QStringLiteral("Cabeçalho"));
    doc->SetHeader(page_type::kEveryPage, true);
    doc->SetFooterContent(page_type::kEveryPage, QStringLiteral("Rodapé"));
    doc->SetFooter(page_type::kEveryPage, true);
    doc->AddFormatBlock(QStringLiteral("Da página 2"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0,
                        false, true);
    doc->AbsoluteItems().Item(1);
    asFormatBlock(doc->AbsoluteItems().Item(1))->setAbsPage(2);
    doc->AddFormatBlock(QStringLiteral("Todas"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0, false,
                        true);
    addBareBlock(100);
    ASSERT_EQ(doc->Pages(), 2);
    printPages(2, 2);
    const std::vector<QString> lines = lineTexts(textsDrawn());
    ASSERT_GE(lines.size(), 4u);
    const std::vector<Drawn> texts = textsDrawn();
    EXPECT_EQ(texts[0].text, "Todas");
    EXPECT_EQ(texts[1].text, QString::fromUtf8("Da página 2"));
    EXPECT_EQ(texts[2].text, QString::fromUtf8("Cabeçalho"));
    EXPECT_EQ(texts.back().text, QString::fromUtf8("Rodapé"));

    // A page after the last item: header, footer and the absolute items of every page only.
    paper.clearCalls();
    printPages(5, 5);
    std::vector<QString> drawn;
    for (const Drawn& text : textsDrawn())
        drawn.push_back(text.text);
    EXPECT_EQ(drawn, (std::vector<QString>{"Todas", QString::fromUtf8("Cabeçalho"), QString::fromUtf8("Rodapé")}));
    // A first page above the last draws nothing.
    paper.clearCalls();
    printPages(2, 1);
    EXPECT_TRUE(paper.calls().empty());
}

TEST_F(PageLoopTest, ARowOfTextBlocksSharesItsTopAndMovesDownOnce) {
    doc->CreateColumns(3, QStringLiteral("C"), true, QStringLiteral("Arial"), 10, 0, 0, 0, 0, 0, {1, 1, 1});
    doc->InsertRow(QStringLiteral("C"), {}, false, {"um", QStringLiteral("dois\r\ntrês"), "quatro"});
    doc->AddFormatBlock(QStringLiteral("depois"));
    doc->Pages();
    printPages(1, 1);
    const std::vector<Drawn> texts = textsDrawn();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].y, texts[1].y);
    EXPECT_EQ(texts[0].y, texts[3].y);
    EXPECT_LT(texts[0].x, texts[1].x);
    EXPECT_LT(texts[1].x, texts[3].x);
    const float rowHeight = doc->Row_Height(1);
    EXPECT_GT(texts[4].y, texts[0].y + rowHeight - 1) << "below the row's tallest cell";
}

// Framed cells keep their text inside their frame and inner margin: a heading too wide for its column is drawn
// whole on one line in a smaller size, its baseline with its neighbour's, and a right-aligned data cell whose last
// letter does not fit takes that letter to a second line.
TEST_F(PageLoopTest, FramedCellsKeepTheirTextInsideAndAHeadingShrinksToFit) {
    doc->CreateColumns(2, QStringLiteral("H"), true, QStringLiteral("Arial"), 10, 1, 0, 0, 0, 0, {1, 1});
    doc->CreateColumns(2, QStringLiteral("D"), true, QStringLiteral("Arial"), 10, 2, 0, 0, 0, 0, {1, 1});
    for (const QString key : {"H1", "H2", "D1", "D2"}) {
        const auto cell = asFormatBlock(doc->Templates().Item(key));
        cell->BorderSet(border_side::kAll);
        cell->setShrinkToFit(key.startsWith(u'H'));
    }
    const QString heading(60, u'h'); // 6000 twips in a text area of 5373
    const QString data = QString(53, u'd') + u'e';
    doc->InsertRow(QStringLiteral("H"), {}, false, {heading, "ok"});
    doc->InsertRow(QStringLiteral("D"), {}, false, {"x", data});
    doc->Pages();
    printPages(1, 1);

    const float inset = 2 * 2.4f; // the border line and the inner margin, one printer pixel each
    const float columnWidth = pageValues().AvailWidthTwip / 2;
    const auto insideColumn = [&](const DrawCall& text, int column) {
        const float left = pageValues().MarginLeftTwip + columnWidth * float(column - 1);
        return text.x1 >= left + inset - 0.01f && text.x2 <= left + columnWidth - inset + 0.01f;
    };
    std::vector<DrawCall> texts = callsOf(DrawCall::Kind::Text);
    ASSERT_EQ(texts.size(), 5u);
    const DrawCall& shrunk = texts[0];
    EXPECT_EQ(shrunk.text, heading);
    EXPECT_LT(shrunk.font.size, 10);
    EXPECT_GT(shrunk.font.size, 8);
    EXPECT_TRUE(insideColumn(shrunk, 1)) << shrunk.x1 << ".." << shrunk.x2;
    const DrawCall& beside = texts[1];
    EXPECT_EQ(beside.font.size, 10);
    const float ascentPerPoint = FixedMetrics::kAscentPerPoint;
    EXPECT_NEAR(shrunk.y1 + ascentPerPoint * shrunk.font.size, beside.y1 + ascentPerPoint * 10, 0.01);
    EXPECT_EQ(texts[3].text, data.chopped(1));
    EXPECT_EQ(texts[4].text, "e");
    for (const DrawCall& text : {texts[3], texts[4]})
        EXPECT_TRUE(insideColumn(text, 2)) << text.text << " " << text.x1 << ".." << text.x2;
    EXPECT_EQ(asFormatBlock(doc->Templates().Item("H1"))->FontSize(), 10) << "the heading's template keeps its size";
}

TEST_F(PageLoopTest, ATextBlockWithoutItsTemplateIsReportedAndSkipped) {
    doc->AddTemplateBlock(QStringLiteral("Arial"), 10, QStringLiteral("T"));
    doc->AddTextBlock(QStringLiteral("sem modelo"), QStringLiteral("T"));
    doc->AddFormatBlock(QStringLiteral("depois"));
    doc->Pages();
    doc->Templates().Remove(QStringLiteral("T"));
    host.expectMessage(
        QStringLiteral("Error -2147192403 (Index or Key not found in collection) in procedure PrintBlock"));
    RunPlace place{1000, 10000, 0, 0};
    PrintBlock(*doc, paper, 1, 2, place, true);
    EXPECT_EQ(lineTexts(textsDrawn()), (std::vector<QString>{"depois"}));

    // The page loop cannot fit it either: it says so once and draws no further page.
    paper.clearCalls();
    host.expectMessage(QStringLiteral("in procedure PrintText of Módulo de classe qcPrinter"));
    printPages(1, 3);
    EXPECT_TRUE(textsDrawn().empty());
}

// A picture box that records what it is asked to draw, measuring half as wide again as the printer.
class RecordingPicture : public PagePicture {
public:
    class WideMetrics : public FixedMetrics {
    public:
        float textWidth(const FontSpec& font, const QString& text) const override {
            return 1.5f * FixedMetrics::textWidth(font, text);
        }
        float graphemeWidth(const FontSpec& font, QStringView grapheme) const override {
            return 1.5f * FixedMetrics::graphemeWidth(font, grapheme);
        }
    };

    RecordingPicture() : PagePicture(std::make_shared<WideMetrics>()) {}
    float twipsPerPixelX() const override { return 15; }
    float twipsPerPixelY() const override { return 15; }
    void setPageSize(float width, float height) override { size = QSizeF(width, height); }
    void paintPicture(const Picture&, float, float, float, float) override {}

    std::vector<std::pair<float, QString>> texts;
    QSizeF size;

protected:
    void drawText(float, float y, const QString& text) override { texts.emplace_back(y, text); }
    void drawLine(float, float, float, float, int32_t) override {}
    void drawFilledBox(float, float, float, float, int32_t) override {}
};

TEST_F(PageLoopTest, APreviewBreaksEveryLineWhereThePrinterDoes) {
    doc->AddFormatBlock(paragraph(200), QStringLiteral("Arial"), 10, false, false, false, 0, 2);
    doc->AddFormatBlock(QStringLiteral("Nome<TAB=3000>") + paragraph(40));
    doc->Pages();
    printPages(1, 1);
    RecordingPicture picture;
    PreviewPage(*doc, picture, 1);
    EXPECT_EQ(picture.size, QSizeF(pageValues().PageWidthTwip, pageValues().PageHeightTwip));
    std::vector<Drawn> previewed;
    for (const auto& [y, text] : picture.texts)
        previewed.push_back(Drawn{text, 0, y});
    EXPECT_EQ(lineTexts(previewed), lineTexts(textsDrawn()));
}

class SheetPageLoopTest : public PageLoopTest {
protected:
    void SetUp() override {
        PageLoopTest::SetUp();
        setPrinter(&sheet);
        doc = std::make_unique<qcDocument>();
        lowerFlags();
    }
    void TearDown() override {
        sheet.KillDoc();
        PageLoopTest::TearDown();
    }

    FakePrinters printers;
    SheetPrinter sheet{std::make_shared<FixedMetrics>()};
};

TEST_F(SheetPageLoopTest, PagesTwoToFourOnThePrinterStartTwoNewSheets) {
    addBareBlock(400);
    ASSERT_GE(doc->Pages(), 5);
    printPages(2, 4, sheet);
    EXPECT_EQ(sheet.jobPages(), 3);
}

} // namespace

namespace {

// A host whose window events press the progress dialog's Cancel at the `cancelAt`-th yield.
class CancellingHost : public ScriptedUiHost {
public:
    void runPendingEvents() override {
        ScriptedUiHost::runPendingEvents();
        if (processEventsCalls() >= cancelAt) pageValues().PrintCancelled = true;
    }
    int cancelAt = 1;
};

TEST_F(PageLoopTest, ACancelledPrintRunStopsAtItsNextYield) {
    addBareBlock(400);
    ASSERT_GE(doc->Pages(), 5);
    CancellingHost cancelling;
    setUiHost(&cancelling);
    pageValues().Printing = true;
    cancelling.cancelAt = 1;
    printPages(1, 5);
    EXPECT_TRUE(paper.calls().empty()) << "cancelled on entry";

    pageValues().PrintCancelled = false;
    cancelling.cancelAt = cancelling.processEventsCalls() + 4;
    printPages(1, 5);
    const size_t drawn = textsDrawn().size();
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(drawn, 200u) << "not beyond the first page";
    pageValues().Printing = false;
    pageValues().PrintCancelled = false;
    setUiHost(&host);
}

} // namespace

namespace {

using RunTest = PrintingTest;

TEST_F(RunTest, ABlockMovesDownByItsHeightAndAPictureByItsHeightAndTopSpace) {
    const auto block = addBareBlock(3);
    const auto picture = addPictureBox(500);
    picture->setTop(100);
    doc->Pages();
    RunPlace place{1000, 10000, 0, 0};
    PrintBlock(*doc, paper, 1, 2, place, false);
    EXPECT_TRUE(paper.calls().empty()) << "laid out only: neither the text nor the picture's box";
    EXPECT_FLOAT_EQ(place.y, 1000 + block->HeightTwip() + 500 + 100);
    EXPECT_FLOAT_EQ(place.remaining, 10000 - block->HeightTwip() - 600);

    // A run beyond the last item draws nothing and moves nothing.
    RunPlace beyond{1000, 10000, 2, 7};
    PrintBlock(*doc, paper, 3, 3, beyond, true);
    EXPECT_EQ(beyond.y, 1000);
    EXPECT_EQ(beyond.remaining, 10000);
    EXPECT_EQ(beyond.startLine, 2);
    EXPECT_EQ(beyond.startPosition, 7);
}

// A run cut in its last block: the block is given its whole height, so the room left goes below 0, and the run
// says where the block goes on.
TEST_F(RunTest, ARunCutInItsLastBlockSaysWhereItGoesOn) {
    const auto block = addBareBlock(10);
    doc->Pages();
    RunPlace place{1000, 1000, 0, 0};
    PrintBlock(*doc, paper, 1, 1, place, true, 6);
    EXPECT_EQ(textsDrawn().size(), 5u);
    EXPECT_EQ(place.startLine, 6);
    EXPECT_EQ(place.startPosition, block->LineStart(6));
    EXPECT_LT(place.remaining, 0);

    // Continued: its remaining lines, from the top of the rectangle.
    paper.clearCalls();
    RunPlace next{500, 10000, place.startLine, place.startPosition};
    PrintBlock(*doc, paper, 1, 1, next, true);
    const std::vector<Drawn> texts = textsDrawn();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts.front().y, 500);
    EXPECT_EQ(next.startPosition, 0);
    EXPECT_FLOAT_EQ(next.y, 500 + BlockRemainingHeight(*block, 6));
}

} // namespace
