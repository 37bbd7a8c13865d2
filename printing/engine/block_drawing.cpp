#include "printing/engine/block_drawing.h"

#include "document/draw_target.h"
#include "document/format_text.h"
#include "document/line_scanner.h"
#include "document/page_values.h"
#include "document/qcFormatBlock.h"
#include "document/qcItem.h"
#include "document/text_pieces.h"
#include "platform/vb_error.h"
#include "printing/engine/draw_services.h"
#include "printing/engine/engine_steps.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// The numbered steps a failure is reported at.
namespace step {
constexpr int kRectangle = 1;
constexpr int kBaseFont = 6;
constexpr int kBox = 8;
constexpr int kRoomAbove = 9;
constexpr int kScan = 12;
constexpr int kDraw = 17;
constexpr int kUnderline = 21;
constexpr int kBorderBelow = 22;
constexpr int kPrintLine = 2;
} // namespace step

constexpr int32_t kOverflow = vb_errors::kOverflow;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignRight = 2;
constexpr int32_t kJustify = 3;
// A blank may grow by at most this many blank widths before a justified line is letter-spaced instead.
constexpr int32_t kMostBlankGrowth = 3;

float whole(double twips) {
    return static_cast<float>(std::nearbyint(twips));
}

// The fonts of the printer and of the target at one moment, and the block's markup state.
struct DrawingState {
    FontState printer;
    FontState target;
    MarkupState markup;
};

// One call of PrintItem.
class BlockLayout {
public:
    BlockLayout(qcFormatBlock& block, DrawTarget& target, int32_t& lineCounter, bool draw)
        : m_block(block), m_target(target), m_printer(printer()), m_lineCounter(lineCounter), m_draw(draw) {}

    int32_t run(int32_t startPosition, float left, float right, float top, float bottom, int32_t stopBeforeLine);

private:
    template <class Step> bool guarded(int number, Step action);
    void setUp(int32_t startPosition, float top, float bottom);
    void fitFont();
    void setBaseFont();
    void drawBox(float top);
    void takeRoomAbove();
    std::pair<float, float> textArea() const;
    void takeTextArea();
    std::optional<int32_t> scanLines(int32_t startPosition, int32_t stopBeforeLine);
    bool placed(const LineSegment& segment, int32_t startPosition) const;
    bool fits(const LineSegment& segment, int32_t stopBeforeLine) const;
    void drawSegment(const LineSegment& segment);
    void placeAndPrint(const LineSegment& segment);
    void justify(const LineSegment& segment);
    void afterSegment(const LineSegment& segment, bool wasPlaced);
    void finish(bool laidOutToEnd, float bottom);
    void drawCutMark(const LineSegment& notFitting);
    DrawingState saved() const;
    void restore(const DrawingState& state);

    qcFormatBlock& m_block;
    DrawTarget& m_target;
    PrinterDevice& m_printer;
    int32_t& m_lineCounter;
    const bool m_draw;

    float m_rectLeft = 0;
    float m_top = 0;
    float m_left = 0; // the text area's edges once the border and margin are taken off
    float m_right = 0;
    float m_available = 0;
    float m_fullWidth = 0;
    double m_textTop = 0;
    float m_accentRoom = 0; // the first line's, measured in the block's base font
    float m_markRoom = 0;   // the height kept under the lines for kCutMark; 0 unless the text is cut so
    bool m_firstPart = true;
    bool m_continuing = false;
    int32_t m_firstPlacedLine = 1;
    int32_t m_lineNumber = 1;
    int32_t m_lineStart = 1; // where the current line's first segment begins
    FontState m_linePrinterFont;
    FontState m_lineTargetFont;
};

// An overflow is passed over without a box, as it always was.
template <class Step> bool BlockLayout::guarded(int number, Step action) {
    return runStep("PrintItem", number, action, kOverflow);
}

