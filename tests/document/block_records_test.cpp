/*
 * Pins down the text form in which format blocks, text blocks and pictures are stored, one value
 * to a line. The tests fill a block through its setters, write it and compare the lines, or pass
 * them through a RecordReader into another object and compare the values. Records typed in by hand
 * cover older forms and damage, which has to raise error 321. The last tests take the conversions
 * below the records on their own: numbers, flags, tags, decoding and the splitting into lines. The
 * block tests depend on the page values of SetUp, since lengths are written in the unit chosen
 * there.
 */
#include "document/block_records.h"
#include "document/decimal_text.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "document/record_lines.h"
#include "tests/document/document_test.h"
#include "tests/document/every_item_document.h"

#include <QStringList>
#include <functional>

namespace {

using block_records::FormatBlockToText;
using block_records::TextBlockToText;
using block_records::TextToFormatBlock;
using block_records::TextToTextBlock;
using document_file::RecordReader;

const QString kLineEnd = QStringLiteral("\r\n");

// Records in twips on the A4 paper printer, whose pixel is 2.4 twips: a new block's inner margin.
class BlockRecordTest : public DocumentTest {
protected:
    // With twips as the unit a length goes into the record as the test sets it, so setTop(30)
    // gives the line "30". A test that needs another unit sets it after this, as the one on the
    // shifted block does.
    void SetUp() override {
        DocumentTest::SetUp();
        pageValues().DocScaleMode = scale_mode::kTwips;
        pageValues().AvailWidthTwip = 10000;
    }

    // A record's text after its first line, as the document hands it to the readers.
    static RecordReader afterItemType(const QString& record) {
        // The writers put no line end after "</TextContent>", so one is added here. nextLine then
        // takes the item type, because the readers begin at the key; the skipped line still counts
        // in the line number of an error.
        RecordReader reader(record + kLineEnd);
        reader.nextLine();
        return reader;
    }

    // Puts no line end after the last line, which is how the writers return a record, so the two
    // can be compared as whole strings.
    static QString lines(const QStringList& list) { return list.join(kLineEnd); }

