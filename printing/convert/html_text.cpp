/*
 * Turns a document's texts, keys and block formats into strings for an HTML page. Cell text takes
 * two passes: shownText resolves the markup into characters with one emphasis value each, then
 * CellWriter turns that flat run into nested tags and entities. titleText shares the first pass
 * and ignores the emphasis. HTM_Style and HTM_Margins join CSS declarations from a block's values,
 * with lengths going through pixels. Nothing is kept between calls, so the functions may be called
 * in any order.
 */
#include "printing/convert/html_text.h"

#include "document/decimal_text.h"
#include "document/markup.h"
#include "document/qcFormatBlock.h"
#include "document/qcItem.h"
#include "document/tag_values.h"
#include "platform/stand_in_fonts.h"

#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace html_export {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kParagraphBreak = QStringLiteral("\r\n\r\n");
const QString kPageSuffix = QStringLiteral(".htm");
const QString kLongPageSuffix = QStringLiteral(".html");
// The low 24 bits serve as a mask as well as a value: HTM_Style compares just these, so a white
// with higher bits set still counts as white.
constexpr int32_t kWhite = 0xFFFFFF;

// The ranges are spelled out because QChar::isLetterOrNumber would also let accented letters
// through. "_" is left out since safeKey uses it as its escape sign; the key "a_b" becomes
// "a_005Fb".
bool isPlainKeyChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-';
}

bool isAsciiLetterOrDigit(QChar c) {
    return isPlainKeyChar(c) && c != u'-';
}

void appendEscaped(QString& out, QChar c) {
    switch (c.unicode()) {
    case u'&':
        out += QLatin1String("&amp;");
        break;
    case u'<':
        out += QLatin1String("&lt;");
        break;
    case u'>':
        out += QLatin1String("&gt;");
        break;
    case u'"':
        out += QLatin1String("&quot;");
        break;
    case u'\'':
        out += QLatin1String("&#39;");
        break;
    default:
        out += c;
    }
}

// Emphasis is a set of bits and not a depth: two Bold tags followed by one BoldOff leave the text
// without bold. Kinds that concern no emphasis return it as it came.
Emphasis afterTag(Emphasis emphasis, markup::TagKind kind) {
    using markup::TagKind;
    switch (kind) {
    case TagKind::Bold:
        return emphasis | kBold;
    case TagKind::Italic:
        return emphasis | kItalic;
    case TagKind::Underline:
        return emphasis | kUnderline;
    case TagKind::BoldOff:
        return emphasis & ~kBold;
    case TagKind::ItalicOff:
        return emphasis & ~kItalic;
    case TagKind::UnderlineOff:
        return emphasis & ~kUnderline;
    default:
        return emphasis;
    }
}

// A text as the printer shows it: its characters with the emphasis each is drawn with, the tags read and
// gone (a tag that ends a segment leaves a blank), the data escape's characters back as the "<" and "#" they
// stand for, the stray controls of data dropped.
struct ShownText {
    QString characters;
    std::vector<Emphasis> emphasis; // one for each character
};

// Both members grow together in append, so characters[i] and emphasis[i] belong to one another;
// HTM_Encode relies on that when it indexes one by the other.
ShownText shownText(const QString& text, Emphasis emphasis) {
    ShownText shown;
    shown.characters.reserve(text.size());
    shown.emphasis.reserve(size_t(text.size()));
    // The emphasis is captured by reference, so a run gets the value in force when it is appended.
    // That is why the text before a tag, and the blank a segment end leaves, are appended before
    // afterTag changes it.
    const auto append = [&](QStringView run) {
        for (const QChar c : run) {
            if (markup::isStrayControl(c)) continue;
            shown.characters += markup::shownChar(c);
            shown.emphasis.push_back(emphasis);
        }
    };
    markup::CloseFinder closes(text);
    qsizetype runStart = 0;
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', open + 1)) {
        const qsizetype close = closes.closeAfter(open);
        if (close < 0) break; // no ">" follows: the rest is text
        const std::optional<markup::Tag> tag = markup::tagBetween(text, open, close);
        // Not a tag of the markup: runStart stays, so this "<" goes out as text with the next run.
        // The search resumes just behind it, so a tag that begins before the same ">" is still
        // found.
        if (!tag) continue;
        append(QStringView(text).mid(runStart, open - runStart));
        if (markup::endsSegment(tag->kind)) append(u" ");
        emphasis = afterTag(emphasis, tag->kind);
        // Moving to the end of the tag keeps the next search from looking inside it.
        open = tag->close;
        runStart = open + 1;
    }
    append(QStringView(text).mid(runStart));
    return shown;
}

