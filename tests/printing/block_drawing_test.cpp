#include "document/paper_printer.h"
#include "printing/engine/block_drawing.h"
#include "tests/printing/printing_test.h"

#include <cmath>

namespace {

class BlockDrawingTest : public PrintingTest {
protected:
    // Draws `block` in a rectangle from (1000, 2000), `width` wide and `height` high; answers PrintItem's result.
    int32_t drawIn(qcFormatBlock& block, float width, float height = 10000, int32_t start = 0, bool draw = true) {
        lineCounter = start > 1 ? lineCounter : 0;
        return PrintItem(block, paper, start, lineCounter, kLeft, kLeft + width, kTop, kTop + height, draw, 0);
    }

    static constexpr float kLeft = 1000;
    static constexpr float kTop = 2000;
    int32_t lineCounter = 0;
};

struct LayoutCase {
    const char* name;
    QString text;
    int32_t alignment;
    float width;
    std::vector<std::tuple<QString, float, float>> drawn; // text, x, y
};

// Widths and tops with the fixed metrics: 100 twips a character, 200 a line.
TEST_F(BlockDrawingTest, LinesBreakAndArePlacedAsTheirAlignmentSays) {
    const QString footer = QString::fromUtf8("Página 1 de 2<FORCE><ALIGN=RIGHT>14/01/2026");
    const LayoutCase cases[] = {
        {"wrapped at a blank", "aaaa bbbb cc", 0, 1000, {{"aaaa bbbb", 1000, 2000}, {"cc", 1000, 2200}}},
        // The blank the line broke at counts in its width: a wrapped right-aligned line ends one blank short.
        {"right-aligned", "aaaa bbbb cc", 2, 1000, {{"aaaa bbbb", 1000, 2000}, {"cc", 1800, 2200}}},
        {"centred", "aaaa bbbb cc", 1, 1000, {{"aaaa bbbb", 1000, 2000}, {"cc", 1400, 2200}}},
        {"broken after a hyphen, which stays",
         "aaaa-bbbbbbb",
         0,
         1000,
         {{"aaaa-", 1000, 2000}, {"bbbbbbb", 1000, 2200}}},
        {"a word wider than the line", "abcdefghijkl", 0, 1000, {{"abcdefghij", 1000, 2000}, {"kl", 1000, 2200}}},
        {"CR LF ends the line and adds none at the end",
         "ab\r\ncd\r\n",
         0,
         1000,
         {{"ab", 1000, 2000}, {"cd", 1000, 2200}}},
        {"a lone CR ends the line", "ab\rcd", 0, 1000, {{"ab", 1000, 2000}, {"cd", 1000, 2200}}},
        {"an empty line between", "ab\r\n\r\ncd", 0, 1000, {{"ab", 1000, 2000}, {"cd", 1000, 2400}}},
        {"text after a tab stop starts at the stop; the next line at the edge",
         "Nome<TAB=1500>Ana\r\nmais",
         0,
         3000,
         {{"Nome", 1000, 2000}, {"Ana", 2500, 2000}, {"mais", 1000, 2200}}},
        {"a tab stop ending the text", "Nome<TAB=1500>", 0, 3000, {{"Nome", 1000, 2000}}},
        // The stop's alignment is the one the scan reached when the segment before it ended, as measuring has it.
        {"a segment centred on its stop",
         "a<TAB=1500 ALIGN=CENTER>bbbb",
         0,
         3000,
         {{"a", 2450, 2000}, {"bbbb", 2300, 2000}}},
        {"a segment ending at its stop",
         "a<TAB=1500 ALIGN=RIGHT>bbbb",
         0,
         3000,
         {{"a", 3900, 2000}, {"bbbb", 2100, 2000}}},
        {"the standard footer: page text left, date right, one line",
         footer,
         0,
         3000,
         {{QString::fromUtf8("Página 1 de 2"), 1000, 2000}, {"14/01/2026", 3000, 2000}}},
        // A wrapped justified line: its blanks grow until its width (with the blank it broke at) fills the line.
        {"justified",
         "aa bb cc dd ee ff",
         3,
         1000,
         {{"aa ", 1000, 2000}, {"bb ", 1350, 2000}, {"cc", 1700, 2000}, {"dd ee ff", 1000, 2200}}},
        {"a justified line ended hard is left-aligned",
         "aa bb\r\ncc",
         3,
         1000,
         {{"aa bb", 1000, 2000}, {"cc", 1000, 2200}}},
        {"escaped data shows as it is", QString(QChar(0xE03C)) + "B>", 0, 1000, {{"<B>", 1000, 2000}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        paper.clearCalls();
        const auto block = standaloneBlock(c.text, c.alignment);
        EXPECT_EQ(drawIn(*block, c.width), 0);
        std::vector<Drawn> expected;
        for (const auto& [text, x, y] : c.drawn)
            expected.push_back(Drawn{text, x, y});
        EXPECT_EQ(textsDrawn(), expected);
    }
}

// Blanks that would have to grow by more than three blank widths each: every character grows instead, a blank
// three times as much.
TEST_F(BlockDrawingTest, AJustifiedLineWithTooFewBlanksIsLetterSpaced) {
    const auto block = standaloneBlock(QStringLiteral("abc d efghijklmn"), 3);
    drawIn(*block, 1000);
    // Line 1 is "abc d " (600 wide with the blank it broke at): one blank would grow by 400 > 300, so its
    // 4 - 1 + 2 × 1 + 1 ... = 6 units share the 400.
    const std::vector<Drawn> texts = textsDrawn();
    ASSERT_GE(texts.size(), 6u);
    const double unit = 400.0 / 6;
    EXPECT_EQ(texts[0], (Drawn{"a", 1000, 2000}));
    EXPECT_NEAR(texts[1].x, 1100 + unit, 0.01);
    EXPECT_NEAR(texts[2].x, 1200 + 2 * unit, 0.01);
    EXPECT_EQ(texts[3].text, " ");
    EXPECT_NEAR(texts[4].x, 1400 + 6 * unit, 0.01) << "after the blank: three units";
    EXPECT_EQ(texts[5], (Drawn{"efghijklmn", 1000, 2200}));
    // A line of one or two characters without blanks is not stretched.
    paper.clearCalls();
    block->setText(QStringLiteral("ab"));
    drawIn(*block, 1000);
    EXPECT_EQ(textsDrawn(), (std::vector<Drawn>{{"ab", 1000, 2000}}));
}

TEST_F(BlockDrawingTest, ALineEndingExactlyAtTheBottomFitsAndTheNextContinuesLater) {
    const auto block = standaloneBlock(QStringLiteral("<B>aa\r\nbb\r\ncc"));
    EXPECT_EQ(drawIn(*block, 1000, 400), 12) << "the start of the line that did not fit";
    EXPECT_EQ(lineCounter, 3);
    EXPECT_EQ(lineTexts(textsDrawn()), (std::vector<QString>{"aa", "bb"}));

    // Continued in another rectangle: from its top, with the bold of the tag before it.
    paper.clearCalls();
    EXPECT_EQ(drawIn(*block, 1000, 400, 12), 0);
    const std::vector<DrawCall> texts = callsOf(DrawCall::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "cc");
    EXPECT_EQ(texts[0].y1, kTop);
    EXPECT_TRUE(texts[0].font.bold);
}

TEST_F(BlockDrawingTest, LaidOutWithoutDrawingItDrawsNothingAndStopsAlike) {
    const auto block = standaloneBlock(QStringLiteral("aa\r\nbb\r\ncc"));
    block->BorderSet(border_side::kAll, 2, 0, 0xFF, 0);
    block->setUnderline(1);
    EXPECT_EQ(drawIn(*block, 1000, 400, 0, false), 5) << "the top border line takes its room all the same";
    EXPECT_TRUE(paper.calls().empty());
}

TEST_F(BlockDrawingTest, AnEmptyTextDrawsOnlyItsBoxAndRules) {
    const auto block = standaloneBlock(QString());
    block->BorderSet(border_side::kAll, 1, 0, -1, 0);
    block->setUnderline(1);
    EXPECT_EQ(drawIn(*block, 1000, 300), 0);
    EXPECT_TRUE(callsOf(DrawCall::Kind::Text).empty());
    EXPECT_EQ(callsOf(DrawCall::Kind::Line).size(), 5u) << "four sides and the rule under the block";
}

TEST_F(BlockDrawingTest, RulesUnderEveryLineSpanTheLineAndUnderABorderedBlockItsRectangle) {
    const auto block = standaloneBlock(QStringLiteral("aa\r\nbb"));
    block->setUnderlineAll(1);
    drawIn(*block, 1000, 1000);
    std::vector<DrawCall> rules = callsOf(DrawCall::Kind::Line);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].x1, 1000);
    EXPECT_EQ(rules[0].x2, 2000);
    EXPECT_EQ(rules[0].y1, 2200);
    EXPECT_EQ(rules[1].y1, 2400);

    paper.clearCalls();
    block->setUnderlineAll(0);
    block->BorderSet(border_side::kAll, 2, 0, -1, 100);
    block->setUnderline(3);
    drawIn(*block, 1000, 1000);
    rules = callsOf(DrawCall::Kind::Line);
    ASSERT_EQ(rules.size(), 5u);
    EXPECT_EQ(rules.back().x1, 1000);
    EXPECT_EQ(rules.back().x2, 2000);
    EXPECT_EQ(rules.back().y1, 3000);
    EXPECT_EQ(rules.back().drawWidth, 3);
    // The text stands inside the border line and the inner margin.
    const std::vector<Drawn> texts = textsDrawn();
    ASSERT_FALSE(texts.empty());
    EXPECT_FLOAT_EQ(texts[0].x, 1000 + 2 * 2.4f + 100);
    EXPECT_FLOAT_EQ(texts[0].y, 2000 + 2 * 2.4f + 100);
}

// The accents of a 4-point font stand 16 twips below its line's top, short of the 24 a framed cell keeps clear of
// its top rule: the first line is drawn 8 twips lower, as measuring counted it, and the next follows it.
TEST_F(BlockDrawingTest, AFramedBlockDrawsItsFirstLineBelowTheRoomForAccents) {
    const auto block = standaloneBlock(QString::fromUtf8("Íris\r\nÉlcio"));
    block->setFontSize(4);
    block->BorderSet(border_side::kAll, 1, 0, -1, 0);
    block->GetSize(0, true);
    EXPECT_FLOAT_EQ(block->LineHeight(1), 80 + 2.4f + 8);
    drawIn(*block, 1000, 1000);
    const std::vector<Drawn> texts = textsDrawn();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FLOAT_EQ(texts[0].y, 2000 + 2.4f + 8);
    EXPECT_FLOAT_EQ(texts[1].y, 2000 + 2.4f + 8 + 80);
}

// The box is never less tall than the first line, even when the rectangle is.
TEST_F(BlockDrawingTest, TheBoxIsAtLeastAsTallAsTheFirstLine) {
    const auto block = standaloneBlock(QStringLiteral("aa"));
    block->BorderSet(border_side::kAll, 1, 0, -1, 0);
    drawIn(*block, 1000, 50);
    const std::vector<DrawCall> lines = callsOf(DrawCall::Kind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FLOAT_EQ(lines[1].y1 - lines[0].y1, std::nearbyint(block->LineHeight(1)));
}

// A tag inside a word carried to the next line: the scan goes on in the state it reached, as measuring does, so
// the lines break where the line table says.
TEST_F(BlockDrawingTest, TheScanGoesOnInTheStateItReachedAfterALineIsDrawn) {
    pageValues().AvailWidthTwip = 1000; // measured on the same width as it is drawn
    const auto block = standaloneBlock(QStringLiteral("aaaa bb<B>bbbb cccc dd"));
    drawIn(*block, 1000);
    EXPECT_EQ(lineTexts(textsDrawn()), (std::vector<QString>{"aaaa", "bbbbbb", "cccc dd"}));
    ASSERT_EQ(block->LineCount(), 3);
    EXPECT_EQ(block->LineStart(2), 6);
    EXPECT_EQ(block->LineStart(3), 16);
    const std::vector<DrawCall> texts = callsOf(DrawCall::Kind::Text);
    EXPECT_FALSE(texts.front().font.bold);
    EXPECT_TRUE(texts.back().font.bold);
}

TEST_F(BlockDrawingTest, ARemainingHeightAddsTheLinesFromTheOneGiven) {
    const auto block = standaloneBlock(QStringLiteral("a\r\nb\r\nc"));
    EXPECT_FLOAT_EQ(BlockRemainingHeight(*block, 2), 400);
    EXPECT_FLOAT_EQ(BlockRemainingHeight(*block, 1), 600);
    EXPECT_FLOAT_EQ(BlockRemainingHeight(*block, 4), 0);
}

} // namespace
