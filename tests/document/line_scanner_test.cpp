#include "document/line_scanner.h"
#include "document/qcFormatBlock.h"
#include "document/units.h"
#include "tests/document/document_test.h"

#include <vector>

namespace {

class LineScannerTest : public LayoutTest {
protected:
    // Runs a whole text through a new scanner and collects its segments. The text and a fresh
    // state are set before the applier is built on them, so no tag of an earlier scan carries
    // over. Afterwards m_state and the paper's font hold what the text left behind, which some
    // tests look at. The width given here replaces the one in the options.
    std::vector<LineSegment> scan(const QString& text, float areaWidth, LineScanner::Options options = {}) {
        m_text = text;
        m_state = MarkupState();
        m_applier.emplace(m_text, BaseStyle{QStringLiteral("Arial"), 10, 0, 0}, m_state, paper, paper, m_shown);
        options.areaWidth = areaWidth;
        LineScanner scanner(
            m_text, m_state, [this](qsizetype open) { return m_applier->applyAt(open); }, paper, options);
        std::vector<LineSegment> segments;
        // An empty result means that the text is used up; even an empty text yields one segment
        // first.
        while (std::optional<LineSegment> segment = scanner.next())
            segments.push_back(*segment);
        return segments;
    }

    QString m_text;
    MarkupState m_state;
    bool m_shown = false;
    std::optional<TagApplier> m_applier;
};

// Positions count from 1 and the drawn end is inclusive, so an end one below the start means that
// nothing is drawn. After the last segment the next start is one past the text.
struct SegmentCase {
    const char* name;
    QString text;
    float area;
    // per segment: start, drawn end, next start, width, ends the line
    std::vector<std::tuple<int32_t, int32_t, int32_t, double, bool>> segments;
};

void expectSegments(const SegmentCase& c, const std::vector<LineSegment>& segments) {
    // Stops this case before a missing segment is indexed; the caller's loop still goes on with
    // the next case.
    ASSERT_EQ(segments.size(), c.segments.size()) << c.name;
    for (size_t i = 0; i < segments.size(); ++i) {
        const auto& [start, drawnEnd, nextStart, width, endsLine] = c.segments[i];
        EXPECT_EQ(segments[i].start, start) << c.name << " #" << i;
        EXPECT_EQ(segments[i].drawnEnd, drawnEnd) << c.name << " #" << i;
        EXPECT_EQ(segments[i].nextStart, nextStart) << c.name << " #" << i;
        EXPECT_DOUBLE_EQ(segments[i].width, width) << c.name << " #" << i;
        EXPECT_EQ(segments[i].endsLine, endsLine) << c.name << " #" << i;
    }
}

TEST_F(LineScannerTest, SegmentsTellWhatToDrawAndWhereToGoOn) {
    // Ten characters fill 1000. In aaaa-bbbbbbb the eleventh does not fit, so the line goes back
    // to the hyphen at 5 and is 500 wide, leaving 700 for the next. A blank at a wrap counts in
    // the width but is not drawn: drawn end 9, width 1000, next start 11. A tag has positions but
    // no width, so ab<FORCE> ends at 9 and is 200 wide. A last character that does not fit stays
    // on its line and is left out of the width, which is why eleven characters still measure 1000.
    const SegmentCase cases[] = {
        {"empty text", QString(), 1000, {{1, 0, 1, 0, true}}},
        {"wrap at a blank keeps the blank's width",
         QStringLiteral("aaaa bbbb cc"),
         1000,
         {{1, 9, 11, 1000, true}, {11, 12, 13, 200, true}}},
        {"wrap after a hyphen shows it",
         QStringLiteral("aaaa-bbbbbbb"),
         1000,
         {{1, 5, 6, 500, true}, {6, 12, 13, 700, true}}},
        {"over-long word broken where it stops fitting",
         QStringLiteral("abcdefghijkl"),
         1000,
         {{1, 10, 11, 1000, true}, {11, 12, 13, 200, true}}},
        {"a text ending with CR LF adds no line", QStringLiteral("ab\r\n"), 1000, {{1, 2, 5, 200, true}}},
        {"a lone CR ends the line", QStringLiteral("ab\rcd"), 1000, {{1, 2, 4, 200, true}, {4, 5, 6, 200, true}}},
        {"CR LF CR LF gives an empty line",
         QStringLiteral("ab\r\n\r\ncd"),
         1000,
         {{1, 2, 5, 200, true}, {5, 4, 7, 0, true}, {7, 8, 9, 200, true}}},
        {"the last character stays on its line even when it does not fit",
         QStringLiteral("aaaaaaaaaab"),
         1000,
         {{1, 11, 12, 1000, true}}},
        {"a last blank stays on the line", QStringLiteral("ab "), 1000, {{1, 3, 4, 200, true}}},
        {"no room: every character on a line of its own",
         QStringLiteral("abc"),
         0,
         {{1, 1, 2, 100, true}, {2, 2, 3, 100, true}, {3, 3, 4, 0, true}}}, // the last one as any last one
        {"a forced break goes on on the same line",
         QStringLiteral("ab<FORCE>cd"),
         1000,
         {{1, 9, 10, 200, false}, {10, 11, 12, 200, true}}},
        {"a text ending in a forced break is one line", QStringLiteral("Nome<TAB=15>"), 1000, {{1, 12, 13, 400, true}}},
        {"a closing indent tag ends the segment too",
         QStringLiteral("ab</LINDENT>cd"),
         1000,
         {{1, 12, 13, 200, false}, {13, 14, 15, 200, true}}},
    };
    for (const SegmentCase& c : cases)
        expectSegments(c, scan(c.text, c.area));
}

// A framed cell's text stays inside its frame: what does not fit at the end of the text wraps as it would
// anywhere else.
TEST_F(LineScannerTest, TextKeptInsideWrapsALastCharacterThatDoesNotFit) {
    // The same eleven characters now make two lines, of 1000 and 100. In aaaa bbbbbb the last b
    // would reach 1100, so the line goes back to the blank at 5: width 500 with the blank, then
    // 600 from position 6. With no room at all, the last character now counts its 100 where it
    // counted 0 before.
    const SegmentCase cases[] = {
        {"the word is broken before its last character",
         QStringLiteral("aaaaaaaaaab"),
         1000,
         {{1, 10, 11, 1000, true}, {11, 11, 12, 100, true}}},
        {"the last word goes to the next line after its blank",
         QStringLiteral("aaaa bbbbbb"),
         1000,
         {{1, 4, 6, 500, true}, {6, 11, 12, 600, true}}},
        {"a last hyphen that does not fit goes too",
         QStringLiteral("aaaaaaaaaa-"),
         1000,
         {{1, 10, 11, 1000, true}, {11, 11, 12, 100, true}}},
        {"a last blank still stays: it shows nothing", QStringLiteral("aaaaaaaaaa "), 1000, {{1, 11, 12, 1000, true}}},
        {"without room the last character stands alone as the others",
         QStringLiteral("abc"),
         0,
         {{1, 1, 2, 100, true}, {2, 2, 3, 100, true}, {3, 3, 4, 100, true}}},
        {"a text that fits is one line", QStringLiteral("aaaaaaaaab"), 1000, {{1, 10, 11, 1000, true}}},
    };
    LineScanner::Options inside;
    inside.keepInside = true;
    for (const SegmentCase& c : cases)
        expectSegments(c, scan(c.text, c.area, inside));
}

TEST_F(LineScannerTest, JustificationSeesHowEachLineEndedAndItsTrimmedText) {
    LineScanner::Options options;
    options.keepText = true;
    // The first ten characters, up to the hyphen, fill the line exactly. The next line has room
    // for dd, its blank and seven letters, so it goes back to the blank. The twelve letters then
    // have no break place and are cut after ten, and the last two end with the text. That gives
    // one line for each kind of ending.
    const std::vector<LineSegment> segments = scan(QStringLiteral(" aa bb cc-dd eeeeeeeeeeee"), 1000, options);
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].end, SegmentEnd::Hyphen);
    EXPECT_TRUE(segments[0].wrapped);
    // The blank at the start is trimmed from the text although it took 100 of the width when the
    // line was broken.
    EXPECT_EQ(segments[0].text, QStringLiteral("aa bb cc-"));
    EXPECT_EQ(segments[1].end, SegmentEnd::Blank);
    EXPECT_EQ(segments[1].text, QStringLiteral("dd"));
    EXPECT_EQ(segments[2].end, SegmentEnd::None); // a word broken inside
    EXPECT_EQ(segments[2].text, QStringLiteral("eeeeeeeeee"));
    EXPECT_EQ(segments[3].end, SegmentEnd::Hard);
    EXPECT_FALSE(segments[3].wrapped);
    EXPECT_EQ(segments[3].text, QStringLiteral("ee"));
}

