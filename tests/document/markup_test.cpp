/*
 * Checks how tags in a block's text are recognised and what they do to the printer, the block and
 * the flags. The plain tests call the markup functions directly; the fixture tests set a text and
 * walk it with applyAll, which hands every "<" it meets to FormatText and collects what is left to
 * print. Printer, block and flags outlive a single walk, so a test either resets them between
 * texts or builds on what the previous text left. Positions given to FormatText count from 1,
 * those of tagAt and closeAfter from 0.
 */
#include "document/format_text.h"
#include "document/markup.h"
#include "document/qcFormatBlock.h"
#include "document/units.h"
#include "tests/document/document_test.h"

namespace {

class MarkupTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        block.setFontName(QStringLiteral("Arial"));
        block.setFontSize(10);
        // A colour that no tag in these tests sets, so going back to the block's own colour can be
        // told from keeping the last tag's.
        block.setFontColor(0x123456);
    }

    // Walks the block's text as the renderer does, applying every tag on the printer and `target`;
    // gives back what would be printed.
    QString applyAll(DrawTarget& target) {
        QString printed;
        const QString text = block.Text();
        for (int32_t position = 1; position <= text.size(); ++position) {
            if (text[position - 1] == u'<') {
                // FormatText gives the position of the closing bracket, or 0 when no tag stands
                // there and the "<" prints as text. Jumping to the bracket is enough, since the
                // loop's increment then steps past it: for a three-character tag at position 3 it
                // gives 5 and the walk goes on at 6.
                if (const int32_t close = FormatText(block, target, position, flags)) {
                    position = close;
                    continue;
                }
            }
            printed += text[position - 1];
        }
        return printed;
    }
    QString applyAll() { return applyAll(paper); }

    qcFormatBlock block;
    FormatTextFlags flags;
};

TEST(MarkupEscape, DataFormsNeitherTagNorField) {
    const QString data = QStringLiteral("<SIZE=200>Ana #pagenumber# x<FORCEy");
    const QString escaped = markup::escape(data);
    EXPECT_FALSE(escaped.contains(u'<'));
    EXPECT_FALSE(escaped.contains(u'#'));
    // Escaping swaps characters one for one, so a position in the escaped text is the same
    // position in the data.
    EXPECT_EQ(escaped.size(), data.size());
    EXPECT_EQ(markup::shownText(escaped), data);
    EXPECT_EQ(markup::shownText(QStringLiteral("<B>plain")), QStringLiteral("<B>plain"));
    EXPECT_FALSE(markup::tagAt(escaped, 0).has_value());
}

// kind counts only where isTag is true; the rows that are no tag carry Bold as filler.
struct RecognitionCase {
    const char* text;
    bool isTag;
    markup::TagKind kind;
};

TEST(MarkupTags, RecogniseExactBodiesAndPrefixesOnly) {
    using markup::TagKind;
    const RecognitionCase cases[] = {
        {"<B>", true, TagKind::Bold},
        {"<b>", true, TagKind::Bold},
        {"</u>", true, TagKind::UnderlineOff},
        {"</tab>", true, TagKind::TabOff},
        {"<FORCE>", true, TagKind::Force},
        {"<FORCEX>", true, TagKind::Force},
        {"<size= 8>", true, TagKind::Size},
        {"<TAB=15 ALIGN=RIGHT>", true, TagKind::Tab},
        {"<FONT=COLOR=1>", true, TagKind::Font}, // the first prefix that begins the body decides
        {"< B>", false, TagKind::Bold},
        {"<B >", false, TagKind::Bold},
        {"<SIZE =8>", false, TagKind::Bold},
        {"<X>", false, TagKind::Bold},
        {"</BOLD>", false, TagKind::Bold},
        {"<HELLO>", false, TagKind::Bold},
        {"<B", false, TagKind::Bold},
        {"<>", false, TagKind::Bold},
    };
    for (const RecognitionCase& c : cases) {
        const std::optional<markup::Tag> tag = markup::tagAt(QString::fromUtf8(c.text), 0);
        EXPECT_EQ(tag.has_value(), c.isTag) << c.text;
        if (tag && c.isTag) {
            EXPECT_EQ(tag->kind, c.kind) << c.text;
            // close is the zero-based index of the closing bracket, so 2 for a three-character
            // tag.
            EXPECT_EQ(tag->close, qsizetype(strlen(c.text)) - 1) << c.text;
        }
    }
}

