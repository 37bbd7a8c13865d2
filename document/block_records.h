#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class qcFormatBlock;
class qcImage;
class qcTextBlock;

namespace document_file {
class RecordReader;
class RecordWriter;
} // namespace document_file

// The records of a saved document's items: one value per line in a fixed order, each record beginning with
// the item's ItemType. The document reads that first line itself, makes the item of that kind and hands the
// rest of the record to the reader here.
//
// Format block (ItemType 1, a template 1 or 2): key, KeepWithNext, VAlignNextItem, Absolute, [AbsPage,
// MaxHeight when absolute], Top (with TopAdjust added), IndentLeft, IndentRight, Underline, UnderlineAll,
// NewPage, Alignment, FontName, FontSize, FontColor, FontItalic, FontBold, FontUnderline, LineSpacing,
// ShowBorder, [BorderColor, BorderLine, BorderShading when it shows], BorderMargin, then the tag lines
// "<blockspan=n>", "<border=n>", "<phstart=flag>", "<phend=flag>", "<phstop=flag>" and the text between
// "<TextContent>" and "</TextContent>". A block not absolute and without a border takes 29 lines.
// Text block (ItemType 0): key, KeepWithNext, UseTemplateKeepNext, Template, "<valign=flag>", "<border=n>",
// and the text. Picture (ItemType 3): key, KeepWithNext, VAlignNextItem, Absolute, [AbsPage], Alignment,
// AspectRatio, Height, Left, NewPage, Top (with TopAdjust), Width, ShowBorder, [BorderColor, BorderLine,
// BorderShading], BorderMargin, "<blockspan=n>", "<border=n>", UseImageBank, [ImageBankKey when it does].
//
// Lengths are in the document unit of the moment. The width of a block is not stored: the indents make it.
// Files of earlier versions lack tag lines: a format block record may go from BorderMargin straight to
// "<TextContent>" or lack only the three page-header lines, a text block record may go from Template to
// "<TextContent>", a picture record may end with UseImageBank as a number; what they lack keeps the value a
// new item has. A text block's NewPage, its own page-header marks and ColumnSpan have no line.
//
// Reading is done in two steps, so a document can check a whole file before it changes anything: the record's
// values are read (damage raises the reader's VbError 321), then put into an item through its setters.
namespace block_records {

// What format blocks and pictures have alike: their first lines, their border and their span and sides.
struct ItemStart {
    QString key;
    bool keepWithNext = false;
    bool vAlignNextItem = false;
    bool absolute = false;
};

struct BorderRecord {
    bool showBorder = false;
    int32_t borderColor = 0; // shown borders only
    int16_t borderLine = 0;
    int32_t borderShading = 0;
    float borderMargin = 0;
};

struct SpanTags { // absent in records of earlier versions
    std::optional<int32_t> blockSpan;
    std::optional<int32_t> borderStyle;
};

struct FormatBlockRecord {
    int32_t itemType = 1; // line 1, read by the document
    ItemStart start;
    int16_t absPage = 0; // absolute blocks only
    float maxHeight = 0;
    float top = 0;
    float indentLeft = 0;
    float indentRight = 0;
    int16_t underline = 0;
    int16_t underlineAll = 0;
    int32_t newPage = 0;
    int32_t alignment = 0;
    QString fontName;
    float fontSize = 0;
    int32_t fontColor = 0;
    bool fontItalic = false;
    bool fontBold = false;
    bool fontUnderline = false;
    float lineSpacing = 0;
    BorderRecord border;
    SpanTags tags;
    struct PageHeaderMarks {
        bool repeatStart, repeatEnd, stop;
    };
    std::optional<PageHeaderMarks> pageHeader; // absent in records of earlier versions
    QString text;
};

struct TextBlockRecord {
    QString key;
    bool keepWithNext = false;
    bool useTemplateKeepNext = false;
    QString templateKey;
    std::optional<bool> vAlignNextItem; // absent in records of earlier versions
    std::optional<int32_t> borderStyle;
    QString text;
};

struct PictureRecord {
    ItemStart start;
    int16_t absPage = 0; // absolute pictures only
    int32_t alignment = 0;
    bool aspectRatio = false;
    float height = 0;
    float left = 0;
    int32_t newPage = 0;
    float top = 0;
    float width = 0;
    BorderRecord border;
    SpanTags tags;
    bool useImageBank = false;
    QString imageBankKey;
};

// Writing: the whole record, each line ended by CR LF. A key, font name or template key holding a line break
// is refused (VbError 5) before anything is written.
void writeFormatBlock(document_file::RecordWriter& writer, const qcFormatBlock& block);
void writeTextBlock(document_file::RecordWriter& writer, const qcTextBlock& block);
void writePicture(document_file::RecordWriter& writer, const qcImage& picture);

// The record of a block as one text, its lines joined by CR LF, without a line end after the last one.
QString FormatBlockToText(const qcFormatBlock& block);
QString TextBlockToText(const qcTextBlock& block);

// Reading, the reader standing after line 1.
FormatBlockRecord readFormatBlock(document_file::RecordReader& reader);
TextBlockRecord readTextBlock(document_file::RecordReader& reader);
PictureRecord readPicture(document_file::RecordReader& reader);

// Into an item through its setters, so their effects on the layout flags apply. A block's TopAdjust stays 0
// (a saved block carries its shift inside Top); a BlockSpan of 0 leaves the block's own, as its setter does.
void applyFormatBlock(const FormatBlockRecord& record, qcFormatBlock& block);
void applyTextBlock(const TextBlockRecord& record, qcTextBlock& block);
void applyPicture(const PictureRecord& record, qcImage& picture); // the picture itself comes later

// Both steps at once.
void TextToFormatBlock(document_file::RecordReader& reader, qcFormatBlock& block);
void TextToTextBlock(document_file::RecordReader& reader, qcTextBlock& block);

} // namespace block_records