// Cell content written character by character: "<B>", "<I>" and "<U>" are opened where the emphasis starts
// and closed where it ends, innermost first, so they always nest and none is ever closed without being open.
class CellWriter {
public:
    void character(QChar c, Emphasis emphasis) {
        reach(emphasis);
        appendEscaped(m_out, c);
    }
    // The emphasis stays open across the break, as "<BR>" may stand inside "<B>", "<I>" and "<U>".
    void lineBreak() { m_out += QLatin1String("<BR>\r\n"); }
    // A paragraph is an element of its own: the emphasis is closed before it and opened again inside the next.
    void paragraphBreak() {
        reach(kPlain);
        m_out += QLatin1String("</P>\r\n<P>");
    }
    // Closes what is still open and moves the text out, so a writer is finished once and not
    // written to afterwards.
    QString finish() {
        reach(kPlain);
        return std::move(m_out);
    }

private:
    // The order here is the order of opening when several start at one character: bold and
    // underline together give "<B><U>".
    static constexpr std::array<std::pair<Emphasis, const char*>, 3> kTags = {
        {{kBold, "B"}, {kItalic, "I"}, {kUnderline, "U"}}};

    static const char* tagName(Emphasis one) {
        for (const auto& [emphasis, name] : kTags)
            if (emphasis == one) return name;
        return "";
    }

    // Brings the open tags to the wanted set with no more writing than nesting demands; an
    // unchanged set writes nothing. With bold and italic open and italic and underline wanted,
    // bold is the first tag not wanted, so "</I></B>" is written and then "<I><U>".
    void reach(Emphasis wanted) {
        // What was opened after the first tag no longer wanted is closed with it, innermost first.
        size_t kept = 0;
        while (kept < m_open.size() && (wanted & m_open[kept]))
            ++kept;
        while (m_open.size() > kept) {
            m_out += QStringLiteral("</%1>").arg(QLatin1String(tagName(m_open.back())));
            m_open.pop_back();
        }
        for (const auto& [emphasis, name] : kTags) {
            if ((wanted & emphasis) == 0 || std::find(m_open.begin(), m_open.end(), emphasis) != m_open.end()) continue;
            m_out += QStringLiteral("<%1>").arg(QLatin1String(name));
            m_open.push_back(emphasis);
        }
    }

    QString m_out;
    std::vector<Emphasis> m_open; // outermost first
};

// Quotes, backslashes and semicolons drop out, so a font name cannot end the quoted CSS string
// that fontList puts it in.
QString fontFamily(const QString& name) {
    QString family;
    for (const QChar c : name)
        if (c.isLetterOrNumber() || c == u' ' || c == u'-') family += c;
    return family;
}

// The font the document names, for a reader that has it; then the stand-in the printed page is drawn in, and its
// generic family, so a browser that has neither still shows a face of the same kind rather than its default serif.
QString fontList(const QString& name) {
    QString list = QStringLiteral("\"%1\"").arg(fontFamily(name));
    const QString standIn = standInFamily(name);
    if (standIn != name) list += QStringLiteral(", \"%1\"").arg(fontFamily(standIn));
    return list + QStringLiteral(", ") + genericFamily(name);
}

QString number(int64_t value) {
    return QString::number(value);
}

struct BorderSide {
    int32_t bit;
    const char* name;
};
constexpr std::array<BorderSide, 4> kSides = {{
    {border_side::kTop, "top"},
    {border_side::kBottom, "bottom"},
    {border_side::kLeft, "left"},
    {border_side::kRight, "right"},
}};

