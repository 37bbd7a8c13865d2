#include "document/line_scanner.h"

#include "document/draw_target.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kLineHeightSample = QStringLiteral("H");

} // namespace

// The working values of one segment. Offsets are 0-based.
struct LineScanner::Scan {
    double committedWidth = 0;
    double committedPlaced = 0;
    QString committedText;
    SegmentEnd lastCommit = SegmentEnd::None;
    qsizetype lastCommitAt = -1; // the blank or hyphen committed last
    qsizetype nextStart = 0;
    Break kind = Break::None;
    qsizetype breakAt = 0; // the break character, or the offset after a forced-break tag or the text
    double breakWidth = 0; // of the blank or hyphen met
    double breakPlaced = 0;
    bool forced = false;      // a tag ended the segment
    bool isTab = false;       // that tag was a tab stop
    qsizetype overflowAt = 0; // the character that did not fit
    qsizetype overflowEnd = 0;
    double overflowWidth = 0;
    double overflowPlaced = 0;
    qsizetype lastDrawn = -1;
    double room = 0;
};

LineScanner::LineScanner(QStringView text, MarkupState& state, ApplyTag applyTag, DrawTarget& printer, Options options)
    : m_text(text), m_state(state), m_applyTag(std::move(applyTag)), m_printer(printer), m_options(options),
      m_graphemes(text) {
    m_position = m_segmentStart = std::clamp<qsizetype>(qsizetype{options.startPosition} - 1, 0, text.size());
    m_lineIndentLeft = state.indentLeft;
    m_lineIndentRight = state.indentRight;
    m_tabAlignment = state.alignment;
}

std::optional<LineSegment> LineScanner::next() {
    if (m_finished) return std::nullopt;
    LineSegment segment;
    beginSegment(segment);
    Scan scan;
    scan.nextStart = m_segmentStart;
    scan.room = segment.room;
    for (;;) {
        const Break kind = scanToBreak(scan);
        if (kind == Break::Blank || kind == Break::Hyphen) {
            commitAtBreak(scan, segment);
            if (m_breakCheck && m_breakCheck()) {
                m_finished = m_cancelled = true;
                return std::nullopt;
            }
            continue;
        }
        if (kind == Break::Hard)
            endHard(scan, segment);
        else
            endOverflow(scan, segment);
        break;
    }
    finishSegment(scan, segment);
    return segment;
}

void LineScanner::beginSegment(LineSegment& segment) const {
    segment.start = static_cast<int32_t>(m_segmentStart + 1);
    segment.indentLeft = m_lineIndentLeft;
    segment.indentRight = m_lineIndentRight;
    segment.room = std::nearbyint(double{m_options.areaWidth} - m_lineIndentLeft - m_lineIndentRight);
    segment.tabSegment = m_tabSegment;
}

LineScanner::Break LineScanner::scanToBreak(Scan& scan) {
    scan.kind = Break::None;
    const qsizetype size = m_text.size();
    while (m_position < size) {
        const qsizetype at = m_position;
        const QChar c = m_text[at];
        if (c == u'<') {
            if (const std::optional<TagEffect> effect = m_applyTag(at)) {
                m_position = effect->close + 1;
                if (!effect->endsSegment) continue;
                scan.forced = true;
                scan.isTab = effect->isTab;
                break;
            }
        }
        const qsizetype end = m_graphemes.endOf(at);
        const bool alone = end == at + 1;
        if (alone && (c == u' ' || c == u'-')) {
            const QStringView grapheme = m_text.sliced(at, 1);
            scan.breakWidth = m_printer.graphemeWidth(grapheme);
            scan.breakPlaced = placedWidthOf(grapheme, scan.breakWidth);
            scan.breakAt = at;
            // A blank is never tested against the room; a hyphen is, and its height is not counted.
            if (c == u' ')
                scan.kind = Break::Blank;
            else if (scan.breakWidth + scan.committedWidth + m_pending.width > scan.room)
                scan.kind = Break::Overflow;
            else
                scan.kind = Break::Hyphen;
            if (scan.kind == Break::Overflow) {
                scan.overflowAt = at;
                scan.overflowEnd = end;
                scan.overflowWidth = scan.breakWidth;
                scan.overflowPlaced = scan.breakPlaced;
            }
        } else if (c == u'\n' || c == u'\r') {
            scan.kind = Break::Hard; // a CR LF is one grapheme: the scan goes on after both
            scan.breakAt = at;
        } else {
            measureCharacter(scan, at, end);
        }
        m_position = end;
        if (scan.kind != Break::None) break;
    }
    // The end of a segment forced by a tag, and the end of the text, break hard whatever the last character
    // set; only a line break that ends the text keeps its own position, so it is not drawn. Text kept inside
    // its area wraps a last character that does not fit.
    const bool lastWraps = m_options.keepInside && !scan.forced && scan.kind == Break::Overflow;
    if ((scan.forced || m_position >= size) && !lastWraps) {
        if (scan.kind != Break::Hard) {
            scan.kind = Break::Hard;
            scan.breakAt = m_position;
        }
    }
    return scan.kind;
}