// The ">" at index 5 answers for the openings at both 1 and 3, and nothing closes the one at 7.
// The last call goes back after that -1, which must not be taken as the answer for an earlier
// opening.
TEST(MarkupTags, ACloseFinderAnswersLaterOpeningsWithoutSearchingAgain) {
    const QString text = QStringLiteral("a<b<c>d<e");
    markup::CloseFinder finder(text);
    EXPECT_EQ(finder.closeAfter(1), 5);
    EXPECT_EQ(finder.closeAfter(3), 5);
    EXPECT_EQ(finder.closeAfter(7), -1);
    EXPECT_EQ(finder.closeAfter(1), 5); // an earlier "<" is searched again
}

struct TagCase {
    const char* text;
    const char* printed;
    float size;
    bool bold;
    bool forced;
};

// Sizes outside 1 to 1638 are brought to the nearer limit, and text after the number is ignored,
// so 8.5pt gives 8.5. The closing tags bring back the block's own 10 points and plain weight.
TEST_F(MarkupTest, TagsSetTheRecordedFontOrPrintAsText) {
    const TagCase cases[] = {
        {":  <size=11><b>", ":  ", 11, true, false},
        {"< B>", "< B>", 10, false, false},
        {"<SIZE =8>", "<SIZE =8>", 10, false, false},
        {"<SIZE= 8>x", "x", 8, false, false},
        {"<SIZE=8.5pt>", "", 8.5f, false, false},
        {"<FORCEX>a", "a", 10, false, true},
        {"a<b", "a<b", 10, false, false},
        {"a<b<B>c", "a<bc", 10, true, false}, // a later "<" inside a false tag starts a real one
        {"<X>y</Z>", "<X>y</Z>", 10, false, false},
        {"<SIZE=5000>", "", 1638, false, false},
        {"<SIZE=0>", "", 1, false, false},
        {"<B><SIZE=12></B></SIZE>", "", 10, false, false},
    };
    for (const TagCase& c : cases) {
        // Printer and flags are shared by the rows: without this reset the bold of the first row
        // would still be set when the second, which applies no tag, is checked.
        paper.setFont(FontSpec{QStringLiteral("Arial"), 10});
        flags = FormatTextFlags();
        block.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(applyAll(), QString::fromUtf8(c.printed)) << c.text;
        EXPECT_FLOAT_EQ(paper.font().size, c.size) << c.text;
        EXPECT_EQ(paper.font().bold, c.bold) << c.text;
        EXPECT_EQ(flags.ForceLineBreak, c.forced) << c.text;
    }
}

TEST_F(MarkupTest, FontNamesStyleAndColourGoBackToTheBlocksOwn) {
    block.setText(QStringLiteral("<FONT=Verdana><I><U><COLOR=#00ff00>"));
    applyAll();
    EXPECT_EQ(paper.font().name, QStringLiteral("VERDANA"));
    EXPECT_TRUE(paper.font().italic);
    EXPECT_TRUE(paper.font().underline);
    // 65280 is 0x00FF00, the same value whichever end of the number holds red.
    EXPECT_EQ(paper.foreColor(), 65280);
    // Runs on from what the first text left: italic is on, so its closing tag has something to
    // undo, and Verdana stays until the third text closes it.
    block.setText(QStringLiteral("<COLOR=65280></I></U><COLOR= 255 >"));
    applyAll();
    EXPECT_EQ(paper.foreColor(), 255);
    EXPECT_FALSE(paper.font().italic);
    block.setText(QStringLiteral("</FONT></COLOR>"));
    applyAll();
    EXPECT_EQ(paper.font().name, QStringLiteral("Arial"));
    EXPECT_EQ(paper.foreColor(), 0x123456);
}

TEST_F(MarkupTest, AlignmentWordsAndTheirClosingTag) {
    // The block's own alignment differs from the current one, so an unknown word that fell back to
    // the block's own would show as 3.
    block.setAlignment(3);
    block.setCurAlignment(2);
    block.setText(QStringLiteral("<ALIGN=MIDDLE>"));
    EXPECT_EQ(applyAll(), QString());
    EXPECT_EQ(block.CurAlignment(), 2); // consumed, nothing changed
    // The blank before RIGHT makes it an unknown word, so the 3 set before the walk stays. The
    // numbers of the SIZE and COLOR tags do allow a blank there.
    const std::pair<const char*, int32_t> words[] = {
        {"<ALIGN=LEFT>", 0},    {"<ALIGN=centre>", 1}, {"<ALIGN=CENTER>", 1}, {"<ALIGN=RIGHT>", 2},
        {"<ALIGN=JUSTIFY>", 3}, {"<ALIGN= RIGHT>", 3}, {"</ALIGN>", 3}};
    for (const auto& [text, alignment] : words) {
        block.setCurAlignment(3);
        block.setText(QString::fromUtf8(text));
        applyAll();
        EXPECT_EQ(block.CurAlignment(), alignment) << text;
    }
}