    // The copy starts as a new block, so a value that equals the default proves little here: a
    // test has to set something else to show that the line was read.
    static qcFormatBlock readBack(const qcFormatBlock& block) {
        RecordReader reader = afterItemType(FormatBlockToText(block));
        qcFormatBlock copy;
        TextToFormatBlock(reader, copy);
        return copy;
    }
};

// The 29 lines are 21 plain values from the item type to the border margin, five tag lines and
// three lines of text content. With Absolute and ShowBorder false, the lines for page, maximum
// height and border colour, line and shading are left out. The margin 2.4 and the border 15 are
// not set here; they are what a new block has.
TEST_F(BlockRecordTest, AFlowingBlockWithoutBorderTakesTwentyNineLines) {
    qcFormatBlock block;
    block.setKey(QStringLiteral("Titulo"));
    block.setKeepWithNext(true);
    block.setTop(30);
    block.setIndentLeft(567);
    block.setIndentRight(283.5f);
    block.setAlignment(2);
    block.setFontName(QStringLiteral("Arial"));
    block.setFontSize(10.5f);
    block.setFontColor(255);
    block.setFontBold(true);
    block.setLineSpacing(62.7f);
    block.setText(QStringLiteral("Espelho de ponto"));
    EXPECT_EQ(FormatBlockToText(block), lines({
                                            "1",
                                            "Titulo",
                                            "True",
                                            "False",
                                            "False",
                                            "30",
                                            "567",
                                            "283.5",
                                            "0",
                                            "0",
                                            "0",
                                            "2",
                                            "Arial",
                                            "10.5",
                                            "255",
                                            "False",
                                            "True",
                                            "False",
                                            "62.7",
                                            "False",
                                            "2.4",
                                            "<blockspan=0>",
                                            "<border=15>",
                                            "<phstart=False>",
                                            "<phend=False>",
                                            "<phstop=False>",
                                            "<TextContent>",
                                            "Espelho de ponto",
                                            "</TextContent>",
                                        }));
}

TEST_F(BlockRecordTest, AnAbsoluteBlockWithABorderReadsBackOnItsPage) {
    qcFormatBlock block;
    block.setAbsolute(true);
    block.setAbsPage(3);
    block.setMaxHeight(1000);
    block.BorderSet(border_side::kTop | border_side::kLeft, 2, 0x0000FF, 0xEEEEEE, 30);
    block.setText(QStringLiteral("Carimbo"));
    // Five lines more than a flowing block without border: page and maximum height after the
    // absolute flag, then colour, line and shading after the border flag, so 29 + 5 = 34. The
    // border colour therefore stands at index 22, and the border tag moves from 22 to 27.
    const QStringList written = FormatBlockToText(block).split(kLineEnd);
    ASSERT_EQ(written.size(), 34);
    EXPECT_EQ(written.mid(4, 3), QStringList({"True", "3", "1000"}));
    // Colours are written as decimal numbers: 0x0000FF as 255, and 0xEEEEEE as 238 * 65536 + 238 *
    // 256 + 238 = 15658734.
    EXPECT_EQ(written.mid(22, 4), QStringList({"255", "2", "15658734", "30"}));
    EXPECT_EQ(written[27], "<border=5>");

    const qcFormatBlock copy = readBack(block);
    EXPECT_TRUE(copy.Absolute());
    EXPECT_EQ(copy.AbsPage(), 3);
    EXPECT_FLOAT_EQ(copy.MaxHeight(), 1000);
    EXPECT_TRUE(copy.ShowBorder());
    EXPECT_EQ(copy.BorderStyle(), 5);
    EXPECT_EQ(copy.BorderLine(), 2);
    EXPECT_EQ(copy.BorderColor(), 0x0000FF);
    EXPECT_EQ(copy.BorderShading(), 0xEEEEEE);
    EXPECT_FLOAT_EQ(copy.BorderMargin(), 30);
}

TEST_F(BlockRecordTest, AShiftedBlockCarriesItsShiftInsideTop) {
    pageValues().DocScaleMode = scale_mode::kMillimetres;
    qcFormatBlock block;
    block.setTop(10);
    block.setTopAdjust(113.4f); // 2 mm
    // Top is in the unit of the page and the shift in twips: 113.4 / 56.7 = 2 mm, so the record
    // holds 10 + 2 = 12. The shift has to come back as 0, or it would count twice.
    const qcFormatBlock copy = readBack(block);
    EXPECT_FLOAT_EQ(copy.Top(), 12);
    EXPECT_EQ(copy.TopAdjust(), 0);
}

// Every text comes back as it was, however its lines end; a line that reads "</TextContent>" after any number
// of "\" is written with one more, so it cannot end the text.
TEST_F(BlockRecordTest, TextsComeBackWhateverTheirLines) {
    for (const QString& text : everyKindOfText()) {
        SCOPED_TRACE(text);
        qcFormatBlock block;
        block.setText(text);
        EXPECT_EQ(readBack(block).Text(), text);

        qcTextBlock cell;
        cell.setText(text);
        RecordReader reader = afterItemType(TextBlockToText(cell));
        qcTextBlock copy;
        TextToTextBlock(reader, copy);
        EXPECT_EQ(copy.Text(), text);
    }
    // The first line gains one backslash and the second, which already has one, ends up with two.
    // Escaping only the bare mark would make both lines look alike to the reader.
    qcTextBlock marked;
    marked.setText(QStringLiteral("</TextContent>\r\n\\</TextContent>"));
    EXPECT_TRUE(TextBlockToText(marked).endsWith(
        QStringLiteral("<TextContent>\r\n\\</TextContent>\r\n\\\\</TextContent>\r\n</TextContent>")));
    // An empty text still takes one line, an empty one, so the two marks do not follow each other
    // directly.
    qcTextBlock empty;
    EXPECT_TRUE(TextBlockToText(empty).endsWith(QStringLiteral("<TextContent>\r\n\r\n</TextContent>")));
}

TEST_F(BlockRecordTest, ATextBlockRecordHoldsItsTemplateAndItsTagLines) {
    qcTextBlock cell;
    cell.setKey(QStringLiteral("Dia1"));
    cell.setUseTemplateKeepNext(true);
    cell.setTemplate(QStringLiteral("Col1"));
    cell.setVAlignNextItem(true);
    // Written and read back as it stands: the record puts no limit of its own on the border
    // number.
    cell.setBorderStyle(99);
    cell.setText(QStringLiteral("08:00"));
    EXPECT_EQ(TextBlockToText(cell), lines({"0", "Dia1", "False", "True", "Col1", "<valign=True>", "<border=99>",
                                            "<TextContent>", "08:00", "</TextContent>"}));
    RecordReader reader = afterItemType(TextBlockToText(cell));
    qcTextBlock copy;
    TextToTextBlock(reader, copy);
    EXPECT_EQ(copy.Key(), "Dia1");
    // KeepWithNext and UseTemplateKeepNext are neighbouring lines and have opposite values here,
    // so reading them in the wrong order would show.
    EXPECT_FALSE(copy.KeepWithNext());
    EXPECT_TRUE(copy.UseTemplateKeepNext());
    EXPECT_EQ(copy.Template(), "Col1");
    EXPECT_TRUE(copy.VAlignNextItem());
    EXPECT_EQ(copy.BorderStyle(), 99);
}

// The records the earlier versions wrote: without tag lines, with the page-header lines missing, a picture
// whose bank flag is a number; flags in Portuguese or as numbers, decimal commas.
TEST_F(BlockRecordTest, RecordsOfEarlierVersionsKeepWhatTheyLack) {
    // The 21 plain lines of a format block up to the border margin, shared by the two records
    // below. "Verdadeiro", "falso", "-1" and "False" are all flags, and "10,5", "9,75" and "2,4"
    // are numbers with a decimal comma.
    const QString head = lines({"1", "Antigo", "Verdadeiro", "falso", "FALSO", "0",  "10,5",  "0", "0",     "0",  "0",
                                "0", "Arial",  "9,75",       "0",     "0",     "-1", "False", "0", "False", "2,4"});
    qcFormatBlock bare;
    // These three values differ from those of a new block, so the checks show that a missing tag
    // line leaves the target alone instead of putting it back to a default.
    bare.setBlockSpan(4);
    bare.setBorderStyle(6);
    bare.setPageHeaderStop(true);
    RecordReader noTags = afterItemType(head + kLineEnd + lines({"<TextContent>", "Olá", "</TextContent>"}));
    TextToFormatBlock(noTags, bare);
    EXPECT_EQ(bare.Key(), "Antigo");
    EXPECT_TRUE(bare.KeepWithNext());
    EXPECT_FLOAT_EQ(bare.IndentLeft(), 10.5f);
    EXPECT_FLOAT_EQ(bare.FontSize(), 9.75f);
    EXPECT_TRUE(bare.FontBold());
    EXPECT_FALSE(bare.FontItalic());
    EXPECT_FLOAT_EQ(bare.BorderMargin(), 2.4f);
    EXPECT_EQ(bare.BlockSpan(), 4);
    EXPECT_EQ(bare.BorderStyle(), 6);
    EXPECT_TRUE(bare.PageHeaderStop());
    EXPECT_EQ(bare.Text(), QStringLiteral("Olá"));

    // This record has the span and border tags but no page-header lines. What is present is read
    // whatever its case, even without the closing ">", and the repeat mark set beforehand stays.
    qcFormatBlock withoutMarks;
    withoutMarks.setBlockSpan(3);
    withoutMarks.setPageHeaderRepeatStart(true);
    RecordReader twoTags =
        afterItemType(head + kLineEnd + lines({"<BLOCKSPAN=0>", "<Border=3", "<TextContent>", "", "</TextContent>"}));
    TextToFormatBlock(twoTags, withoutMarks);
    EXPECT_EQ(withoutMarks.BlockSpan(), 3); // a span of 0 is no span: the setter ignores it
    EXPECT_EQ(withoutMarks.BorderStyle(), 3);
    EXPECT_TRUE(withoutMarks.PageHeaderRepeatStart());
    EXPECT_EQ(withoutMarks.Text(), QString());

    // The key is empty and no tag line follows the template, so alignment and border remain those
    // of a new cell.
    qcTextBlock cell;
    RecordReader oldCell = afterItemType(lines({"0", "", "True", "0", "Col2", "<TextContent>", "x", "</TextContent>"}));
    TextToTextBlock(oldCell, cell);
    EXPECT_TRUE(cell.KeepWithNext());
    EXPECT_EQ(cell.Template(), "Col2");
    EXPECT_FALSE(cell.VAlignNextItem());
    EXPECT_EQ(cell.BorderStyle(), 0);

    const QString picture =
        lines({"3", "Foto", "False", "False", "False", "1", "True", "100", "0", "0", "0", "50", "False", "15"});
    // With the flag 0 the "Logo" line is not taken as a key and the bank key stays empty; with -1
    // the same line is the key.
    for (const char* flag : {"0", "-1"}) {
        SCOPED_TRACE(flag);
        RecordReader old = afterItemType(picture + kLineEnd + flag + kLineEnd + "Logo");
        // A picture is read in two steps: readPicture gathers the values and notes which tags it
        // found, and applyPicture puts them on an item. As no block span was found, the item keeps
        // the 2 it had.
        const block_records::PictureRecord record = block_records::readPicture(old);
        EXPECT_EQ(record.useImageBank, QString(flag) == "-1");
        EXPECT_EQ(record.imageBankKey, QString(flag) == "-1" ? "Logo" : "");
        EXPECT_FALSE(record.tags.blockSpan);
        qcImage item;
        item.setBlockSpan(2);
        block_records::applyPicture(record, item);
        EXPECT_EQ(item.BlockSpan(), 2);
        EXPECT_EQ(item.BorderStyle(), 15);
        EXPECT_FLOAT_EQ(item.Width(), 50);
        EXPECT_EQ(item.Alignment(), 1);
    }
}

TEST_F(BlockRecordTest, KeysAndFontNamesOfDigitsAndCommasStayText) {
    qcFormatBlock block;
    // Number lines may have a decimal comma. If the reader turned commas into points before
    // knowing what a line is for, this key would come back as "1.5".
    block.setKey(QStringLiteral("1,5"));
    block.setFontName(QStringLiteral("2,0"));
    block.setIndentLeft(1.5f);
    const qcFormatBlock copy = readBack(block);
    EXPECT_EQ(copy.Key(), "1,5");
    EXPECT_EQ(copy.FontName(), "2,0");
    EXPECT_FLOAT_EQ(copy.IndentLeft(), 1.5f);
}

TEST_F(BlockRecordTest, AValueThatDoesNotFitItsFieldIsDamageNamingItsLine) {
    struct Case {
        const char* what;
        int line;
        const char* value;
        const char* reason;
    };
    // Lines count from 1 with the item type as the first, so 3 is the keep-with-next flag and 7
    // the left indent. 40000 is over the 32767 of a signed 16-bit field, and 1e39 over the roughly
    // 3.4e38 of a single. In "<span=1>" the expected tag is not found, which leaves an empty
    // string that is no number.
    const Case cases[] = {
        {"a flag that is a word", 3, "talvez", "\"talvez\" não é um número"},
        {"a number that is text", 8, "dez", "\"dez\" não é um número"},
        {"a 16-bit field beyond 16 bits", 9, "40000", "40000 está fora dos limites de um número inteiro de 16 bits"},
        {"a number beyond a single", 7, "1e39", "1e39 está fora dos limites de um número"},
        {"a tag line without its tag", 22, "<span=1>", "\"\" não é um número"},
    };
    qcFormatBlock block;
    block.setFontName(QStringLiteral("Arial"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList record = FormatBlockToText(block).split(kLineEnd);
        record[c.line - 1] = QString::fromUtf8(c.value);
        RecordReader reader = afterItemType(lines(record));
        qcFormatBlock copy;
        try {
            TextToFormatBlock(reader, copy);
            ADD_FAILURE() << "read";
        } catch (const VbError& error) {
            EXPECT_EQ(error.number(), 321);
            EXPECT_EQ(error.description(), QStringLiteral("O arquivo de documento está danificado (linha %1: %2).")
                                               .arg(c.line)
                                               .arg(QString::fromUtf8(c.reason)));
        }
    }
    // Sections 0 to 26 are the first 27 lines, the last of them "<TextContent>". Running out of
    // lines before the end mark has to raise the same 321 as a wrong value.
    RecordReader cut = afterItemType(FormatBlockToText(block).section(kLineEnd, 0, 26));
    EXPECT_EQ(vbErrorOf([&] { TextToFormatBlock(cut, block); }), 321);
}

TEST_F(BlockRecordTest, AOneLineValueHoldingALineBreakIsRefusedBeforeAnythingIsWritten) {
    qcFormatBlock key;
    key.setKey(QStringLiteral("a\nb"));
    qcFormatBlock font;
    font.setFontName(QStringLiteral("Arial\r"));
    qcTextBlock cell;
    cell.setTemplate(QStringLiteral("Col\r\n1"));
    // A CRLF inside a key, font name or template would push the later lines down, and the reader
    // would take wrong values from there on. A lone CR or LF is refused as well, though
    // RecordReader does not split at them.
    for (const auto& write : std::initializer_list<std::function<void()>>{
             [&] { FormatBlockToText(key); }, [&] { FormatBlockToText(font); }, [&] { TextBlockToText(cell); }}) {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const VbError& error) {
            EXPECT_EQ(error.number(), 5);
            EXPECT_TRUE(error.description().contains(QStringLiteral("contém uma quebra de linha")));
        }
    }
}

// ---- The values of the document text ----

TEST(DocumentTextValues, NumbersAreWrittenShortestWithAPointAndReadInEitherForm) {
    // The shortest digits that give the same float are wanted: 2.4f is really about 2.4000001, yet
    // "2.4" is enough to read it back exactly.
    EXPECT_EQ(shortestDecimal(567), "567");
    EXPECT_EQ(shortestDecimal(2.4f), "2.4");
    EXPECT_EQ(shortestDecimal(62.7f), "62.7");
    EXPECT_EQ(shortestDecimal(-0.125f), "-0.125");
    EXPECT_EQ(shortestDecimal(1e-5f), "1e-05");
    EXPECT_EQ(shortestDecimal(11899.2f), "11899.2");
    // The conversions work on the string handed to them, so a reader without any text will do.
    const RecordReader reader{QString()};
    EXPECT_FLOAT_EQ(reader.numberOf(u"2,4"), 2.4f);
    EXPECT_FLOAT_EQ(reader.numberOf(u" 1.5e2 "), 150);
    EXPECT_FLOAT_EQ(reader.numberOf(u".5"), 0.5f);
    EXPECT_EQ(reader.wholeOf(u"2,5"), 2); // halves to even, as the earlier program converted
    EXPECT_EQ(reader.wholeOf(u"-3"), -3);
    EXPECT_TRUE(reader.flagOf(u"#true#"));
    EXPECT_TRUE(reader.flagOf(u"-1"));
    EXPECT_TRUE(reader.flagOf(u"VERDADEIRO"));
    EXPECT_FALSE(reader.flagOf(u"#FALSE#"));
    EXPECT_FALSE(reader.flagOf(u"0"));
    // One comma is a decimal point, two are damage; blanks may stand around a number but not
    // inside it. Hexadecimal, "inf" and "nan" are forms that strtof accepts, so its rules are too
    // wide for these lines.
    for (const char16_t* bad : {u"", u"1,2,3", u"1e", u"+-1", u"0x10", u"inf", u"nan", u"1 2"})
        EXPECT_EQ(vbErrorOf([&] { reader.numberOf(bad); }), 321) << QString::fromUtf16(bad);
}

TEST(DocumentTextValues, TagValuesAreFoundWithoutRegardToCase) {
    EXPECT_EQ(document_file::TagValue(u"<orient=2>", u"orient"), "2");
    // The value comes back as written, comma included; turning it into a number is a separate
    // step. A line with another tag gives an empty string, which numberOf refuses.
    EXPECT_EQ(document_file::TagValue(u"<ORIGWIDTH=10765,2>", u"origwidth"), "10765,2");
    EXPECT_EQ(document_file::TagValue(u"<border=15", u"border"), "15"); // no ">": to the end
    EXPECT_EQ(document_file::TagValue(u"<phend=True>", u"phstart"), "");
}

TEST(DocumentTextValues, TextIsReadAsUtf8WhenValidElseAsWindows1252) {
    EXPECT_EQ(document_file::decodeText(QStringLiteral("Conceição 🙂").toUtf8()),
              QStringLiteral("Conceição 🙂"));
    // 0xE7 followed by 0xE3 cannot be UTF-8, so the text is taken as Windows-1252: 0x80 is the
    // euro sign, 0x93 and 0x94 are curly quotes. 0x81 has no character in that code page and comes
    // through as U+0081 instead of being lost.
    EXPECT_EQ(document_file::decodeText(QByteArray("Concei\xe7\xe3o \x80 \x93x\x94 \x81")),
              QStringLiteral("Conceição € “x” \u0081"));
}

TEST(DocumentTextValues, TheLastLineMayLackItsLineEnd) {
    // Only CRLF ends a line. The lone CR and LF stay inside the second value, which is how a text
    // with such line ends keeps them. Reading past the last line is damage, not an empty value.
    RecordReader reader(QStringLiteral("a\r\nb\rc\nd"));
    EXPECT_EQ(reader.ReadValue(), "a");
    EXPECT_EQ(reader.ReadValue(), "b\rc\nd");
    EXPECT_EQ(vbErrorOf([&] { reader.ReadValue(); }), 321);
}

} // namespace
