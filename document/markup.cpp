#include "document/markup.h"

#include <array>

namespace markup {
namespace {

struct Spelling {
    const char* body;
    TagKind kind;
};

constexpr std::array<Spelling, 13> kExactBodies = {{
    {"B", TagKind::Bold},
    {"I", TagKind::Italic},
    {"U", TagKind::Underline},
    {"/B", TagKind::BoldOff},
    {"/I", TagKind::ItalicOff},
    {"/U", TagKind::UnderlineOff},
    {"/FONT", TagKind::FontBack},
    {"/COLOR", TagKind::ColorBack},
    {"/SIZE", TagKind::SizeBack},
    {"/ALIGN", TagKind::AlignBack},
    {"/LINDENT", TagKind::LeftIndentOff},
    {"/RINDENT", TagKind::RightIndentOff},
    {"/TAB", TagKind::TabOff},
}};

// In the order they are tested: the first that begins the body decides.
constexpr std::array<Spelling, 8> kPrefixes = {{
    {"FONT=", TagKind::Font},
    {"COLOR=", TagKind::Color},
    {"SIZE=", TagKind::Size},
    {"ALIGN=", TagKind::Align},
    {"LINDENT=", TagKind::LeftIndent},
    {"RINDENT=", TagKind::RightIndent},
    {"FORCE", TagKind::Force},
    {"TAB=", TagKind::Tab},
}};

constexpr qsizetype kShortestPrefixedBody = 3;

} // namespace

QString escape(const QString& data) {
    // Most data holds neither character and is handed back shared, not copied: a table of thousands of cells
    // escapes every one.
    if (!data.contains(u'<') && !data.contains(u'#')) return data;
    QString text = data;
    for (QChar& c : text) {
        if (c == u'<')
            c = QChar(kEscapedOpen);
        else if (c == u'#')
            c = QChar(kEscapedHash);
    }
    return text;
}

QString shownText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isEscaped(text[i])) continue;
        QString shown = text; // copied only when something is escaped
        for (qsizetype j = i; j < shown.size(); ++j)
            shown[j] = shownChar(shown[j]);
        return shown;
    }
    return text;
}

bool endsSegment(TagKind kind) {
    switch (kind) {
    case TagKind::LeftIndentOff:
    case TagKind::RightIndentOff:
    case TagKind::TabOff:
    case TagKind::LeftIndent:
    case TagKind::RightIndent:
    case TagKind::Force:
    case TagKind::Tab:
        return true;
    default:
        return false;
    }
}

qsizetype CloseFinder::closeAfter(qsizetype open) {
    // The ">" found before still answers every "<" at or after the offset the search began from, up to it.
    if (m_searchedFrom < 0 || open < m_searchedFrom || (m_found >= 0 && open > m_found)) {
        m_searchedFrom = open;
        m_found = m_text.indexOf(u'>', open);
    }
    return m_found;
}

std::optional<Tag> tagBetween(QStringView text, qsizetype open, qsizetype close) {
    if (close < 0 || open < 0 || open >= close || text[open] != u'<') return std::nullopt;
    const QString body = text.sliced(open + 1, close - open - 1).toString().toUpper();
    if (body.size() < kShortestPrefixedBody || body.startsWith(u'/')) {
        for (const Spelling& exact : kExactBodies)
            if (body == QLatin1String(exact.body)) return Tag{exact.kind, close, body};
        return std::nullopt;
    }
    for (const Spelling& prefix : kPrefixes)
        if (body.startsWith(QLatin1String(prefix.body))) return Tag{prefix.kind, close, body};
    return std::nullopt;
}

std::optional<Tag> tagAt(QStringView text, qsizetype open) {
    return tagBetween(text, open, text.indexOf(u'>', open));
}

} // namespace markup