TEST_F(LineScannerTest, TabSegmentsKeepTheirStopsAlignmentAndTheNextLineStartsAtTheEdge) {
    // The stop at 300 leaves 700 of the 1000 for Ana. The ten characters after the line end need
    // all 1000, so they stay on one line only if the tab's indent is gone by then.
    const std::vector<LineSegment> segments =
        scan(QStringLiteral("Nome<TAB=300 ALIGN=CENTER>Ana<ALIGN=RIGHT>\r\nxxxxxxxxxx"), 1000);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_FALSE(segments[0].tabSegment);
    EXPECT_EQ(segments[0].alignment, 1); // the alignment the scan reached
    EXPECT_TRUE(segments[1].tabSegment);
    EXPECT_EQ(segments[1].alignment, 1); // the stop's, not the later ALIGN=RIGHT
    EXPECT_FLOAT_EQ(segments[1].indentLeft, 300);
    EXPECT_DOUBLE_EQ(segments[1].room, 700);
    EXPECT_FLOAT_EQ(segments[2].indentLeft, 0); // ten characters fit the whole width again
    EXPECT_DOUBLE_EQ(segments[2].width, 1000);
    EXPECT_FLOAT_EQ(m_state.indentLeft, 0);
}

TEST_F(LineScannerTest, LineHeightRunsOverTheSegmentsAndIgnoresHyphens) {
    const std::vector<LineSegment> segments = scan(QStringLiteral("a<FORCE><SIZE=20>b\r\n<SIZE=30>-<SIZE=10>c"), 5000);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_DOUBLE_EQ(segments[0].lineHeight, 200);
    EXPECT_DOUBLE_EQ(segments[1].lineHeight, 400);
    // Height starts afresh after the line end, so the 400 of the line before does not count. The
    // hyphen at size 30 would give 600 but is passed over, which leaves the 200 of the c.
    EXPECT_DOUBLE_EQ(segments[2].lineHeight, 200);
}

