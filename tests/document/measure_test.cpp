#include "document/font_metrics_600.h"
#include "document/line_scanner.h"
#include "document/markup.h"
#include "document/page_values.h"
#include "document/qcFormatBlock.h"
#include "document/units.h"
#include "platform/vb_error.h"
#include "tests/document/document_test.h"

#include <QFontDatabase>
#include <functional>
#include <vector>

namespace {

// Blocks in Arial 10; the inner margin is 0 unless a case sets it.
class MeasureTest : public LayoutTest {
protected:
    static void styleAsArial10(qcFormatBlock& block) {
        block.setFontName(QStringLiteral("Arial"));
        block.setFontSize(10);
        block.setBorderMargin(0);
    }
};

// setUp runs after the text and the width of 1000 are set, so it can override both. starts holds
// positions counted from 1, tags included, and its size is the expected number of lines. height
// and rowHeight part ways where a block has top space or a maximum height.
struct MeasureCase {
    const char* name;
    QString text;
    std::function<void(qcFormatBlock&)> setUp;
    std::vector<int32_t> starts;
    std::vector<float> heights;
    float height;
    float rowHeight;
};

// FORCE ends a segment here, not the line: the page text and the date share one line, which is as
// high as the 12-point date, 240 twips.
QString standardFooter() {
    return QStringLiteral("Página #PageNumber# de #pagetotal#<FORCE><ALIGN=RIGHT><SIZE=12>#shortdate#");
}

TEST_F(MeasureTest, LineStartsAndHeightsFollowTheBreakRules) {
    const auto nothing = [](qcFormatBlock&) {};
    // A line's start is that of its last segment with text. In the row with two tab lines, Nome
    // takes 4 positions and the tag 9, so the first line starts at 14; a tab with nothing after it
    // leaves the start at 1. In the CR LF row the SIZE tag stands on an otherwise empty line,
    // which still gets 12 × 20 = 240. The inner margin goes above the first line and below the
    // last, so a single line takes it twice.
    const MeasureCase cases[] = {
        {"empty text", QString(), nothing, {1}, {200}, 200, 200},
        {"wrap at a blank", QStringLiteral("aaaa bbbb cc"), nothing, {1, 11}, {200, 200}, 400, 400},
        {"over-long word", QStringLiteral("abcdefghijkl"), nothing, {1, 11}, {200, 200}, 400, 400},
        {"ends with a tab stop", QStringLiteral("Nome<TAB=15>"), nothing, {1}, {200}, 200, 200},
        {"standard footer with a date",
         standardFooter(),
         [](qcFormatBlock& b) {
             // The page text alone has 14 characters, 1400 twips, and would not fit the usual
             // 1000.
             pageValues().AvailWidthTwip = 3000;
             b.setUseFieldText(true);
             // With page 3 of 10 filled in, 14 characters and the 7 of the FORCE tag come before
             // the date's segment, hence the start at 22.
             b.SetFields(3, 10, QStringLiteral("Horalis"));
         },
         {22}, // after "Página 3 de 10<FORCE>": the start of the line's last segment
         {240},
         240,
         240},
        {"CR LF CR LF", QStringLiteral("ab\r\n<SIZE=12>\r\ncd"), nothing, {1, 5, 16}, {200, 240, 240}, 680, 680},
        {"a tab line then another",
         QStringLiteral("Nome<TAB=300>Ana\r\nxxxxxxxxxx"),
         nothing,
         {14, 19},
         {200, 200},
         400,
         400},
        {"line spacing under every line",
         QStringLiteral("aaaa bbbb cc"),
         [](qcFormatBlock& b) { b.setLineSpacing(30); },
         {1, 11},
         {230, 230},
         460,
         460},
        {"indents wider than the page",
         QStringLiteral("abc"),
         [](qcFormatBlock& b) {
             // Indents of 1200 twips leave no room in 1000. The block gets one placeholder line
             // with start 0 and height 0, and its height is the top space alone.
             b.setIndentLeft(600);
             b.setIndentRight(600);
             b.setTop(100);
         },
         {0},
         {0},
         100,
         0},
        {"top space of a flowing block",
         QStringLiteral("ab"),
         [](qcFormatBlock& b) { b.setTop(100); },
         {1},
         {200},
         300,
         200},
        {"absolute block with MaxHeight",
         QStringLiteral("ab"),
         [](qcFormatBlock& b) {
             // For an absolute block the top space stays out of the height, and the row height is
             // MaxHeight instead of the text's 200.
             b.setAbsolute(true);
             b.setTop(100);
             b.setMaxHeight(500);
         },
         {1},
         {200},
         200,
         500},
        {"inner margin without a border",
         QStringLiteral("aaaa bbbb cc"),
         [](qcFormatBlock& b) { b.setBorderMargin(10); },
         {1, 11},
         {210, 210},
         420,
         420},
        {"border lines and margin narrow the text",
         QStringLiteral("aaaaaaaaaaa"), // room 970: the tenth character wraps
         [](qcFormatBlock& b) { b.BorderSet(15, 2, 0, -1, 10); },
         {1, 10},
         {200 + 4.8f + 10, 200 + 4.8f + 10},
         400 + 9.6f + 20,
         400 + 9.6f + 20},
        {"a framed block's last character that does not fit goes to a line of its own",
         QStringLiteral("aaaaaaaaab"), // room 970
         [](qcFormatBlock& b) { b.BorderSet(15, 2, 0, -1, 10); },
         {1, 10},
         {200 + 4.8f + 10, 200 + 4.8f + 10},
         400 + 9.6f + 20,
         400 + 9.6f + 20},
        {"one line takes the margin twice",
         QStringLiteral("ab"),
         [](qcFormatBlock& b) { b.BorderSet(border_side::kTop, 1, 0, -1, 10); },
         {1},
         {200 + 2.4f + 20},
         200 + 2.4f + 20,
         200 + 2.4f + 20},
        // At 4 points the capitals' accents stand 16 twips below the line's top: 8 short of the 24 a framed cell
        // keeps clear of the rule above, which its first line adds. A larger size has them far enough below.
        {"a framed block's first line leaves room for the accents of its capitals",
         QStringLiteral("ab\r\ncd"),
         [](qcFormatBlock& b) {
             b.setFontSize(4);
             // A border of width 1 adds 2.4 twips a side. The first line is 80 + 2.4 + 10 plus the
             // 8 for the accents; the last has the same border and margin below it, without the 8.
             b.BorderSet(15, 1, 0, -1, 10);
         },
         {1, 5},
         {80 + 2.4f + 10 + 8, 80 + 2.4f + 10},
         160 + 4.8f + 20 + 8,
         160 + 4.8f + 20 + 8},
        {"without a frame no room for accents",
         QStringLiteral("ab"),
         [](qcFormatBlock& b) {
             b.setFontSize(4);
             b.setBorderMargin(10);
         },
         {1},
         {80 + 20},
         80 + 20,
         80 + 20},
    };
    for (const MeasureCase& c : cases) {
        // Set again for each case, because a setUp may widen the page and the page values are
        // shared.
        pageValues().AvailWidthTwip = 1000;
        qcFormatBlock block;
        styleAsArial10(block);
        block.setText(c.text);
        c.setUp(block);
        block.GetSize();
        // A wrong count ends the test here, since the loop below asks for lines by number.
        ASSERT_EQ(block.LineCount(), static_cast<int32_t>(c.starts.size())) << c.name;
        for (size_t n = 1; n <= c.starts.size(); ++n) {
            EXPECT_EQ(block.LineStart(static_cast<int32_t>(n)), c.starts[n - 1]) << c.name << " line " << n;
            EXPECT_FLOAT_EQ(block.LineHeight(static_cast<int32_t>(n)), c.heights[n - 1]) << c.name << " line " << n;
        }
        EXPECT_FLOAT_EQ(block.LineHeight(0), 0) << c.name;
        EXPECT_FLOAT_EQ(block.HeightTwip(), c.height) << c.name;
        EXPECT_FLOAT_EQ(block.RowHeight(), c.rowHeight) << c.name;
    }
}

// A heading too wide for its room is laid out in the size at which its widest line and a blank fit, its first
// line dropped so the baseline stays where the base size puts it (ascent 16 twips a point); the base size stays.
TEST_F(MeasureTest, AShrinkToFitBlockIsLaidOutInTheSizeAtWhichEveryLineFits) {
    struct Case {
        const char* name;
        QString text;
        float size;
        int32_t lines;
    };
    // At 10 points these take 1200 twips, so the size becomes 8.33.
    const float shrunk = 10 * 1000 / 1200.0f; // eleven characters and a blank in 1000 twips
    const Case cases[] = {
        {"a text with a blank to spare keeps its size", QStringLiteral("aaaaaaaaa"), 10, 1},
        // At 10 × 1000 / 1100 points the line would end a fraction past the room rounded to whole twips.
        {"one character more shrinks it a tenth of a point further", QStringLiteral("aaaaaaaaaa"), 8.99f, 1},
        {"words stay on one line", QStringLiteral("aaaaa aaaaa"), shrunk, 1},
        {"the widest of its lines decides", QStringLiteral("aaaaa aaaaa\r\nbb"), shrunk, 2},
    };
    for (const Case& c : cases) {
        pageValues().AvailWidthTwip = 1000;
        qcFormatBlock block;
        styleAsArial10(block);
        block.setShrinkToFit(true);
        block.setText(c.text);
        block.GetSize();
        EXPECT_NEAR(block.LaidOutFontSize(), c.size, 0.01) << c.name;
        // The fitted size is kept apart from the block's own, unlike in LineJustifyAdjustFontSize,
        // which replaces FontSize.
        EXPECT_EQ(block.FontSize(), 10) << c.name;
        ASSERT_EQ(block.LineCount(), c.lines) << c.name;
        const float drop = 16 * (10 - block.LaidOutFontSize());
        EXPECT_NEAR(block.FittedTextDrop(), drop, 0.01) << c.name;
        EXPECT_NEAR(block.LineHeight(1), 20 * block.LaidOutFontSize() + drop, 0.01) << c.name;
    }
}

TEST_F(MeasureTest, WidthsOfTheTextOnOneLineAndOfItsWidestWord) {
    qcFormatBlock block;
    styleAsArial10(block);
    block.setText(QStringLiteral("aaaa bb-cc dddddddddddd"));
    block.GetSize();
    EXPECT_EQ(block.MaxTextWidth(), 2300); // every line's width, the blanks it wrapped at included
    // Four characters, as in aaaa. Neither bb-cc with its hyphen (500) nor the twelve-character
    // word, too long for a line (1200), sets this width.
    EXPECT_FLOAT_EQ(block.MinTextWidth(), 400);
    EXPECT_FLOAT_EQ(block.WidthTwip(), 1000); // several lines: the room of the last
}

TEST_F(MeasureTest, WithoutRoomTheBlockStaysMarkedChanged) {
    qcFormatBlock block;
    styleAsArial10(block);
    block.setText(QStringLiteral("abc"));
    // The indent takes the whole 1000 twips. GetSize then puts down a single line with start 0 and
    // leaves the mark, so the block is measured again once there is room.
    block.setIndentLeft(1000);
    block.GetSize();
    EXPECT_TRUE(block.ItemChanged());
    EXPECT_EQ(block.LineCount(), 1);
    EXPECT_EQ(block.LineStart(1), 0);
    block.setIndentLeft(0);
    block.GetSize();
    EXPECT_FALSE(block.ItemChanged());
    EXPECT_FLOAT_EQ(block.HeightTwip(), 200);
}

TEST_F(MeasureTest, ABlockNotMarkedChangedIsMeasuredOnlyWhenForced) {
    qcFormatBlock block;
    styleAsArial10(block);
    block.setText(QStringLiteral("abc"));
    block.GetSize();
    pageValues().AvailWidthTwip = 100; // the page narrowed without the block being told
    block.GetSize();
    EXPECT_EQ(block.LineCount(), 1);
    // Until here the old result stands although the page values have changed. Forced, 300 twips of
    // text meet a room of 100 and no longer fit on one line.
    block.GetSize(0, true);
    EXPECT_EQ(block.LineCount(), 2);
}

TEST_F(MeasureTest, MeasuringLeavesTheBlocksCurrentMarkupAndTakesThePrintersFont) {
    qcFormatBlock block;
    styleAsArial10(block);
    block.setText(QStringLiteral("<TAB=300 ALIGN=RIGHT>a<SIZE=14><B>b"));
    // Differs from the 2 that ALIGN=RIGHT in the text stands for, so a measure that wrote its own
    // alignment back to the block would show.
    block.setCurAlignment(1);
    block.GetSize();
    EXPECT_EQ(block.CurAlignment(), 1);
    EXPECT_FLOAT_EQ(block.CurIndentLeft(), 0);
    EXPECT_FLOAT_EQ(paper.font().size, 14); // as the last tag left it
    EXPECT_TRUE(paper.font().bold);
    // The larger of the two sizes on the line decides: 14 × 20.
    EXPECT_FLOAT_EQ(block.LineHeight(1), 280);
}

TEST_F(MeasureTest, EscapedDataMeasuresAndPrintsAsLiteralText) {
    qcFormatBlock block;
    styleAsArial10(block);
    pageValues().AvailWidthTwip = 3000;
    block.setText(QStringLiteral("Nome<TAB=15>") + markup::escape(QStringLiteral("<SIZE=200>Ana x<FORCEy")));
    block.GetSize();
    EXPECT_EQ(block.LineCount(), 1);
    // Nome and the tab tag take 12 positions. The 22 escaped characters after them make the 2200
    // twips below, so none of them was taken as part of a tag, and Nome does not count towards
    // that width.
    EXPECT_EQ(block.LineStart(1), 13);
    EXPECT_FLOAT_EQ(block.LineHeight(1), 200);
    EXPECT_EQ(block.MaxTextWidth(), 2200);
    EXPECT_FLOAT_EQ(paper.font().size, 10);
}

TEST_F(MeasureTest, LineJustifyShrinksTheFontUntilTheWidestLineFits) {
    qcFormatBlock block;
    styleAsArial10(block);
    block.setText(QStringLiteral("abcde\r\nabcdefghijklmnopqrst\r\nabc"));
    block.GetSize();
    block.LineJustifyAdjustFontSize();
    // At 10 points the middle line takes 2000 twips, so the size is halved. It becomes the block's
    // own FontSize, and the mark makes the next GetSize measure with it.
    EXPECT_FLOAT_EQ(block.FontSize(), 5); // 20 characters in 1000 twips
    EXPECT_TRUE(block.ItemChanged());

    // At the 5 points left by the first call this text is 100000 twips wide, which would ask for
    // 0.05 points.
    block.setText(QString(2000, u'x'));
    block.LineJustifyAdjustFontSize();
    EXPECT_FLOAT_EQ(block.FontSize(), 1); // never below 1 point

    // The calls above changed the size itself, so it has to be set back first.
    block.setFontSize(10);
    block.setIndentLeft(1000); // no room: nothing changes
    block.LineJustifyAdjustFontSize();
    EXPECT_FLOAT_EQ(block.FontSize(), 10);
}

// Metrics that fail as a printer that stopped answering does.
class FailingMetrics : public FixedMetrics {
public:
    explicit FailingMetrics(int32_t number) : m_number(number) {}
    // Fails as soon as the layout asks for a character's width. The error number decides what
    // GetSize shows: 5 brings the full error report, 482 the short notice about the printer.
    float graphemeWidth(const FontSpec&, QStringView) const override {
        throw VbError(m_number, QStringLiteral("Printer error"));
    }

private:
    int32_t m_number;
};

TEST_F(MeasureTest, AFailureIsReportedOnceAndKeepsThePreviousMeasure) {
    qcFormatBlock block;
    styleAsArial10(block);
    block.setText(QStringLiteral("ab"));
    block.GetSize();

    PaperPrinter failing(std::make_shared<FailingMetrics>(5));
    setPrinter(&failing);
    host.expectMessage(QStringLiteral("Local : GetSize"));
    // Forced, because the first measure cleared the mark and an unforced call would not reach the
    // failing metrics.
    block.GetSize(0, true);
    EXPECT_TRUE(host.transcript().back().text.contains(QStringLiteral("Área : Módulo de classe qcFormatBlock")));
    EXPECT_TRUE(host.transcript().back().text.contains(QStringLiteral("Printer error\r\nLinha: 9")));
    EXPECT_EQ(block.LineCount(), 1);
    EXPECT_FLOAT_EQ(block.HeightTwip(), 200);

    PaperPrinter unavailable(std::make_shared<FailingMetrics>(482));
    setPrinter(&unavailable);
    // A new text marks the block changed, so the next call measures without being forced.
    block.setText(QStringLiteral("abc"));
    host.expectMessage(QStringLiteral("Houve um erro ao tentar obter informações de sua impressora."));
    block.GetSize();
    EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
    EXPECT_TRUE(block.ItemChanged()); // measured again at the next pagination
    // setPrinter was given the address of a local that is gone when the test ends, so the
    // fixture's printer must be back before then.
    setPrinter(&paper);
}

TEST_F(MeasureTest, MessageErrShowsTheProgramsErrorReport) {
    qcFormatBlock block;
    host.expectMessage(QStringLiteral("Núm.: 91"));
    block.MessageErr(91, QStringLiteral("Object not set"), QStringLiteral("GetSize"), QStringLiteral("Área X"), true);
    EXPECT_EQ(host.transcript().back().title, QStringLiteral("Erro - Ajude-nos a resolver."));
    EXPECT_TRUE(host.transcript().back().text.contains(QStringLiteral("PROBLEMA OCORRIDO:\r\nObject not set")));
}

// Real metrics give widths that depend on the installed fonts; where this family is missing, the
// test that needs it is skipped.
bool hasLiberationSans() {
    return QFontDatabase::families().contains(QStringLiteral("Liberation Sans"));
}

TEST_F(MeasureTest, ARealParagraphBreaksAlikeTwiceAndItsLinesAddUpToOneLine) {
    if (!hasLiberationSans()) GTEST_SKIP() << "Liberation Sans is not installed";
    PaperPrinter real(std::make_shared<FontMetrics600>());
    setPrinter(&real);
    pageValues().DocScaleMode = scale_mode::kMillimetres;
    pageValues().AvailWidthTwip = modDeclare::ToTwips(scale_mode::kMillimetres, 100);
    const QString paragraph = QStringLiteral(
        "O banco de horas guarda, para cada funcionário, as horas trabalhadas além da jornada e as horas devidas, "
        "mês a mês, e mostra o saldo de cada um na janela principal. Os relatórios imprimem o extrato mensal, o "
        "anual e o espelho do ponto, com cabeçalho, rodapé e a data de emissão.");
    qcFormatBlock block;
    block.setFontName(QStringLiteral("Arial"));
    block.setFontSize(10);
    block.setText(paragraph);
    block.GetSize();
    const std::vector<int32_t> starts = block.GetLineStarts();
    const std::vector<float> heights = block.GetLineHeights();
    // Forced, as the block is no longer marked and would otherwise answer with the first result
    // without measuring.
    block.GetSize(0, true);
    EXPECT_EQ(block.GetLineStarts(), starts);
    EXPECT_EQ(block.GetLineHeights(), heights);
    EXPECT_GT(block.LineCount(), 2);

    MarkupState state;
    bool shown = false;
    // The scanner is given a printer but no font, so the printer must hold the block's own before
    // the scan.
    real.setFont(FontSpec{QStringLiteral("Arial"), 10});
    // Scans the paragraph again without the block. tags and scanner are given the same state: the
    // scanner passes the index of a "<" to applyAt, and what a tag changes in the state is there
    // for the rest of the scan.
    TagApplier tags(paragraph, block.baseStyle(), state, real, real, shown);
    LineScanner::Options options;
    options.areaWidth = pageValues().AvailWidthTwip;
    LineScanner scanner(
        paragraph, state, [&](qsizetype open) { return tags.applyAt(open); }, real, options);
    double sum = 0;
    while (const std::optional<LineSegment> segment = scanner.next())
        sum += segment->width;
    // Breaking may lose no width: the segments, blanks at the line ends included, add up to the
    // paragraph set as one line.
    EXPECT_NEAR(sum, real.textWidth(paragraph), 1);
    // Allows half a twip for each line, the most that rounding a line's width to a whole twip can
    // shift it.
    EXPECT_NEAR(block.MaxTextWidth(), real.textWidth(paragraph), block.LineCount() / 2.0);
    setPrinter(&paper);
}

} // namespace
