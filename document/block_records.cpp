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

constexpr QStringView kTextStart = u"<TextContent>";
constexpr QStringView kBlockSpan = u"blockspan";
constexpr QStringView kBorder = u"border";
constexpr RecordWriter::What kKey = "a chave";

// A saved item carries its extra downward shift inside Top, in the document unit.
float topWithShift(float top, float topAdjustTwips) {
    return top + twipsToDoc(topAdjustTwips);
}

} // namespace

// ---- Format blocks ----

void writeFormatBlock(RecordWriter& writer, const qcFormatBlock& block) {
    writer.plainWhole(block.ItemType());
    writer.plainText(block.Key(), kKey);
    writer.plainFlag(block.KeepWithNext());
    writer.plainFlag(block.VAlignNextItem());
    writer.plainFlag(block.Absolute());
    if (block.Absolute()) {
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
    writer.plainFlag(block.ShowBorder());
    if (block.ShowBorder()) {
        writer.plainWhole(block.BorderColor());
        writer.plainWhole(block.BorderLine());
        writer.plainWhole(block.BorderShading());
    }
    writer.plainNumber(block.BorderMargin(), "BorderMargin");
    writer.tagWhole(kBlockSpan, block.BlockSpan());
    writer.tagWhole(kBorder, block.BorderStyle());
    writer.tagFlag(u"phstart", block.PageHeaderRepeatStart());
    writer.tagFlag(u"phend", block.PageHeaderRepeatEnd());
    writer.tagFlag(u"phstop", block.PageHeaderStop());
    writer.textContent(block.Text());
}

QString FormatBlockToText(const qcFormatBlock& block) {
    RecordWriter writer;
    writeFormatBlock(writer, block);
    return writer.text(false);
}

FormatBlockRecord readFormatBlock(RecordReader& reader) {
    FormatBlockRecord record;
    record.key = reader.ReadValue();
    record.keepWithNext = reader.readFlag();
    record.vAlignNextItem = reader.readFlag();
    record.absolute = reader.readFlag();
    if (record.absolute) {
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
    record.showBorder = reader.readFlag();
    if (record.showBorder) {
        record.borderColor = reader.readWhole();
        record.borderLine = reader.readInteger16();
        record.borderShading = reader.readWhole();
    }
    record.borderMargin = reader.readNumber();
    QStringView line = reader.nextLine();
    if (line != kTextStart) {
        record.blockSpan = reader.wholeOf(document_file::TagValue(line, kBlockSpan));
        record.borderStyle = reader.wholeOf(document_file::TagValue(reader.nextLine(), kBorder));
        line = reader.nextLine();
    }
    if (line != kTextStart) {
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
    block.setKey(record.key);
    block.setKeepWithNext(record.keepWithNext);
    block.setVAlignNextItem(record.vAlignNextItem);
    block.setAbsolute(record.absolute);
    if (record.absolute) {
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
    block.setShowBorder(record.showBorder);
    if (record.showBorder) {
        block.setBorderColor(record.borderColor);
        block.setBorderLine(record.borderLine);
        block.setBorderShading(record.borderShading);
    }
    block.setBorderMargin(record.borderMargin);
    if (record.blockSpan) block.setBlockSpan(*record.blockSpan);
    if (record.borderStyle) block.setBorderStyle(*record.borderStyle);
    if (record.pageHeader) {
        block.setPageHeaderRepeatStart(record.pageHeader->repeatStart);
        block.setPageHeaderRepeatEnd(record.pageHeader->repeatEnd);
        block.setPageHeaderStop(record.pageHeader->stop);
    }
    block.setText(record.text);
}

void TextToFormatBlock(RecordReader& reader, qcFormatBlock& block) {
    applyFormatBlock(readFormatBlock(reader), block);
}

// ---- Text blocks ----

void writeTextBlock(RecordWriter& writer, const qcTextBlock& block) {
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
    writer.plainWhole(picture.ItemType());
    writer.plainText(picture.Key(), kKey);
    writer.plainFlag(picture.KeepWithNext());
    writer.plainFlag(picture.VAlignNextItem());
    writer.plainFlag(picture.Absolute());
    if (picture.Absolute()) writer.plainWhole(picture.AbsPage());
    writer.plainWhole(picture.Alignment());
    writer.plainFlag(picture.AspectRatio());
    writer.plainNumber(picture.Height(), "Height");
    writer.plainNumber(picture.Left(), "Left");
    writer.plainWhole(picture.NewPage());
    writer.plainNumber(topWithShift(picture.Top(), picture.TopAdjust()), "Top");
    writer.plainNumber(picture.Width(), "Width");
    writer.plainFlag(picture.ShowBorder());
    if (picture.ShowBorder()) {
        writer.plainWhole(picture.BorderColor());
        writer.plainWhole(picture.BorderLine());
        writer.plainWhole(picture.BorderShading());
    }
    writer.plainNumber(picture.BorderMargin(), "BorderMargin");
    writer.tagWhole(kBlockSpan, picture.BlockSpan());
    writer.tagWhole(kBorder, picture.BorderStyle());
    writer.plainFlag(picture.UseImageBank());
    if (picture.UseImageBank()) writer.plainText(picture.ImageBankKey(), "a chave do banco de imagens");
}

PictureRecord readPicture(RecordReader& reader) {
    PictureRecord record;
    record.key = reader.ReadValue();
    record.keepWithNext = reader.readFlag();
    record.vAlignNextItem = reader.readFlag();
    record.absolute = reader.readFlag();
    if (record.absolute) record.absPage = reader.readInteger16();
    record.alignment = reader.readWhole();
    record.aspectRatio = reader.readFlag();
    record.height = reader.readNumber();
    record.left = reader.readNumber();
    record.newPage = reader.readWhole();
    record.top = reader.readNumber();
    record.width = reader.readNumber();
    record.showBorder = reader.readFlag();
    if (record.showBorder) {
        record.borderColor = reader.readWhole();
        record.borderLine = reader.readInteger16();
        record.borderShading = reader.readWhole();
    }
    record.borderMargin = reader.readNumber();
    // Earlier versions ended the record with the bank flag as a number (0 or -1).
    const QStringView line = reader.nextLine();
    if (line.startsWith(u"<blockspan")) {
        record.blockSpan = reader.wholeOf(document_file::TagValue(line, kBlockSpan));
        record.borderStyle = reader.wholeOf(document_file::TagValue(reader.nextLine(), kBorder));
        record.useImageBank = reader.readFlag();
    } else {
        record.useImageBank = reader.flagOf(line);
    }
    if (record.useImageBank) record.imageBankKey = reader.ReadValue();
    return record;
}

void applyPicture(const PictureRecord& record, qcImage& picture) {
    picture.setKey(record.key);
    picture.setKeepWithNext(record.keepWithNext);
    picture.setVAlignNextItem(record.vAlignNextItem);
    picture.setAbsolute(record.absolute);
    if (record.absolute) picture.setAbsPage(record.absPage);
    picture.setAlignment(record.alignment);
    picture.setAspectRatio(record.aspectRatio);
    picture.setHeight(record.height);
    picture.setLeft(record.left);
    picture.setNewPage(record.newPage);
    picture.setTop(record.top);
    picture.setWidth(record.width);
    picture.setShowBorder(record.showBorder);
    if (record.showBorder) {
        picture.setBorderColor(record.borderColor);
        picture.setBorderLine(record.borderLine);
        picture.setBorderShading(record.borderShading);
    }
    picture.setBorderMargin(record.borderMargin);
    if (record.blockSpan) picture.setBlockSpan(*record.blockSpan);
    if (record.borderStyle) picture.setBorderStyle(*record.borderStyle);
    if (record.useImageBank) picture.setImageBankKey(record.imageBankKey);
}

} // namespace block_records
