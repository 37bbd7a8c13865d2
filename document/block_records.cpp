/*
 * Turns format blocks, text blocks and pictures into text records and back. For each kind, a write
 * function passes the item's values to a RecordWriter, a read function fills a plain record from a
 * RecordReader, and an apply function hands that record to the item's setters. The reader asks for
 * plain values by position, so the write and read functions must list the same values in the same
 * order, with the same conditions. Tagged lines near the end may be missing, and the readers look
 * at the line in hand to tell which form they have.
 */
#include "document/block_records.h"

#include "document/page_values.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "document/record_lines.h"

using document_file::RecordReader;
using document_file::RecordWriter;

namespace block_records {
namespace {

// Compared with the whole line, unlike the prefix test in readPicture. This line closes the
// optional tags, and readTextContent is called only once it has been taken.
constexpr QStringView kTextStart = u"<TextContent>";
// The bare tag name, without brackets. readPicture spells out "<blockspan" for itself, so the two
// must change together.
constexpr QStringView kBlockSpan = u"blockspan";
constexpr QStringView kBorder = u"border";
constexpr RecordWriter::What kKey = "a chave";

// A saved item carries its extra downward shift inside Top, in the document unit.
float topWithShift(float top, float topAdjustTwips) {
    // The apply functions set Top but not TopAdjust, so a shift left out of the saved Top would be
    // lost. It is converted first because Top is already in the document unit: a Top of 100 with
    // an adjustment that converts to 20 is saved as 120, and the loaded item gets setTop(120).
    return top + twipsToDoc(topAdjustTwips);
}

// ---- What format blocks and pictures write, read and take alike ----

template <class Item> void writeStart(RecordWriter& writer, const Item& item) {
    writer.plainWhole(item.ItemType());
    writer.plainText(item.Key(), kKey);
    writer.plainFlag(item.KeepWithNext());
    writer.plainFlag(item.VAlignNextItem());
    // Absolute closes the shared start because it decides what comes next: the page number of an
    // absolute item, or the first value that all items of that kind have.
    writer.plainFlag(item.Absolute());
}

// The item type that writeStart puts first is not read here, so the reader must already stand at
// the key.
ItemStart readStart(RecordReader& reader) {
    ItemStart start;
    start.key = reader.ReadValue();
    start.keepWithNext = reader.readFlag();
    start.vAlignNextItem = reader.readFlag();
    start.absolute = reader.readFlag();
    return start;
}

// VAlignNextItem before Absolute, as the record has them: an absolute item's setter would refuse it.
template <class Item> void applyStart(const ItemStart& start, Item& item) {
    item.setKey(start.key);
    item.setKeepWithNext(start.keepWithNext);
    item.setVAlignNextItem(start.vAlignNextItem);
    item.setAbsolute(start.absolute);
}

template <class Item> void writeBorder(RecordWriter& writer, const Item& item) {
    writer.plainFlag(item.ShowBorder());
    // Colour, line and shading are written only for a shown border, the margin in both cases: five
    // values with a border, two without. readBorder branches on the same flag; if the two
    // differed, the values after it would be read out of step.
    if (item.ShowBorder()) {
        writer.plainWhole(item.BorderColor());
        writer.plainWhole(item.BorderLine());
        writer.plainWhole(item.BorderShading());
    }
    writer.plainNumber(item.BorderMargin(), "BorderMargin");
}

BorderRecord readBorder(RecordReader& reader) {
    BorderRecord border;
    border.showBorder = reader.readFlag();
    if (border.showBorder) {
        border.borderColor = reader.readWhole();
        border.borderLine = reader.readInteger16();
        border.borderShading = reader.readWhole();
    }
    border.borderMargin = reader.readNumber();
    return border;
}

template <class Item> void applyBorder(const BorderRecord& border, Item& item) {
    item.setShowBorder(border.showBorder);
    // A record without a border says nothing of these three, so the item keeps the ones it has.
    if (border.showBorder) {
        item.setBorderColor(border.borderColor);
        item.setBorderLine(border.borderLine);
        item.setBorderShading(border.borderShading);
    }
    item.setBorderMargin(border.borderMargin);
}

template <class Item> void writeSpanTags(RecordWriter& writer, const Item& item) {
    writer.tagWhole(kBlockSpan, item.BlockSpan());
    writer.tagWhole(kBorder, item.BorderStyle());
}

// The blockspan line is in hand; the border line follows it.
SpanTags readSpanTags(RecordReader& reader, QStringView blockSpanLine) {
    SpanTags tags;
    tags.blockSpan = reader.wholeOf(document_file::TagValue(blockSpanLine, kBlockSpan));
    // Takes one more line from the reader, which is then left just past the border tag.
    tags.borderStyle = reader.wholeOf(document_file::TagValue(reader.nextLine(), kBorder));
    return tags;
}

template <class Item> void applySpanTags(const SpanTags& tags, Item& item) {
    // An unset tag leaves the item's own value in place. Both are unset when a format block goes
    // straight to its text, or a picture straight to its bank flag.
    if (tags.blockSpan) item.setBlockSpan(*tags.blockSpan);
    if (tags.borderStyle) item.setBorderStyle(*tags.borderStyle);
}

} // namespace

// ---- Format blocks ----

void writeFormatBlock(RecordWriter& writer, const qcFormatBlock& block) {
    writeStart(writer, block);
    if (block.Absolute()) {
        // An absolute block has two extra values here; an absolute picture has the page alone.
        writer.plainWhole(block.AbsPage());
        writer.plainNumber(block.MaxHeight(), "MaxHeight");
    }
    writer.plainNumber(topWithShift(block.Top(), block.TopAdjust()), "Top");
    writer.plainNumber(block.IndentLeft(), "IndentLeft");
    writer.plainNumber(block.IndentRight(), "IndentRight");
    writer.plainWhole(block.Underline());
    writer.plainWhole(block.UnderlineAll());
    writer.plainWhole(block.NewPage());
    writer.plainWhole(block.Alignment());
    writer.plainText(block.FontName(), "o nome de fonte");
    writer.plainNumber(block.FontSize(), "FontSize");
    writer.plainWhole(block.FontColor());
    writer.plainFlag(block.FontItalic());
    writer.plainFlag(block.FontBold());
    writer.plainFlag(block.FontUnderline());
    writer.plainNumber(block.LineSpacing(), "LineSpacing");
    writeBorder(writer, block);
    writeSpanTags(writer, block);
    // These three go together and in this order: readFormatBlock takes the first as the sign that
    // the other two follow.
    writer.tagFlag(u"phstart", block.PageHeaderRepeatStart());
    writer.tagFlag(u"phend", block.PageHeaderRepeatEnd());
    writer.tagFlag(u"phstop", block.PageHeaderStop());
    writer.textContent(block.Text());
}

QString FormatBlockToText(const qcFormatBlock& block) {
    // A writer of its own keeps the returned text to this one record.
    RecordWriter writer;
    writeFormatBlock(writer, block);
    return writer.text(false);
}

FormatBlockRecord readFormatBlock(RecordReader& reader) {
    FormatBlockRecord record;
    record.start = readStart(reader);
    // Must be settled before the next read: in a record that is not absolute, the next value is
    // already Top.
    if (record.start.absolute) {
        record.absPage = reader.readInteger16();
        record.maxHeight = reader.readNumber();
    }
    record.top = reader.readNumber();
    record.indentLeft = reader.readNumber();
    record.indentRight = reader.readNumber();
    record.underline = reader.readInteger16();
    record.underlineAll = reader.readInteger16();
    record.newPage = reader.readWhole();
    record.alignment = reader.readWhole();
    record.fontName = reader.ReadValue();
    record.fontSize = reader.readNumber();
    record.fontColor = reader.readWhole();
    record.fontItalic = reader.readFlag();
    record.fontBold = reader.readFlag();
    record.fontUnderline = reader.readFlag();
    record.lineSpacing = reader.readNumber();
    record.border = readBorder(reader);
    // Three endings are accepted. With the text marker at once, neither branch runs. With
    // blockspan, border and the marker, the first branch runs and its last nextLine makes the
    // second condition false. With phstart, phend and phstop before the marker, both run. On each
    // path the marker has been taken by the time readTextContent is called.
    QStringView line = reader.nextLine();
    if (line != kTextStart) {
        record.tags = readSpanTags(reader, line);
        line = reader.nextLine();
    }
    if (line != kTextStart) {
        // Filled completely before it is assigned, so pageHeader is either absent or holds all
        // three marks.
        FormatBlockRecord::PageHeaderMarks marks{};
        marks.repeatStart = reader.flagOf(document_file::TagValue(line, u"phstart"));
        marks.repeatEnd = reader.flagOf(document_file::TagValue(reader.nextLine(), u"phend"));
        marks.stop = reader.flagOf(document_file::TagValue(reader.nextLine(), u"phstop"));
        record.pageHeader = marks;
        reader.nextLine(); // "<TextContent>", as the earlier reader took it without a look
    }
    record.text = reader.readTextContent();
    return record;
}

void applyFormatBlock(const FormatBlockRecord& record, qcFormatBlock& block) {
    applyStart(record.start, block);
    if (record.start.absolute) {
        block.setAbsPage(record.absPage);
        block.setMaxHeight(record.maxHeight);
    }
    block.setTop(record.top);
    block.setIndentLeft(record.indentLeft);
    block.setIndentRight(record.indentRight);
    block.setUnderline(record.underline);
    block.setUnderlineAll(record.underlineAll);
    block.setNewPage(record.newPage);
    block.setAlignment(record.alignment);
    block.setFontName(record.fontName);
    block.setFontSize(record.fontSize);
    block.setFontColor(record.fontColor);
    block.setFontItalic(record.fontItalic);
    block.setFontBold(record.fontBold);
    block.setFontUnderline(record.fontUnderline);
    block.setLineSpacing(record.lineSpacing);
    applyBorder(record.border, block);
    applySpanTags(record.tags, block);
    // A record without the marks leaves those of the block as they are, rather than clearing them.
    if (record.pageHeader) {
        block.setPageHeaderRepeatStart(record.pageHeader->repeatStart);
        block.setPageHeaderRepeatEnd(record.pageHeader->repeatEnd);
        block.setPageHeaderStop(record.pageHeader->stop);
    }
    block.setText(record.text);
}

void TextToFormatBlock(RecordReader& reader, qcFormatBlock& block) {
    // The record is read to its end before the first setter runs, so a read that throws leaves the
    // block as it was.
    applyFormatBlock(readFormatBlock(reader), block);
}

// ---- Text blocks ----

void writeTextBlock(RecordWriter& writer, const qcTextBlock& block) {
    // Does not go through writeStart: this record has no Absolute flag, and VAlignNextItem is a
    // tag further down. It holds the key of a template where a format block's record lists font,
    // indents and spacing.
    writer.plainWhole(block.ItemType());
    writer.plainText(block.Key(), kKey);
    writer.plainFlag(block.KeepWithNext());
    writer.plainFlag(block.UseTemplateKeepNext());
    writer.plainText(block.Template(), "a chave de modelo");
    writer.tagFlag(u"valign", block.VAlignNextItem());
    writer.tagWhole(kBorder, block.BorderStyle());
    writer.textContent(block.Text());
}

QString TextBlockToText(const qcTextBlock& block) {
    RecordWriter writer;
    writeTextBlock(writer, block);
    return writer.text(false);
}

TextBlockRecord readTextBlock(RecordReader& reader) {
    TextBlockRecord record;
    record.key = reader.ReadValue();
    record.keepWithNext = reader.readFlag();
    record.useTemplateKeepNext = reader.readFlag();
    record.templateKey = reader.ReadValue();
    const QStringView line = reader.nextLine();
    // When the text marker follows the template key directly, both tags stay unset and
    // applyTextBlock keeps the block's own values. Otherwise three lines are taken in all: valign,
    // border and the marker.
    if (line != kTextStart) {
        record.vAlignNextItem = reader.flagOf(document_file::TagValue(line, u"valign"));
        record.borderStyle = reader.wholeOf(document_file::TagValue(reader.nextLine(), kBorder));
        reader.nextLine(); // "<TextContent>"
    }
    record.text = reader.readTextContent();
    return record;
}

void applyTextBlock(const TextBlockRecord& record, qcTextBlock& block) {
    block.setKey(record.key);
    block.setKeepWithNext(record.keepWithNext);
    block.setUseTemplateKeepNext(record.useTemplateKeepNext);
    block.setTemplate(record.templateKey);
    if (record.vAlignNextItem) block.setVAlignNextItem(*record.vAlignNextItem);
    if (record.borderStyle) block.setBorderStyle(*record.borderStyle);
    block.setText(record.text);
}

void TextToTextBlock(RecordReader& reader, qcTextBlock& block) {
    applyTextBlock(readTextBlock(reader), block);
}

// ---- Pictures ----

void writePicture(RecordWriter& writer, const qcImage& picture) {
    writeStart(writer, picture);
    if (picture.Absolute()) writer.plainWhole(picture.AbsPage());
    writer.plainWhole(picture.Alignment());
    writer.plainFlag(picture.AspectRatio());
    writer.plainNumber(picture.Height(), "Height");
    writer.plainNumber(picture.Left(), "Left");
    writer.plainWhole(picture.NewPage());
    writer.plainNumber(topWithShift(picture.Top(), picture.TopAdjust()), "Top");
    writer.plainNumber(picture.Width(), "Width");
    writeBorder(writer, picture);
    writeSpanTags(writer, picture);
    writer.plainFlag(picture.UseImageBank());
    // The key ends the record and is there only when the flag is true. readPicture tests the same
    // flag, since reading a key that was not written would take a line belonging to whatever
    // follows.
    if (picture.UseImageBank()) writer.plainText(picture.ImageBankKey(), "a chave do banco de imagens");
}

PictureRecord readPicture(RecordReader& reader) {
    PictureRecord record;
    record.start = readStart(reader);
    if (record.start.absolute) record.absPage = reader.readInteger16();
    record.alignment = reader.readWhole();
    record.aspectRatio = reader.readFlag();
    record.height = reader.readNumber();
    record.left = reader.readNumber();
    record.newPage = reader.readWhole();
    record.top = reader.readNumber();
    record.width = reader.readNumber();
    record.border = readBorder(reader);
    // Earlier versions ended the record with the bank flag as a number (0 or -1).
    const QStringView line = reader.nextLine();
    // Tested by its beginning because the rest of the line holds the value. In the other branch
    // the line in hand is itself the flag, so it goes to flagOf; readFlag would move on and take
    // the line after it.
    if (line.startsWith(u"<blockspan")) {
        record.tags = readSpanTags(reader, line);
        record.useImageBank = reader.readFlag();
    } else {
        record.useImageBank = reader.flagOf(line);
    }
    if (record.useImageBank) record.imageBankKey = reader.ReadValue();
    return record;
}

void applyPicture(const PictureRecord& record, qcImage& picture) {
    applyStart(record.start, picture);
    if (record.start.absolute) picture.setAbsPage(record.absPage);
    picture.setAlignment(record.alignment);
    picture.setAspectRatio(record.aspectRatio);
    picture.setHeight(record.height);
    picture.setLeft(record.left);
    picture.setNewPage(record.newPage);
    picture.setTop(record.top);
    picture.setWidth(record.width);
    applyBorder(record.border, picture);
    applySpanTags(record.tags, picture);
    // Without the flag no key was read, so the picture's own key is not overwritten with an empty
    // one.
    if (record.useImageBank) picture.setImageBankKey(record.imageBankKey);
}

} // namespace block_records