int32_t BlockLayout::run(int32_t startPosition, float left, float right, float top, float bottom,
                         int32_t stopBeforeLine) {
    m_rectLeft = m_left = left;
    m_right = right;
    m_top = top;
    guarded(step::kRectangle, [&] { setUp(startPosition, top, bottom); });
    guarded(step::kBaseFont, [&] { fitFont(); });
    guarded(step::kBaseFont, [&] { setBaseFont(); });
    if (m_block.ShowBorder() && m_draw) guarded(step::kBox, [&] { drawBox(top); });
    guarded(step::kRoomAbove, [&] { takeRoomAbove(); });
    takeTextArea();
    std::optional<int32_t> stoppedAt;
    bool cancelled = false;
    guarded(step::kScan, [&] {
        stoppedAt = scanLines(startPosition, stopBeforeLine);
        cancelled = stoppedAt && *stoppedAt < 0;
    });
    if (cancelled) return 0;
    finish(!stoppedAt, bottom);
    return stoppedAt.value_or(0);
}

void BlockLayout::setUp(int32_t startPosition, float top, float bottom) {
    m_available = whole(double(bottom) - top);
    m_fullWidth = whole(double(m_right) - m_left);
    m_continuing = startPosition > 1;
    m_firstPart = !m_block.Absolute() && !m_continuing;
    m_textTop = m_firstPart ? m_block.TopTwip() : 0;
    m_target.setCurrentY(static_cast<float>(top + m_textTop));
    if (m_lineCounter < 1) m_lineCounter = 1;
    m_firstPlacedLine = m_continuing ? m_lineCounter : 1;
    // The block is laid out from its start, a continued part too, so the state its placed lines begin in is the
    // one its earlier lines leave.
    m_block.currentMarkup() = MarkupState{m_block.Alignment(), 0, 0};
    m_block.setLineIndentLeft(0);
    m_block.setLineIndentRight(0);
}

// A heading's size for its text in this rectangle, as measuring found it.
void BlockLayout::fitFont() {
    const auto [textLeft, textRight] = textArea();
    m_block.fitFontToWidth(m_block.laidOutText(), textRight - textLeft);
}

void BlockLayout::setBaseFont() {
    m_printer.setFont(FontSpec{m_block.FontName(), m_block.LaidOutFontSize(), m_block.FontBold(), m_block.FontItalic(),
                               m_block.FontUnderline()});
    m_printer.setForeColor(m_block.FontColor());
    if (&m_target != &m_printer) {
        m_target.setFont(m_printer.font()); // at the size the printer took
        m_target.setForeColor(m_block.FontColor());
    }
    Font_Default(m_printer, m_linePrinterFont, true);
    Font_Default(m_target, m_lineTargetFont, true);
    m_accentRoom = m_block.accentRoom(m_printer, m_block.EffectiveBorderStyle());
    m_markRoom = m_printer.textHeight(kCutMark);
}

void BlockLayout::drawBox(float top) {
    BorderBox box;
    box.LineWidth = m_block.BorderLine();
    box.Left = m_left;
    box.Width = m_fullWidth;
    box.Color = m_block.BorderColor();
    box.Shading = m_block.BorderShading();
    box.Style = m_block.EffectiveBorderStyle();
    if (m_firstPart) {
        box.Top = top + m_block.TopTwip();
        box.Height = m_available - m_block.TopTwip();
    } else if (m_block.Absolute()) {
        box.Top = top;
        box.Height = m_block.RowHeight();
    } else {
        box.Top = top;
        box.Height = m_available;
    }
    box.Height = std::max(box.Height, whole(m_block.LineHeight(1)));
    const float y = m_target.currentY();
    Border_Print(m_target, box);
    m_target.setCurrentY(y);
}

// The inner margin always, the top border line when one is shown, and the drop of a smaller size and the room for
// accents over the first line: taken whether drawn or only laid out.
void BlockLayout::takeRoomAbove() {
    m_textTop += m_block.BorderMarginTwip();
    if (!m_continuing) m_textTop += m_block.FittedTextDrop() + m_accentRoom;
    if (m_block.ShowBorder() && (m_block.EffectiveBorderStyle() & border_side::kTop))
        m_textTop += double{m_printer.twipsPerPixelY()} * m_block.BorderLine();
    m_target.setCurrentY(static_cast<float>(m_top + m_textTop));
}