// A style equal to kAll takes the one-line form; otherwise each side whose bit is set gets its own
// declarations, and no set bit gives an empty string. A line of 2 on the top without colour gives
// "border-top-style: solid; border-top-width: 2px; ". Where no colour is written, CSS draws the
// border in the element's text colour.
QString borderDeclarations(const qcFormatBlock& block) {
    const QString width = number(block.BorderLine()) + QStringLiteral("px");
    const bool coloured = block.BorderColor() > 0;
    const QString colour = modDeclare::ColorToHex(block.BorderColor());
    if (block.BorderStyle() == border_side::kAll)
        return QStringLiteral("border: solid ") + width + (coloured ? QStringLiteral(" ") + colour : QString()) +
               QStringLiteral("; ");
    QString css;
    for (const BorderSide& side : kSides) {
        if ((block.BorderStyle() & side.bit) == 0) continue;
        const QString name = QString::fromLatin1(side.name);
        css += QStringLiteral("border-%1-style: solid; border-%1-width: %2; ").arg(name, width);
        if (coloured) css += QStringLiteral("border-%1-color: %2; ").arg(name, colour);
    }
    return css;
}

} // namespace

// The folder "/out" and the name "Report.HTML" give the page "/out/Report.htm" and the picture
// folder "/out/Report_Images/".
ExportNames exportNames(const QString& sPath, const QString& sName) {
    ExportNames names;
    names.folder = sPath.endsWith(u'/') ? sPath : sPath + u'/';
    QString name = sName;
    // Both endings begin with ".htm", so cutting at the last ".htm" removes either of them whole.
    if (name.endsWith(kLongPageSuffix, Qt::CaseInsensitive) || name.endsWith(kPageSuffix, Qt::CaseInsensitive))
        name.truncate(name.lastIndexOf(kPageSuffix, -1, Qt::CaseInsensitive));
    // This test minds the case, unlike the cut above: "a.htm.html" is cut to "a.htm" and stays so,
    // while "a.HTM.html" becomes "a.HTM.htm".
    names.pageFile = names.folder + name + (name.endsWith(kPageSuffix) ? QString() : kPageSuffix);
    names.imageFolderName = name + QStringLiteral("_Images");
    names.imageFolder = names.folder + names.imageFolderName + u'/';
    return names;
}

// At 15 twips a pixel, 100 twips give 6 and 14 give 0. The divisor is tested after rounding, so
// 0.5 counts as zero too and yields 0 instead of a division by zero.
int64_t pixels(float twips, float twipsPerPixel) {
    const auto length = static_cast<int64_t>(std::nearbyint(static_cast<double>(twips)));
    const auto perPixel = static_cast<int64_t>(std::nearbyint(static_cast<double>(twipsPerPixel)));
    return perPixel == 0 ? 0 : length / perPixel;
}

Emphasis emphasisOf(const qcFormatBlock& block) {
    return (block.FontBold() ? kBold : kPlain) | (block.FontItalic() ? kItalic : kPlain) |
           (block.FontUnderline() ? kUnderline : kPlain);
}

// Line ends are looked for after the tags are gone, so two CR LF with a tag between them that
// leaves no blank still part paragraphs. Entities come last, which keeps a "<" brought back from
// data from being read as a tag.
QString HTM_Encode(const QString& text, Emphasis emphasis) {
    const ShownText shown = shownText(text, emphasis);
    const QStringView characters(shown.characters);
    CellWriter cell;
    // An empty line between two CR LF parts paragraphs, every other CR LF breaks the line.
    for (qsizetype i = 0; i < characters.size();) {
        // The longer break is tested first, since it begins with the shorter one. Three CR LF in a
        // row give a paragraph break and then a line break.
        if (characters.mid(i).startsWith(kParagraphBreak)) {
            cell.paragraphBreak();
            i += kParagraphBreak.size();
        } else if (characters.mid(i).startsWith(kCrLf)) {
            cell.lineBreak();
            i += kCrLf.size();
        } else {
            cell.character(characters[i], shown.emphasis[size_t(i)]);
            ++i;
        }
    }
    return cell.finish();
}

