/*
 * Turns document text, format blocks and file names into pieces of an HTML page: escaped text, CSS
 * declarations, class names and links. Body text and titles both pass through readMarkup, which
 * finds the tags and escapes the rest; they differ in whether style tags survive and in how line
 * breaks end up. A block's look comes from HTM_Style and its side margins from HTM_Margins, both
 * turning twips into whole pixels. No state is kept between calls.
 */
#include "printing/html_text.h"

#include "document/decimal_text.h"
#include "document/markup.h"
#include "document/qcFormatBlock.h"
#include "document/qcItem.h"
#include "document/tag_values.h"

#include <QUrl>
#include <array>
#include <cmath>

namespace html_export {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPageSuffix = QStringLiteral(".htm");
const QString kLongPageSuffix = QStringLiteral(".html");
constexpr int32_t kWhite = 0xFFFFFF;

bool isPlainKeyChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-';
}

bool isAsciiLetterOrDigit(QChar c) {
    return isPlainKeyChar(c) && c != u'-';
}

// Each character is mapped by shownChar first and escaped after, so a special character that the
// mapping yields is escaped too. Input characters are looked at once, so the "&" of an entity
// written here is not escaped again.
void appendEscaped(QString& out, QStringView text) {
    for (const QChar raw : text) {
        const QChar c = markup::shownChar(raw);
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
}

// What a recognised tag leaves in the page.
QLatin1String tagOutput(markup::TagKind kind, bool keepStyleTags) {
    using markup::TagKind;
    // Tested before the style check, so a title gets the space as well and the words on both sides
    // of the tag do not run together.
    if (markup::endsSegment(kind)) return QLatin1String(" ");
    if (!keepStyleTags) return QLatin1String("");
    switch (kind) {
    case TagKind::Bold:
        return QLatin1String("<B>");
    case TagKind::Italic:
        return QLatin1String("<I>");
    case TagKind::Underline:
        return QLatin1String("<U>");
    case TagKind::BoldOff:
        return QLatin1String("</B>");
    case TagKind::ItalicOff:
        return QLatin1String("</I>");
    case TagKind::UnderlineOff:
        return QLatin1String("</U>");
    default:
        return QLatin1String("");
    }
}

// The text with its tags read as the printer reads them and everything else escaped.
QString readMarkup(const QString& text, bool keepStyleTags) {
    QString out;
    out.reserve(text.size() + text.size() / 8 + 8);
    markup::CloseFinder closes(text);
    qsizetype runStart = 0;
    for (qsizetype open = text.indexOf(u'<'); open >= 0; open = text.indexOf(u'<', open + 1)) {
        const qsizetype close = closes.closeAfter(open);
        if (close < 0) break; // no ">" follows: the rest is text
        const std::optional<markup::Tag> tag = markup::tagBetween(text, open, close);
        // runStart stays where it is, so this "<" is escaped later as part of its text run, and
        // the search goes on just after it.
        if (!tag) continue;
        appendEscaped(out, QStringView(text).mid(runStart, open - runStart));
        out += tagOutput(tag->kind, keepStyleTags);
        open = tag->close;
        runStart = open + 1;
    }
    appendEscaped(out, QStringView(text).mid(runStart));
    return out;
}

// HTM_Style puts the result between double quotes, and a quote or backslash left in the name would
// change where that CSS string ends.
QString fontFamily(const QString& name) {
    QString family;
    for (const QChar c : name)
        if (c.isLetterOrNumber() || c == u' ' || c == u'-') family += c;
    return family;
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

// Sides that are not all set get their own declarations: top alone with a line of 2 gives
// "border-top-style: solid; border-top-width: 2px; ". A colour of 0 or below is left out, and CSS
// then draws the border in the text colour.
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

ExportNames exportNames(const QString& sPath, const QString& sName) {
    ExportNames names;
    names.folder = sPath.endsWith(u'/') ? sPath : sPath + u'/';
    QString name = sName;
    // The last ".htm" is also the start of ".html", so one cut serves both: "Report.HTML" becomes
    // "Report". Only one ending is removed.
    if (name.endsWith(kLongPageSuffix, Qt::CaseInsensitive) || name.endsWith(kPageSuffix, Qt::CaseInsensitive))
        name.truncate(name.lastIndexOf(kPageSuffix, -1, Qt::CaseInsensitive));
    names.pageFile = names.folder + name + (name.endsWith(kPageSuffix) ? QString() : kPageSuffix);
    names.imageFolderName = name + QStringLiteral("_Images");
    names.imageFolder = names.folder + names.imageFolderName + u'/';
    return names;
}

// Both values are rounded to whole numbers before the division, which then drops the fraction: 100
// twips at 15 per pixel give 6, not 7. A twipsPerPixel that rounds to 0 gives 0 instead of a
// division by zero.
int64_t pixels(float twips, float twipsPerPixel) {
    const auto length = static_cast<int64_t>(std::nearbyint(static_cast<double>(twips)));
    const auto perPixel = static_cast<int64_t>(std::nearbyint(static_cast<double>(twipsPerPixel)));
    return perPixel == 0 ? 0 : length / perPixel;
}

// Line breaks become tags only after the text is escaped, or the new tags would be escaped as
// well. The "</P><P>" put in for a double break needs a paragraph already open around the result.
// Three breaks in a row become "</P><P><BR>" before the line ends are added.
QString HTM_Encode(const QString& text) {
    QString encoded = readMarkup(text, true);
    if (!encoded.contains(kCrLf)) return encoded;
    // In this order, as each step leaves what the next one reads: the tags of the text are gone or escaped by
    // now, so every "</P>" and "<BR>" is one of these.
    encoded.replace(kCrLf + kCrLf, QStringLiteral("</P><P>"));
    encoded.replace(kCrLf, QStringLiteral("<BR>"));
    encoded.replace(QStringLiteral("</P>"), QStringLiteral("</P>\r\n"));
    encoded.replace(QStringLiteral("<BR>"), QStringLiteral("<BR>\r\n"));
    return encoded;
}

QString titleText(const QString& text) {
    QString title = readMarkup(text, false);
    title.replace(kCrLf, QStringLiteral(" "));
    title.replace(u'\r', u' ');
    title.replace(u'\n', u' ');
    return title;
}

// The underscore is itself spelled "_005F" and each code has four digits, so two different keys
// cannot give the same result. "é" becomes "_00E9"; a character beyond 16 bits gives two codes,
// one per surrogate.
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

// The leading letter keeps the name a valid CSS class when the key starts with a digit or is
// empty.
QString styleClass(const QString& templateKey) {
    return u'q' + safeKey(templateKey);
}

// Looks for the dot only after the last "/", so one in a folder name does not count. The extension
// keeps its case; a missing, empty or not purely ASCII alphanumeric one gives an empty suffix.
QString pictureSuffix(const QString& sourceFile) {
    const QString name = sourceFile.mid(sourceFile.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || dot == name.size() - 1) return QString();
    const QString extension = name.mid(dot + 1);
    for (const QChar c : extension)
        if (!isAsciiLetterOrDigit(c)) return QString();
    return u'.' + extension;
}

// The parts are encoded separately, as encoding them together would turn the "/" into "%2F".
QString pictureLink(const QString& imageFolderName, const QString& fileName) {
    return QString::fromLatin1(QUrl::toPercentEncoding(imageFolderName)) + u'/' +
           QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QString HTM_Style(const qcFormatBlock& block) {
    QString css = QStringLiteral("font-family: \"%1\"; font-size: %2pt; ")
                      .arg(fontFamily(block.FontName()), shortestDecimal(block.FontSize()));
    if (block.FontItalic()) css += QStringLiteral("font-style: italic; ");
    if (block.FontBold()) css += QStringLiteral("font-weight: bold; ");
    if (block.FontUnderline()) css += QStringLiteral("text-decoration: underline; ");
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
    default:
        break;
    }
    // Black and the system colours (negative) are the page's own.
    if (block.FontColor() > 0) css += QStringLiteral("color: %1; ").arg(modDeclare::ColorToHex(block.FontColor()));
    if (block.ShowBorder()) {
        const int32_t shading = block.BorderShading();
        if (shading >= 0 && (shading & kWhite) != kWhite)
            css += QStringLiteral("background-color: %1; ").arg(modDeclare::ColorToHex(shading));
        if (block.BorderLine() > 0) css += borderDeclarations(block);
        if (block.BorderMarginTwip() > 0)
            css += QStringLiteral("padding: %1px; ").arg(number(pixels(block.BorderMarginTwip())));
    }
    if (block.TopTwip() > 0) css += QStringLiteral("margin-top: %1px;").arg(number(pixels(block.TopTwip())));
    if (css.endsWith(u' ')) css.chop(1);
    return css;
}

// Keeps its trailing space, unlike HTM_Style, so another declaration can follow directly. A zero
// or negative indent gives no declaration.
QString HTM_Margins(const qcFormatBlock& block) {
    QString css;
    if (block.IndentLeftTwip() > 0)
        css += QStringLiteral("margin-left: %1px; ").arg(number(pixels(block.IndentLeftTwip())));
    if (block.IndentRightTwip() > 0)
        css += QStringLiteral("margin-right: %1px; ").arg(number(pixels(block.IndentRightTwip())));
    return css;
}

} // namespace html_export