TEST_F(MarkupTest, IndentsAndTabStopsEndTheSegmentInTheDocumentUnit) {
    // Tag values are read in this unit and kept in twips, 56.7 to the millimetre: 10 gives 567, 5
    // gives 283.5 and 15 gives 850.5.
    pageValues().DocScaleMode = scale_mode::kMillimetres;
    block.setText(QStringLiteral("<LINDENT=10>"));
    applyAll();
    EXPECT_FLOAT_EQ(block.CurIndentLeft(), 567);
    EXPECT_TRUE(flags.ForceLineBreak);
    EXPECT_FALSE(flags.IsTab);

    flags = FormatTextFlags();
    block.setText(QStringLiteral("<RINDENT=5><TAB=15 ALIGN=CENTER>"));
    applyAll();
    EXPECT_FLOAT_EQ(block.CurIndentRight(), 283.5f);
    EXPECT_FLOAT_EQ(block.CurIndentLeft(), 850.5f);
    EXPECT_EQ(block.CurAlignment(), 1);
    EXPECT_TRUE(flags.IsTab);

    block.setText(QStringLiteral("<TAB=20 WIDTH=40>"));
    applyAll();
    EXPECT_EQ(block.CurAlignment(), 0); // a stop without ALIGN starts the segment at the stop
    block.setText(QStringLiteral("</TAB>"));
    applyAll();
    EXPECT_FALSE(flags.IsTab); // cleared on every call
    EXPECT_FLOAT_EQ(block.CurIndentLeft(), 0);
    EXPECT_FLOAT_EQ(block.CurIndentRight(), 0);
}

TEST_F(MarkupTest, AnUnusableValueIsReportedOnceAndKeepsTheSetting) {
    // Five values in this text cannot be used, yet the whole walk shows one message. Two of them
    // are numbers but too large: 99999999999 is past a 32-bit integer, and 400 nines are past even
    // a double.
    host.expectMessage(
        QStringLiteral("Error 13 (Type mismatch) in procedure FormatText of Módulo de classe qcPrinter"));
    paper.setForeColor(77);
    block.setCurIndentLeft(30);
    block.setText(QStringLiteral("<COLOR=red>a<TAB=abc ALIGN=RIGHT>b<SIZE=big><COLOR=99999999999><LINDENT=") +
                  QString(400, u'9') + QStringLiteral(">"));
    EXPECT_EQ(applyAll(), QStringLiteral("ab"));
    EXPECT_EQ(paper.foreColor(), 77);
    EXPECT_FLOAT_EQ(block.CurIndentLeft(), 30);
    EXPECT_EQ(block.CurAlignment(), 2); // the tab's other steps still run
    EXPECT_TRUE(flags.ForceLineBreak);
    EXPECT_FLOAT_EQ(paper.font().size, 10);
    EXPECT_EQ(host.transcript().size(), 1u);
    EXPECT_TRUE(host.transcript()[0].text.contains(QStringLiteral("Linha: ")));
}

TEST_F(MarkupTest, ChangesAreCopiedFromThePrinterToThePreview) {
    PaperPrinter preview(std::make_shared<FixedMetrics>(), QStringLiteral("Prévia"));
    block.setText(QStringLiteral("<SIZE=5000><B><COLOR=255><FONT=Tahoma>"));
    // The preview is the target, but the tags still act on the printer as well, which is why paper
    // ends up bold too.
    applyAll(preview);
    EXPECT_FLOAT_EQ(preview.font().size, 1638); // the size the printer took
    EXPECT_TRUE(preview.font().bold);
    EXPECT_EQ(preview.font().name, QStringLiteral("TAHOMA"));
    EXPECT_EQ(preview.foreColor(), 255);
    EXPECT_TRUE(paper.font().bold);
}

TEST_F(MarkupTest, HeaderBlocksApplyTheTagsOfTheirSubstitutedText) {
    block.setUseFieldText(true);
    block.setText(QStringLiteral("#pagenumber#<B>"));
    // Page 12 makes the substituted text five characters long. In the text as set, position 3
    // holds a letter, so a lookup that ignored the substitution would give 0 there instead of 5.
    block.SetFields(12, 20, QStringLiteral("Horalis"));
    // "12<B>": the tag stands at position 3 of the substituted text.
    EXPECT_EQ(FormatText(block, paper, 3, flags), 5);
    EXPECT_TRUE(paper.font().bold);
    EXPECT_EQ(FormatText(block, paper, 1, flags), 0); // not a "<"
}

} // namespace
