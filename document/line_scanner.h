#pragma once

#include "document/format_text.h"
#include "document/text_pieces.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

class DrawTarget;

// How a segment's last commit ended: what justification asks of a line.
enum class SegmentEnd {
    None,   // nothing committed: a word broken inside
    Blank,  // wrapped after a blank
    Hyphen, // wrapped after a hyphen, which stays on the line
    Hard,   // LF, CR, CR LF, a forced segment break or the end of the text
};

// One laid-out segment: the part of a line up to a forced segment break or the line's end. Positions are
// 1-based UTF-16 offsets in the text; widths and heights are twips measured on the printer.
struct LineSegment {
    int32_t start = 1;      // where the segment's text begins; a line's recorded start is its last segment's
    int32_t drawnEnd = 0;   // last position drawn, tags within included; below `start` when nothing is drawn
    int32_t nextStart = 1;  // where the next segment or line begins
    double width = 0;       // committed width, the blank or hyphen it wrapped at included
    double placedWidth = 0; // the same on the placement target, which places the line
    double lineHeight = 0;  // tallest character of the line so far (segments before this one included)
    float indentLeft = 0;   // the indents the segment was laid out with
    float indentRight = 0;
    double room = 0;         // its line width: the area less both indents, rounded to a whole twip
    int32_t alignment = 0;   // how to place it: a tab segment keeps its stop's, others take the one reached
    bool tabSegment = false; // began at a tab stop
    bool endsLine = true;    // false when a forced segment break ended it and the line goes on
    bool wrapped = false;    // ended because the next character did not fit
    SegmentEnd end = SegmentEnd::None;
    double widestWord = 0; // widest word committed at a blank, a hyphen or a hard break
    QString text;          // the committed visible characters, blanks trimmed when wrapped (when kept)
};

// Breaks marked-up text into lines and segments the one way the program knows, for measuring (the line
// table of a format block) and for drawing (the print engine's layout pass walks the same segments).
//
// Characters are grapheme clusters, measured one by one on the printer whatever the drawing target, and never
// split between lines. A blank or hyphen that fits commits the word before it; a character that does not fit
// ends the line after the last commit, or breaks the word there when nothing is committed yet (a character
// wider than the line then stands on a line of its own); LF, CR and CR LF end the line. A tag that ends its
// segment (tab stops, indents, FORCE, their closing tags) closes the segment and the next one goes on on the
// same line with the indents then in force; when a line whose last segment began at a tab stop ends, both
// indents return to 0. The end of the text ends the last line hard, whatever its last character: a last
// blank, hyphen or character that does not fit stays on it, unless the options ask the text to stay inside
// its area (a framed cell's text never crosses its frame): then a last character or hyphen that does not fit
// goes to the next line as any other would. A hyphen's height is not counted.
//
// The scanner owns no markup: `applyTag` applies the tag at a "<" (measuring and drawing each change their own
// fonts and state through it) and `state` holds the indents and alignment the tags leave. Between calls of
// next() the state is the one the next segment starts in, so a renderer that replays a line's tags to draw it
// puts the state back before it asks for the next segment.
class LineScanner {
public:
    using ApplyTag = std::function<std::optional<TagEffect>(qsizetype open)>;

    struct Options {
        float areaWidth = 0;                   // the text area's width: each segment's room is this less its indents
        const DrawTarget* placement = nullptr; // measures placedWidth when given (else placedWidth = width)
        bool keepText = false;                 // fill LineSegment::text, for justification
        int32_t startPosition = 1;             // 1-based; a block continued on a later page starts there
        bool keepInside = false;               // the text's last character wraps when it does not fit
    };

    // `text` must outlive the scanner. The first segment starts with the state's indents.
    LineScanner(QStringView text, MarkupState& state, ApplyTag applyTag, DrawTarget& printer, Options options);

    // Called at every blank and hyphen committed; returning true ends the scan (a cancelled print run).
    void setBreakCheck(std::function<bool()> stop) { m_breakCheck = std::move(stop); }

    // The next segment, or none when the text is laid out (an empty text still gives one line) or the break
    // check ended the scan.
    std::optional<LineSegment> next();
    bool cancelled() const { return m_cancelled; }

private:
    enum class Break { None, Blank, Hyphen, Hard, Overflow };
    struct Word {
        double width = 0;
        double placedWidth = 0;
        int graphemes = 0;
        QString text;
        void clear() { *this = Word(); }
    };
    struct Scan;

    void beginSegment(LineSegment& segment) const;
    Break scanToBreak(Scan& scan);
    void measureCharacter(Scan& scan, qsizetype at, qsizetype end);
    void commitAtBreak(Scan& scan, LineSegment& segment);
    void endHard(Scan& scan, LineSegment& segment);
    void endOverflow(Scan& scan, LineSegment& segment);
    void finishSegment(const Scan& scan, LineSegment& segment);
    double placedWidthOf(QStringView grapheme, double printerWidth) const;

    QStringView m_text;
    MarkupState& m_state;
    ApplyTag m_applyTag;
    DrawTarget& m_printer;
    Options m_options;
    text_pieces::GraphemeWalk m_graphemes;
    std::function<bool()> m_breakCheck;

    qsizetype m_position = 0;     // 0-based offset of the next character to scan
    qsizetype m_segmentStart = 0; // 0-based
    float m_lineIndentLeft = 0;
    float m_lineIndentRight = 0;
    bool m_segmentStartsLine = true;
    bool m_tabSegment = false;
    int32_t m_tabAlignment = 0; // the alignment right after the tab tag, which a tab segment keeps
    double m_lineHeight = 0;
    Word m_pending; // the word scanned since the last commit; it carries over to the next line
    bool m_finished = false;
    bool m_cancelled = false;
};