// The text area's left and right edges: the rectangle less, while a border shows, its side lines and the inner
// margin.
std::pair<float, float> BlockLayout::textArea() const {
    float left = m_left;
    float right = m_right;
    if (!m_block.ShowBorder()) return {left, right};
    const float line = m_printer.twipsPerPixelX() * m_block.BorderLine();
    if (m_block.EffectiveBorderStyle() & border_side::kLeft) left += line;
    if (m_block.EffectiveBorderStyle() & border_side::kRight) right -= line;
    left += m_block.BorderMarginTwip();
    right -= m_block.BorderMarginTwip();
    return {left, right};
}

void BlockLayout::takeTextArea() {
    std::tie(m_left, m_right) = textArea();
}

// Nothing, when the text is laid out to its end; the position of the line that did not fit; -1 when a print run
// was cancelled.
std::optional<int32_t> BlockLayout::scanLines(int32_t startPosition, int32_t stopBeforeLine) {
    const QString& text = m_block.laidOutText();
    TagApplier tags(text, m_block.baseStyle(), m_block.currentMarkup(), m_printer, m_target, m_block.tagProblemShown());
    LineScanner::Options options;
    options.areaWidth = m_right - m_left;
    options.placement = &m_target == &m_printer ? nullptr : &m_target;
    options.keepText = m_block.Alignment() == kJustify || text.contains(u'<');
    options.keepInside = m_block.ShowBorder(); // a framed cell's text stays inside its frame
    LineScanner scanner(
        text, m_block.currentMarkup(), [&tags](qsizetype open) { return tags.applyAt(open); }, m_printer, options);
    scanner.setBreakCheck(printRunCancelled);
    m_lineNumber = 1;
    m_lineStart = 1;
    while (const std::optional<LineSegment> segment = scanner.next()) {
        m_block.setLineIndentLeft(segment->indentLeft);
        m_block.setLineIndentRight(segment->indentRight);
        const bool wasPlaced = placed(*segment, startPosition);
        if (wasPlaced) {
            if (!fits(*segment, stopBeforeLine)) {
                m_lineCounter = m_lineNumber;
                if (stopBeforeLine == kCutWithMark && m_draw) guarded(step::kDraw, [&] { drawCutMark(*segment); });
                return m_lineStart;
            }
            if (m_draw) guarded(step::kDraw, [&] { drawSegment(*segment); });
        }
        afterSegment(*segment, wasPlaced);
        if (printRunCancelled()) return -1;
    }
    if (scanner.cancelled()) return -1;
    m_lineCounter = m_lineNumber;
    return std::nullopt;
}

bool BlockLayout::placed(const LineSegment& segment, int32_t startPosition) const {
    if (!m_continuing) return true;
    if (m_firstPlacedLine > 1) return m_lineNumber >= m_firstPlacedLine;
    return segment.start >= startPosition;
}

// The spacing after a line need not fit; the rounding is to a whole twip. A text cut with the mark keeps room for it
// under every line but its last.
bool BlockLayout::fits(const LineSegment& segment, int32_t stopBeforeLine) const {
    if (stopBeforeLine != kByHeight && stopBeforeLine != kCutWithMark) return m_lineNumber < stopBeforeLine;
    const bool markMayFollow = stopBeforeLine == kCutWithMark && m_lineNumber < m_block.LineCount();
    return std::nearbyint(m_textTop + segment.lineHeight) <= m_available - (markMayFollow ? m_markRoom : 0);
}