void LineScanner::measureCharacter(Scan& scan, qsizetype at, qsizetype end) {
    const QStringView grapheme = m_text.sliced(at, end - at);
    const double width = m_printer.graphemeWidth(grapheme);
    const double placed = placedWidthOf(grapheme, width);
    // A character that does not fit still counts in the line's height.
    m_lineHeight = std::max(m_lineHeight, double{m_printer.graphemeHeight(grapheme)});
    if (width + scan.committedWidth + m_pending.width > scan.room) {
        scan.kind = Break::Overflow;
        scan.overflowAt = at;
        scan.overflowEnd = end;
        scan.overflowWidth = width;
        scan.overflowPlaced = placed;
        return;
    }
    m_pending.width += width;
    m_pending.placedWidth += placed;
    ++m_pending.graphemes;
    if (m_options.keepText) m_pending.text += grapheme;
}

void LineScanner::commitAtBreak(Scan& scan, LineSegment& segment) {
    scan.committedWidth += m_pending.width + scan.breakWidth;
    scan.committedPlaced += m_pending.placedWidth + scan.breakPlaced;
    if (m_options.keepText) scan.committedText += m_pending.text + m_text[scan.breakAt];
    segment.widestWord = std::max(segment.widestWord, m_pending.width);
    m_pending.clear();
    scan.lastCommit = scan.kind == Break::Blank ? SegmentEnd::Blank : SegmentEnd::Hyphen;
    scan.lastCommitAt = scan.breakAt;
    scan.nextStart = scan.breakAt + 1;
}

void LineScanner::endHard(Scan& scan, LineSegment& segment) {
    scan.committedWidth += m_pending.width;
    scan.committedPlaced += m_pending.placedWidth;
    if (m_options.keepText) scan.committedText += m_pending.text;
    segment.widestWord = std::max(segment.widestWord, m_pending.width);
    m_pending.clear();
    if (m_lineHeight == 0) m_lineHeight = m_printer.textHeight(kLineHeightSample);
    scan.lastDrawn = scan.breakAt - 1;
    scan.nextStart = m_position;
    segment.end = SegmentEnd::Hard;
}

void LineScanner::endOverflow(Scan& scan, LineSegment& segment) {
    const QStringView overflowing = m_text.sliced(scan.overflowAt, scan.overflowEnd - scan.overflowAt);
    segment.wrapped = true;
    segment.end = scan.lastCommit;
    if (scan.lastCommit != SegmentEnd::None) {
        // The line ends at its last blank or hyphen; the word being scanned begins the next line.
        m_pending.width += scan.overflowWidth;
        m_pending.placedWidth += scan.overflowPlaced;
        ++m_pending.graphemes;
        if (m_options.keepText) {
            m_pending.text += overflowing;
            scan.committedText = scan.committedText.trimmed();
        }
        scan.lastDrawn = scan.lastCommit == SegmentEnd::Blank ? scan.lastCommitAt - 1 : scan.lastCommitAt;
        return;
    }
    if (m_pending.graphemes == 0 && m_segmentStartsLine && !m_tabSegment) {
        // A character wider than the whole line would leave this line empty and overflow the next one the
        // same way: it stands on this line alone.
        scan.committedWidth = scan.overflowWidth;
        scan.committedPlaced = scan.overflowPlaced;
        if (m_options.keepText) scan.committedText = overflowing.toString();
        scan.lastDrawn = scan.overflowEnd - 1;
        scan.nextStart = scan.overflowEnd;
        return;
    }
    // A word wider than the line is broken before the character that does not fit.
    scan.committedWidth = m_pending.width;
    scan.committedPlaced = m_pending.placedWidth;
    if (m_options.keepText) scan.committedText = m_pending.text;
    m_pending.clear();
    m_pending.width = scan.overflowWidth;
    m_pending.placedWidth = scan.overflowPlaced;
    m_pending.graphemes = 1;
    if (m_options.keepText) m_pending.text = overflowing.toString();
    scan.lastDrawn = scan.overflowAt - 1;
    scan.nextStart = scan.overflowAt;
}

void LineScanner::finishSegment(const Scan& scan, LineSegment& segment) {
    segment.width = scan.committedWidth;
    segment.placedWidth = scan.committedPlaced;
    segment.text = scan.committedText;
    segment.drawnEnd = static_cast<int32_t>(scan.lastDrawn + 1);
    segment.nextStart = static_cast<int32_t>(scan.nextStart + 1);
    segment.lineHeight = m_lineHeight;
    segment.alignment = m_tabSegment ? m_tabAlignment : m_state.alignment;
    segment.endsLine = !(scan.forced && m_position < m_text.size());
    if (segment.endsLine) {
        if (m_tabSegment) {
            m_state.indentLeft = m_state.indentRight = 0;
            m_lineIndentLeft = m_lineIndentRight = 0;
            m_tabSegment = false;
        }
        m_lineHeight = 0;
        m_segmentStartsLine = true;
    } else {
        // The next segment goes on on this line with the indents and alignment the tag left.
        m_lineIndentLeft = m_state.indentLeft;
        m_lineIndentRight = m_state.indentRight;
        m_tabSegment = scan.isTab;
        m_tabAlignment = m_state.alignment;
        m_segmentStartsLine = false;
    }
    m_segmentStart = scan.nextStart;
    // A word carried over from a last character that wrapped still makes a line of its own.
    if (m_position >= m_text.size() && m_pending.graphemes == 0) m_finished = true;
}

double LineScanner::placedWidthOf(QStringView grapheme, double printerWidth) const {
    return m_options.placement ? double{m_options.placement->graphemeWidth(grapheme)} : printerWidth;
}