TEST_F(LineScannerTest, GraphemesAreNeverSplitAndPositionsCountUtf16) {
    // "e" + combining acute is one character; an emoji is two UTF-16 units.
    const std::vector<LineSegment> segments = scan(QStringLiteral("ae\u0301\U0001F600bc"), 100);
    // With room for one character, a, the accented e and the emoji each get a line. The fourth
    // holds both b and c, since the last character of a text stays where it is even when it does
    // not fit.
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[1].start, 2);
    EXPECT_EQ(segments[1].drawnEnd, 3);
    EXPECT_EQ(segments[2].start, 4);
    EXPECT_EQ(segments[2].drawnEnd, 5);
    EXPECT_EQ(segments[3].start, 6);
}

TEST_F(LineScannerTest, PlacementWidthsComeFromTheTargetAndBreaksFromThePrinter) {
    PaperPrinter preview(std::make_shared<FixedMetrics>(), QStringLiteral("Prévia"));
    // At size 20 each character is twice as wide on the preview. If the preview decided the
    // breaks, only five would fit in 1000 and there would be more than two lines.
    preview.setFont(FontSpec{QStringLiteral("Arial"), 20});
    LineScanner::Options options;
    options.placement = &preview;
    const std::vector<LineSegment> segments = scan(QStringLiteral("aaaa bbbb cc"), 1000, options);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_DOUBLE_EQ(segments[0].width, 1000);
    // The same ten characters measure 1000 on the printer and 2000 on the target.
    EXPECT_DOUBLE_EQ(segments[0].placedWidth, 2000);
}