// Where the first line that does not fit would begin, in the block's own font, aligned as that line, so that the cut
// is seen.
void BlockLayout::drawCutMark(const LineSegment& notFitting) {
    setBaseFont();
    const double width = m_target.textWidth(kCutMark);
    const double left = m_left + notFitting.indentLeft;
    const double x = notFitting.alignment == kAlignRight    ? m_right - notFitting.indentRight - width
                     : notFitting.alignment == kAlignCentre ? left + (notFitting.room - width) / 2
                                                            : left;
    m_target.setCurrentX(static_cast<float>(x));
    m_target.setCurrentY(static_cast<float>(m_top + m_textTop));
    m_target.print(kCutMark);
}

DrawingState BlockLayout::saved() const {
    DrawingState state;
    Font_Default(m_printer, state.printer, true);
    Font_Default(m_target, state.target, true);
    state.markup = m_block.currentMarkup();
    return state;
}

void BlockLayout::restore(const DrawingState& state) {
    FontState printerFont = state.printer;
    FontState targetFont = state.target;
    Font_Default(m_printer, printerFont, false);
    if (&m_target != &m_printer) Font_Default(m_target, targetFont, false);
    m_block.currentMarkup() = state.markup;
}

// The segment is drawn from the fonts its line began with, replaying its own tags; then the scan's state comes
// back, so the rest of the text lays out as measuring lays it out.
void BlockLayout::drawSegment(const LineSegment& segment) {
    const DrawingState scanState = saved();
    FontState printerFont = m_linePrinterFont;
    FontState targetFont = m_lineTargetFont;
    Font_Default(m_printer, printerFont, false);
    if (&m_target != &m_printer) Font_Default(m_target, targetFont, false);
    m_target.setCurrentY(static_cast<float>(m_top + m_textTop));
    placeAndPrint(segment);
    if (m_block.UnderlineAll() >= 1) {
        const float y = m_target.currentY();
        m_target.setDrawWidth(m_block.UnderlineAll());
        const float x = m_left + segment.indentLeft;
        const float ruleY = static_cast<float>(y + segment.lineHeight);
        m_target.line(x, ruleY, static_cast<float>(x + segment.room), ruleY, m_block.BorderColor());
        m_target.setCurrentY(y);
    }
    restore(scanState);
}

void BlockLayout::placeAndPrint(const LineSegment& segment) {
    const double width = segment.placedWidth;
    const double indentLeft = m_left + segment.indentLeft;
    switch (segment.alignment) {
    case kAlignLeft:
        m_target.setCurrentX(static_cast<float>(indentLeft));
        break;
    case kAlignCentre:
        m_target.setCurrentX(
            static_cast<float>(segment.tabSegment ? indentLeft - width / 2 : indentLeft + (segment.room - width) / 2));
        break;
    case kAlignRight:
        m_target.setCurrentX(
            static_cast<float>(segment.tabSegment ? indentLeft - width : m_right - segment.indentRight - width));
        break;
    case kJustify:
        m_target.setCurrentX(static_cast<float>(indentLeft));
        if (segment.wrapped) return justify(segment);
        break;
    default:
        return; // an alignment no tag names draws nothing
    }
    PrintLine(m_target, m_block, segment.start, segment.drawnEnd, 0, 0);
}

// A wrapped line is stretched to its room: the blanks grow, or, when they would grow by more than three blank
// widths each (or there are none), every character grows, a blank by three times as much.
void BlockLayout::justify(const LineSegment& segment) {
    const double blankWidth = m_target.textWidth(QStringLiteral(" "));
    const QString trimmed = segment.text.trimmed();
    const auto blanks = static_cast<int32_t>(trimmed.count(u' '));
    const double extra = segment.room - segment.placedWidth;
    const auto roundedExtra = static_cast<int64_t>(std::nearbyint(extra));
    const bool letterSpacing = blanks == 0 || roundedExtra / blanks > kMostBlankGrowth * blankWidth;
    double perBlank = 0;
    double perCharacter = 0;
    if (letterSpacing) {
        const int64_t units = text_pieces::graphemeCount(trimmed) - 1 + 2 * int64_t{blanks};
        if (units > 1) {
            perCharacter = extra / double(units);
            perBlank = kMostBlankGrowth * perCharacter;
        } else {
            perBlank = extra;
        }
    } else {
        perBlank = extra / blanks;
    }
    PrintLine(m_target, m_block, segment.start, segment.drawnEnd, static_cast<float>(perBlank),
              static_cast<float>(perCharacter));
}

