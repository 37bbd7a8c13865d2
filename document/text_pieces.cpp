/*
 * Cuts text into lines and grapheme clusters, given as views into the caller's text, which must
 * outlive them. One scan for characters from U+0300 up picks the path for clusters: without any,
 * the ends are found by simple counting, otherwise QTextBoundaryFinder finds them.
 */
#include "document/text_pieces.h"

#include <QTextBoundaryFinder>

namespace text_pieces {
namespace {

// Below the combining accents every character stands alone, which spares the boundary finder for the
// plain texts that make up nearly every document.
constexpr char16_t kFirstCombiningMark = 0x0300;

bool eachCharStandsAlone(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= kFirstCombiningMark) return false;
    return true;
}

} // namespace

QList<QStringView> lines(QStringView text) {
    QList<QStringView> result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        result.append(text.sliced(start, i - start));
        // Skips the LF of a CR LF pair, so the pair ends one line, not two.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Runs even after a final break: "a" followed by LF gives two lines, the second empty.
    result.append(text.sliced(start));
    return result;
}

void forEachGrapheme(QStringView text, const std::function<void(QStringView)>& visit) {
    if (eachCharStandsAlone(text)) {
        for (qsizetype i = 0; i < text.size(); ++i)
            visit(text.sliced(i, 1));
        return;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype start = 0;
    // toNextBoundary gives -1 past the last boundary, which ends the loop.
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        visit(text.sliced(start, end - start));
        start = end;
    }
}

qsizetype graphemeCount(QStringView text) {
    if (eachCharStandsAlone(text)) return text.size();
    qsizetype count = 0;
    forEachGrapheme(text, [&](QStringView) { ++count; });
    return count;
}

GraphemeWalk::GraphemeWalk(QStringView text) : m_text(text), m_plain(eachCharStandsAlone(text)) {
    if (!m_plain)
        m_finder = std::make_unique<QTextBoundaryFinder>(QTextBoundaryFinder::Grapheme, text.data(), text.size());
}

// Defined here because deleting m_finder needs the full QTextBoundaryFinder, which the header only
// declares.
GraphemeWalk::~GraphemeWalk() = default;

qsizetype GraphemeWalk::endOf(qsizetype at) {
    if (m_plain) {
        const bool crLf = m_text[at] == u'\r' && at + 1 < m_text.size() && m_text[at + 1] == u'\n';
        return at + (crLf ? 2 : 1);
    }
    m_finder->setPosition(at);
    const qsizetype end = m_finder->toNextBoundary();
    // Falls back on the text's end, so a scanner going on from here moves forward.
    return end > at ? end : m_text.size();
}

} // namespace text_pieces