TEST_F(LineScannerTest, AContinuedBlockStartsAtItsPositionAndABreakCheckCanStopTheScan) {
    LineScanner::Options options;
    // Position 6 is the first b, counted from 1 in the whole text; the segments keep counting from
    // there and do not start again at 1.
    options.startPosition = 6;
    const std::vector<LineSegment> rest = scan(QStringLiteral("aaaa bbbb"), 1000, options);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].start, 6);
    EXPECT_DOUBLE_EQ(rest[0].width, 400);

    m_text = QStringLiteral("a b c");
    m_applier.emplace(m_text, BaseStyle(), m_state, paper, paper, m_shown);
    // Built by hand because the break check has to be set before the first next(), which scan
    // leaves no room for.
    LineScanner scanner(m_text, m_state, [this](qsizetype open) { return m_applier->applyAt(open); }, paper, {1000});
    int breaks = 0;
    // All of a b c fits in 1000, so the check is asked at possible breaks and not just where a
    // line really wraps. Its second answer stops the scan.
    scanner.setBreakCheck([&] { return ++breaks == 2; });
    EXPECT_FALSE(scanner.next().has_value());
    EXPECT_TRUE(scanner.cancelled());
    // A cancelled scan does not resume: no segment is given for the part already measured, and
    // further calls stay empty.
    EXPECT_FALSE(scanner.next().has_value());
}

TEST_F(LineScannerTest, EscapedDataMeasuresAsTheCharactersItStandsFor) {
    // Escaping keeps the length, so the 22 characters after the 12 of Nome<TAB=15> run from 13 to
    // 34 and measure 2200. Had SIZE=200 been obeyed, the line height and the paper's font would
    // show it.
    const QString text = QStringLiteral("Nome<TAB=15>") + markup::escape(QStringLiteral("<SIZE=200>Ana x<FORCEy"));
    const std::vector<LineSegment> segments = scan(text, 3000);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].start, 13);
    EXPECT_EQ(segments[1].drawnEnd, 34);
    EXPECT_DOUBLE_EQ(segments[1].width, 2200);
    EXPECT_DOUBLE_EQ(segments[1].lineHeight, 200);
    EXPECT_FLOAT_EQ(paper.font().size, 10);
    // Positions count from 1 and mid from 0, hence the minus 1; the end is inclusive, hence the
    // plus 1 in the length.
    paper.print(text.mid(segments[1].start - 1, segments[1].drawnEnd - segments[1].start + 1));
    EXPECT_EQ(paper.calls().back().text, QStringLiteral("<SIZE=200>Ana x<FORCEy"));
    EXPECT_FLOAT_EQ(paper.calls().back().x2 - paper.calls().back().x1, 2200);
}

TEST_F(LineScannerTest, ADrawingPassBreaksWhereMeasuringDid) {
    qcFormatBlock block;
    block.setFontName(QStringLiteral("Arial"));
    block.setFontSize(10);
    block.setText(QStringLiteral("Nome<TAB=200>Ana Maria</B> da Silva\r\n<SIZE=14>aaaa-bbbb <LINDENT=300>cc dd "
                                 "ee</LINDENT>ff gg hh ii jj"));
    // Must come before the scan: the laid-out text, the line starts and the line count compared
    // below are the result of this measuring.
    block.GetSize();
    PaperPrinter preview(std::make_shared<FixedMetrics>(), QStringLiteral("Prévia"));
    TagApplier tags = drawingTags(block, preview);
    LineScanner::Options options;
    options.areaWidth = pageValues().AvailWidthTwip; // without a border the text area is the whole width
    options.placement = &preview;
    // Breaks are measured on the paper, so it has to begin with the block's own font, as measuring
    // did.
    paper.setFont(FontSpec{QStringLiteral("Arial"), 10});
    LineScanner scanner(
        block.laidOutText(), block.currentMarkup(), [&](qsizetype open) { return tags.applyAt(open); }, paper, options);
    // The block's list begins with a 0, so that line n is found at index n.
    std::vector<int32_t> starts{0};
    while (const std::optional<LineSegment> segment = scanner.next())
        if (segment->endsLine) starts.push_back(segment->start);
    EXPECT_EQ(starts, block.GetLineStarts());
    // The text has a single CR LF, so more than three lines means that other breaks were compared
    // too.
    EXPECT_GT(block.LineCount(), 3);
    EXPECT_FLOAT_EQ(preview.font().size, 14); // the target followed the printer
}

} // namespace