// Lines before a continued part take no room: the part begins at its rectangle's top.
void BlockLayout::afterSegment(const LineSegment& segment, bool wasPlaced) {
    if (segment.endsLine) {
        if (wasPlaced) m_textTop += segment.lineHeight + m_block.LineSpacingTwip();
        ++m_lineNumber;
        m_lineStart = segment.nextStart;
    }
    m_target.setCurrentY(static_cast<float>(m_top + m_textTop));
    Font_Default(m_printer, m_linePrinterFont, true);
    Font_Default(m_target, m_lineTargetFont, true);
}

// The rule under the block spans its rectangle; the bottom border line and the inner margin follow the text.
void BlockLayout::finish(bool laidOutToEnd, float bottom) {
    if (laidOutToEnd && m_block.Underline() >= 1 && m_draw)
        guarded(step::kUnderline, [&] {
            m_target.setDrawWidth(m_block.Underline());
            m_target.line(m_rectLeft, bottom, m_rectLeft + m_fullWidth, bottom, m_block.BorderColor());
        });
    guarded(step::kBorderBelow, [&] {
        if (!m_block.ShowBorder()) return;
        float y = m_target.currentY();
        if (m_block.EffectiveBorderStyle() & border_side::kBottom) {
            const float pixel = m_target.isPrinter() ? m_target.twipsPerPixelY() : kScreenTwipsPerPixel;
            y += m_block.BorderLine() * pixel;
        }
        m_target.setCurrentY(y + m_block.BorderMarginTwip());
    });
}

} // namespace

int32_t PrintItem(qcFormatBlock& block, DrawTarget& target, int32_t startPosition, int32_t& lineCounter, float left,
                  float right, float top, float bottom, bool draw, int32_t /*mode*/, int32_t stopBeforeLine) {
    return BlockLayout(block, target, lineCounter, draw).run(startPosition, left, right, top, bottom, stopBeforeLine);
}

void PrintLine(DrawTarget& target, qcFormatBlock& block, int32_t firstPosition, int32_t lastPosition,
               float extraPerBlank, float extraPerCharacter) {
    try {
        const QString& text = block.laidOutText();
        TagApplier tags = drawingTags(block, target);
        text_pieces::GraphemeWalk graphemes(text);
        const qsizetype end = std::min<qsizetype>(lastPosition, text.size());
        QString run;
        auto flush = [&] {
            if (run.isEmpty()) return;
            target.print(run);
            run.clear();
        };
        auto advance = [&](float extra) { target.setCurrentX(target.currentX() + extra); };
        qsizetype at = std::max(firstPosition, 1) - 1;
        while (at < end) {
            if (text[at] == u'<') {
                flush();
                if (const std::optional<TagEffect> effect = tags.applyAt(at)) {
                    at = effect->close + 1;
                    continue;
                }
            }
            const qsizetype next = std::min(graphemes.endOf(at), end);
            const bool blank = next == at + 1 && text[at] == u' ';
            run += QStringView(text).sliced(at, next - at);
            if (extraPerBlank != 0 && blank) {
                flush();
                advance(extraPerBlank);
            } else if (extraPerCharacter != 0) {
                flush();
                advance(extraPerCharacter);
            }
            at = next;
        }
        flush();
    } catch (const VbError& error) {
        showPlainError(error, printerProcedure("PrintLine"), step::kPrintLine);
    }
}

float BlockRemainingHeight(const qcFormatBlock& block, int32_t firstLine) {
    double sum = 0;
    for (int32_t n = std::max(firstLine, 1); n <= block.LineCount(); ++n)
        sum += block.LineHeight(n);
    return static_cast<float>(sum);
}
