/*
 * Turns a document into lines of text that a test can compare with the expected ones.
 * documentOutline collects the page line, the headers and footers, the templates and the items,
 * and hands items to a writer for their kind. The writers gather parts from shared helpers for
 * lengths, fonts, borders and flags, and join them with commas. The page orientation comes from
 * the shared pageValues() and not from the document, so that state must belong to the document
 * being outlined.
 */
#include "tests/support/document_outline.h"

#include "document/markup.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "document/units.h"

namespace {

// Rounding to one decimal hides small float differences: 567 twips come out as "10.0".
QString mm(float twips) {
    return QString::number(double(modDeclare::FromTwips(scale_mode::kMillimetres, twips)), 'f', 1);
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + outlineText(text) + QLatin1Char('"');
}

// A number outside 0 to 3 is written out, such as "alignment 7", so an unexpected value shows up
// in the comparison.
QString alignmentName(int32_t alignment) {
    switch (alignment) {
    case 0:
        return QStringLiteral("left");
    case 1:
        return QStringLiteral("centre");
    case 2:
        return QStringLiteral("right");
    case 3:
        return QStringLiteral("justify");
    default:
        return QStringLiteral("alignment %1").arg(alignment);
    }
}

// The cast and mask keep the low 24 bits, so a negative value gives no minus sign, and the padding
// keeps six digits: 255 becomes "0000FF".
QString colour(int32_t value) {
    return QStringLiteral("%1").arg(uint32_t(value) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

// The size is written without trailing zeros, 16 as "16" and 9.5 as "9.5". Colour 0 is the
// unmarked case and adds nothing.
QString fontOf(const qcFormatBlock& block) {
    QString font = block.FontName() + QLatin1Char(' ') + QString::number(double(block.FontSize()));
    if (block.FontBold()) font += QStringLiteral(" bold");
    if (block.FontItalic()) font += QStringLiteral(" italic");
    if (block.FontUnderline()) font += QStringLiteral(" underline");
    if (block.FontColor() != 0) font += QStringLiteral(" colour ") + colour(block.FontColor());
    return font;
}

QString borderOf(const qcFormatBlock& block) {
    // -1 means no shading and must be caught before colour(), which would mask it to FFFFFF, the
    // same text as a real FFFFFF ground.
    const QString ground = block.BorderShading() == -1 ? QStringLiteral("none") : colour(block.BorderShading());
    QString border =
        QStringLiteral("border %1 line %2 ground %3").arg(block.BorderStyle()).arg(block.BorderLine()).arg(ground);
    if (block.BorderColor() != 0) border += QStringLiteral(" colour ") + colour(block.BorderColor());
    return border;
}

// Filled by position in the functions below, so a change in the order of these members must be
// made there too; two swapped bools would still compile.
struct Flags {
    bool beside = false;
    bool keep = false;
    int32_t newPage = 0;
    bool repeatStart = false;
    bool repeatEnd = false;
    bool repeatStop = false;
};

void appendFlags(QStringList& parts, const Flags& flags) {
    if (flags.beside) parts << QStringLiteral("beside");
    if (flags.keep) parts << QStringLiteral("keep with next");
    if (flags.newPage != 0) parts << QStringLiteral("new page %1").arg(flags.newPage);
    if (flags.repeatStart) parts << QStringLiteral("repeat start");
    if (flags.repeatEnd) parts << QStringLiteral("repeat end");
    if (flags.repeatStop) parts << QStringLiteral("repeat stop");
}

// Font, alignment, indents, width and border of a format block, a template, a header or a footer.
QStringList blockParts(const qcFormatBlock& block) {
    QStringList parts{fontOf(block), alignmentName(block.Alignment()),
                      QStringLiteral("indents %1/%2").arg(mm(block.IndentLeftTwip()), mm(block.IndentRightTwip())),
                      QStringLiteral("width ") + mm(block.WidthTwip())};
    if (block.ShowBorder()) parts << borderOf(block);
    return parts;
}

Flags blockFlags(const qcFormatBlock& block) {
    return Flags{block.VAlignNextItem(),        block.KeepWithNext(),        block.NewPage(),
                 block.PageHeaderRepeatStart(), block.PageHeaderRepeatEnd(), block.PageHeaderStop()};
}

// The leading space belongs to the result, so an item without a key leaves no gap in its line.
QString keyed(const QString& key) {
    return key.isEmpty() ? QString() : QStringLiteral(" key ") + quoted(key);
}

// Starts from the block's own flags and replaces those it takes from its template. A template name
// that is not in the collection leaves the pointer empty, and the block's own flags then stand.
// "beside" and "new page" come from the block in either case. Font and border are left out here,
// as the template's own line shows them.
QString textBlockLine(const qcTextBlock& block, const qcolDocItems& templates) {
    std::shared_ptr<qcFormatBlock> itsTemplate;
    if (templates.KeyExists(block.Template())) itsTemplate = asFormatBlock(templates.Item(block.Template()));
    Flags flags{block.VAlignNextItem(),        block.KeepWithNext(),        block.NewPage(),
                block.PageHeaderRepeatStart(), block.PageHeaderRepeatEnd(), block.PageHeaderStop()};
    if (itsTemplate && block.UseTemplateKeepNext()) flags.keep = itsTemplate->KeepWithNext();
    if (itsTemplate && block.UseTemplateHeaderRepeat()) {
        flags.repeatStart = itsTemplate->PageHeaderRepeatStart();
        flags.repeatEnd = itsTemplate->PageHeaderRepeatEnd();
        flags.repeatStop = itsTemplate->PageHeaderStop();
    }
    QStringList parts;
    appendFlags(parts, flags);
    // One arg call with three texts replaces in a single pass; chained calls would treat a percent
    // marker inside the template name or key as a place for the next value.
    QString line = QStringLiteral("text [%1]%2 %3").arg(block.Template(), keyed(block.Key()), quoted(block.Text()));
    if (!parts.isEmpty()) line += QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    return line;
}

// `head` names the block: its kind and key, its text.
QString formatBlockLine(const QString& head, const qcFormatBlock& block) {
    QStringList parts = blockParts(block);
    appendFlags(parts, blockFlags(block));
    return head + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

QString pictureLine(const qcImage& picture) {
    // The picture's measures go through docToTwips first because mm() takes twips.
    QStringList parts{QStringLiteral("left %1").arg(mm(docToTwips(picture.Left()))),
                      QStringLiteral("width %1").arg(mm(docToTwips(picture.Width()))),
                      QStringLiteral("height %1").arg(mm(docToTwips(picture.Height())))};
    // The three repeat marks are not given and keep their default of false, so a picture's line
    // never shows one.
    appendFlags(parts, Flags{picture.VAlignNextItem(), picture.KeepWithNext(), picture.NewPage()});
    return QStringLiteral("picture") + keyed(picture.Key()) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

QString itemLine(const std::shared_ptr<qcItem>& item, const qcolDocItems& templates) {
    switch (item->ItemType()) {
    case item_type::kTextBlock:
        return textBlockLine(*asTextBlock(item), templates);
    case item_type::kPicture:
        return pictureLine(*asPicture(item));
    // Whatever is neither text nor picture is read as a format block, so a new kind of item needs
    // its own case above.
    default: {
        const std::shared_ptr<qcFormatBlock> block = asFormatBlock(item);
        return formatBlockLine(
            QStringLiteral("format") + keyed(block->Key()) + QLatin1Char(' ') + quoted(block->Text()), *block);
    }
    }
}

QString pageLine(qcDocument& doc) {
    const PageValues& values = pageValues();
    return QStringLiteral("page: unit %1, margins %2/%3/%4/%5 (top/left/right/bottom), %6")
        .arg(doc.ScaleMode())
        .arg(mm(docToTwips(doc.MarginTop())), mm(docToTwips(doc.MarginLeft())), mm(docToTwips(doc.MarginRight())),
             mm(docToTwips(doc.MarginBottom())))
        .arg(values.CurOrientation == 2 ? QStringLiteral("landscape") : QStringLiteral("portrait"));
}

} // namespace

// Doubling the backslash keeps typed text apart from the marks added here: a typed backslash
// followed by n gives two backslashes and n, a line break gives one backslash and n.
QString outlineText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\\')
            shown += QStringLiteral("\\\\");
        else if (c == u'\r')
            shown += QStringLiteral("\\r");
        else if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (markup::isEscaped(c))
            shown += QLatin1Char('\\') + markup::shownChar(c);
        else
            shown += c;
    }
    return shown;
}

QStringList documentOutline(qcDocument& doc) {
    QStringList lines{pageLine(doc)};
    // Page types count from 0, and a type's header comes directly before its footer. SetHeader and
    // SetFooter serve as conditions here: a type that answers false gets no line. These lines
    // carry no flags, since they use blockParts alone.
    for (int32_t type = 0; type < page_type::kVariants; ++type) {
        if (doc.SetHeader(type))
            lines << QStringLiteral("header %1 %2: ").arg(type).arg(quoted(doc.Header(type)->Text())) +
                         blockParts(*doc.Header(type)).join(QStringLiteral(", "));
        if (doc.SetFooter(type))
            lines << QStringLiteral("footer %1 %2: ").arg(type).arg(quoted(doc.Footer(type)->Text())) +
                         blockParts(*doc.Footer(type)).join(QStringLiteral(", "));
    }
    qcolDocItems& templates = doc.Templates();
    // Both collections count from 1, so the loops run up to and including Count().
    for (int32_t position = 1; position <= templates.Count(); ++position) {
        const std::shared_ptr<qcFormatBlock> block = asFormatBlock(templates.Item(position));
        lines << formatBlockLine(QStringLiteral("template ") + block->Key(), *block);
    }
    qcolDocItems& items = doc.DocumentItems();
    for (int32_t position = 1; position <= items.Count(); ++position)
        lines << itemLine(items.Item(position), templates);
    return lines;
}
