#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The inline markup of document texts: tags such as "<B>", "<SIZE=12>", "<TAB=15 ALIGN=RIGHT>" and "<FORCE>"
// that the report builders write into their texts, and the fields ("#pagenumber#", "#longdate#") of header
// and footer blocks.
//
// Data is never markup. Every value that comes from data (names, addresses, remarks, grid cells, anything a
// user typed or a table held) goes through escape() before it is put into a marked-up text or a header, so
// a name such as "<SIZE=200>Ana" or "Loja #1" can form neither a tag nor a field. The builders' own markup
// is written as it stands and never escaped. Escaped characters measure, draw and export as the characters
// they stand for: DrawTarget's text output and widths and shownText() (the HTML export) give them back.
namespace markup {

// "<" and "#" of data, kept apart from the markup's own in two characters of the private use area.
constexpr char16_t kEscapedOpen = 0xE03C;
constexpr char16_t kEscapedHash = 0xE023;

QString escape(const QString& data);
// The text as it is shown: escaped characters back as "<" and "#"; the tags stay as they are.
QString shownText(const QString& text);
inline bool isEscaped(QChar c) {
    return c.unicode() == kEscapedOpen || c.unicode() == kEscapedHash;
}
inline QChar shownChar(QChar c) {
    if (c.unicode() == kEscapedOpen) return QLatin1Char('<');
    if (c.unicode() == kEscapedHash) return QLatin1Char('#');
    return c;
}

// A control character of data that no page or sheet shows (a NUL would even end the text for some readers):
// every one but tab, CR and LF, with DEL and the C1 controls U+0080 to U+009F. The exports drop them.
inline bool isStrayControl(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n') || (u >= 0x7F && u <= 0x9F);
}

// The tags. A tag is "<", a body and the first ">" after it; the body is compared in upper case and never
// trimmed. Bodies shorter than three characters or starting with "/" must be one of the exact bodies; the
// others must start with one of the prefixes, tested in the order below (so "FORCEX" is FORCE).
enum class TagKind {
    // exact bodies
    Bold,         // "B"
    Italic,       // "I"
    Underline,    // "U"
    BoldOff,      // "/B"
    ItalicOff,    // "/I"
    UnderlineOff, // "/U"
    FontBack,     // "/FONT": the block's own font name
    ColorBack,    // "/COLOR"
    SizeBack,     // "/SIZE"
    AlignBack,    // "/ALIGN"
    LeftIndentOff,
    RightIndentOff,
    TabOff, // "/TAB": both indents 0
    // prefixes
    Font,        // "FONT="
    Color,       // "COLOR="
    Size,        // "SIZE="
    Align,       // "ALIGN="
    LeftIndent,  // "LINDENT="
    RightIndent, // "RINDENT="
    Force,       // "FORCE"
    Tab,         // "TAB="
};

// Whether the tag ends the segment it stands in (the text after it continues on the same line).
bool endsSegment(TagKind kind);

struct Tag {
    TagKind kind;
    qsizetype close; // offset of its ">"
    QString body;    // in upper case
};

// The tag whose "<" is at offset `open`, or none when the characters there are ordinary text.
std::optional<Tag> tagAt(QStringView text, qsizetype open);

// Finds the ">" a "<" would close, remembering the last one found: a scan that asks at ever later offsets
// searches the text once, however many "<" of data or false tags it meets.
class CloseFinder {
public:
    explicit CloseFinder(QStringView text) : m_text(text) {}
    qsizetype closeAfter(qsizetype open); // -1 when there is none
private:
    QStringView m_text;
    qsizetype m_searchedFrom = -1;
    qsizetype m_found = -1;
};

// The tag at `open` when its ">" is already known (`close`, -1 for none). Nothing but a "<" opens a tag.
std::optional<Tag> tagBetween(QStringView text, qsizetype open, qsizetype close);

} // namespace markup