// Emphasis is left out because a browser shows tags inside a title as plain characters, while
// entities are still read there. An empty line, two CR LF, becomes two blanks.
QString titleText(const QString& text) {
    const QString characters = shownText(text, kPlain).characters;
    QString title;
    title.reserve(characters.size());
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QChar c = characters[i];
        if (c == u'\r' || c == u'\n') {
            title += u' ';
            if (c == u'\r' && i + 1 < characters.size() && characters[i + 1] == u'\n') ++i; // CR LF is one blank
        } else {
            appendEscaped(title, c);
        }
    }
    return title;
}

// The fixed four digits keep the spelling unambiguous without an end sign, and they suffice for
// one UTF-16 unit. A character outside the basic plane gives two such groups.
QString safeKey(const QString& key) {
    QString spelled;
    spelled.reserve(key.size());
    for (const QChar c : key) {
        if (isPlainKeyChar(c))
            spelled += c;
        else
            spelled += u'_' + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return spelled;
}

// The leading letter matters for a key such as "1": a class selector may not begin with a bare
// digit, "q1" may.
QString styleClass(const QString& templateKey) {
    return u'q' + safeKey(templateKey);
}

QString pictureSuffix(const QString& sourceFile) {
    // Without a "/" lastIndexOf gives -1, and the name starts at 0. Cutting the folders first
    // keeps the dot in "/a.b/logo" from being taken for a suffix.
    const QString name = sourceFile.mid(sourceFile.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || dot == name.size() - 1) return QString();
    const QString extension = name.mid(dot + 1);
    for (const QChar c : extension)
        if (!isAsciiLetterOrDigit(c)) return QString();
    return u'.' + extension;
}

// The parts are encoded apart and joined afterwards, as encoding the whole would turn the "/" into
// "%2F". "My Page_Images" becomes "My%20Page_Images".
QString pictureLink(const QString& imageFolderName, const QString& fileName) {
    return QString::fromLatin1(QUrl::toPercentEncoding(imageFolderName)) + u'/' +
           QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QString HTM_Style(const qcFormatBlock& block) {
    QString css = QStringLiteral("font-family: %1; font-size: %2pt; ")
                      .arg(fontList(block.FontName()), shortestDecimal(block.FontSize()));
    switch (block.Alignment()) {
    case 1:
        css += QStringLiteral("text-align: center; ");
        break;
    case 2:
        css += QStringLiteral("text-align: right; ");
        break;
    case 3:
        css += QStringLiteral("text-align: justify; ");
        break;
    // Any other value writes no alignment and leaves the cell with the one it inherits.
    default:
        break;
    }
    // Black and the system colours (negative) are the page's own.
    if (block.FontColor() > 0) css += QStringLiteral("color: %1; ").arg(modDeclare::ColorToHex(block.FontColor()));
    // Shading, border lines and padding all hang on ShowBorder, so a block with an inner margin
    // but no border shown gets no padding. A negative shading writes no background.
    if (block.ShowBorder()) {
        const int32_t shading = block.BorderShading();
        if (shading >= 0 && (shading & kWhite) != kWhite)
            css += QStringLiteral("background-color: %1; ").arg(modDeclare::ColorToHex(shading));
        if (block.BorderLine() > 0) css += borderDeclarations(block);
        if (block.BorderMarginTwip() > 0)
            css += QStringLiteral("padding: %1px; ").arg(number(pixels(block.BorderMarginTwip())));
    }
    if (block.TopTwip() > 0) css += QStringLiteral("margin-top: %1px;").arg(number(pixels(block.TopTwip())));
    // The space above is written without a closing blank, so this cut applies when that
    // declaration is absent.
    if (css.endsWith(u' ')) css.chop(1);
    return css;
}

// The test is on twips and not on pixels, so an indent of 10 twips still writes a margin of "0px".
// The closing blank stays, and further declarations can follow directly.
QString HTM_Margins(const qcFormatBlock& block) {
    QString css;
    if (block.IndentLeftTwip() > 0)
        css += QStringLiteral("margin-left: %1px; ").arg(number(pixels(block.IndentLeftTwip())));
    if (block.IndentRightTwip() > 0)
        css += QStringLiteral("margin-right: %1px; ").arg(number(pixels(block.IndentRightTwip())));
    return css;
}

} // namespace html_export
