// Measuring a format block on the printer: the line table that pagination splits blocks by and the
// renderer draws from, the font shrinking that makes the widest line fit, and the measuring's error box.
#include "document/draw_target.h"
#include "document/line_scanner.h"
#include "document/page_values.h"
#include "document/qcFormatBlock.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory_resource>
#include <vector>

namespace {

constexpr int32_t kPrinterError = 482;
constexpr float kSizeStep = 0.1f;
// A framed cell's text starts a printer pixel of rule and one of inner margin below the rule above it, and the
// accents of capitals reach about the top of the line: left so, "Í" reads as "I" under the rule, on paper and on
// screen. They are kept a sixtieth of an inch clear of the text area's top, which the preview still shows as a
// white row at 100 %.
constexpr float kAccentClearance = 24;

// The numbered steps a failure is reported at.
namespace step {
constexpr int kBaseFont = 2;
constexpr int kBlockWidth = 4;
constexpr int kNoRoom = 6;
constexpr int kStart = 7;
constexpr int kScan = 9;
constexpr int kRecordLine = 12;
constexpr int kWidth = 13;
constexpr int kBorders = 14;
constexpr int kResult = 16;
} // namespace step

int32_t toLong(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

FontSpec fontOf(const qcFormatBlock& block) {
    return FontSpec{block.FontName(), block.FontSize(), block.FontBold(), block.FontItalic(), block.FontUnderline()};
}

FontSpec laidOutFontOf(const qcFormatBlock& block) {
    FontSpec font = fontOf(block);
    font.size = block.LaidOutFontSize();
    return font;
}

// Whether every line of `text` fits `room` twips, laid out on the device from the font it has with `base`'s
// style: no line wraps, and none keeps a last character that does not fit.
bool fitsWithoutWrapping(const QString& text, const BaseStyle& base, PrinterDevice& device, float room) {
    MarkupState working{base.alignment, 0, 0};
    bool problemShown = true; // a trial: the measuring proper reports an unusable tag value
    TagApplier tags(text, base, working, device, device, problemShown);
    LineScanner::Options options;
    options.areaWidth = room;
    options.keepInside = true;
    LineScanner scanner(
        text, working, [&tags](qsizetype open) { return tags.applyAt(open); }, device, options);
    while (const std::optional<LineSegment> segment = scanner.next())
        if (segment->wrapped) return false;
    return true;
}

} // namespace

// The line table being built; the block keeps it only when the whole measurement succeeds. Its lines are counted
// in room on the stack, as most blocks (every table cell) are a line or two and are measured by the thousand.
struct qcFormatBlock::Measure {
    static constexpr size_t kLinesOnStack = 8;
    std::array<std::byte, 2 * (kLinesOnStack + 1) * sizeof(float)> room;
    std::pmr::monotonic_buffer_resource arena{room.data(), room.size()};
    std::pmr::vector<float> heights{&arena};
    std::pmr::vector<int32_t> starts{&arena};
    double running = 0;
    double width = 0;
    int64_t maxTextWidth = 0;
    double minTextWidth = 0;
    double lastRoom = 0;
    float accentRoom = 0;
    int step = step::kBaseFont;

    Measure() {
        heights.reserve(kLinesOnStack + 1);
        starts.reserve(kLinesOnStack + 1);
        heights.push_back(0);
        starts.push_back(0);
    }
    int32_t lineCount() const { return static_cast<int32_t>(heights.size() - 1); }
};

// A failure is reported once and ends the measurement: the block keeps its previous measure and stays marked
// changed, so the next pagination measures it again.
void qcFormatBlock::GetSize(int32_t /*ScaleMode*/, bool ForceSize) {
    if (!ForceSize && !m_itemChanged) return;
    Measure result;
    try {
        measure(result);
    } catch (const VbError& error) {
        if (error.number() == kPrinterError) {
            msgBox(QStringLiteral("Houve um erro ao tentar obter informações de sua impressora.\r\n"
                                  "É provável que sua impressora não estaja disponível neste momento; verifique."),
                   vb::vbInformation);
        } else {
            MessageErr(error.number(), problemText(error.description(), result.step), QStringLiteral("GetSize"),
                       error_area::classModule(QStringLiteral("qcFormatBlock")));
        }
    }
}

void qcFormatBlock::measure(Measure& result) {
    PrinterDevice& device = printer();
    result.step = step::kBaseFont;
    device.setFont(fontOf(*this));
    result.step = step::kBlockWidth;
    const float width = blockWidth();
    fitFontToWidth(measuredText(), width); // without room: the base size
    if (width <= 0) {
        result.step = step::kNoRoom;
        recordNoRoom();
        return;
    }
    device.setFont(laidOutFontOf(*this));
    result.accentRoom = accentRoom(device, m_borderStyle);

    result.step = step::kStart;
    result.running = m_absolute ? 0 : m_topTwip;
    result.width = m_width;
    const QString& text = measuredText();
    // Measuring keeps the markup's indents and alignment to itself: the block's current ones belong to drawing.
    MarkupState working{m_alignment, 0, 0};
    TagApplier tags(text, baseStyle(), working, device, device, m_tagProblemShown);
    LineScanner::Options options;
    options.areaWidth = width;
    options.keepInside = m_showBorder; // a framed cell's text stays inside its frame
    LineScanner scanner(
        text, working, [&tags](qsizetype open) { return tags.applyAt(open); }, device, options);

    result.step = step::kScan;
    while (const std::optional<LineSegment> segment = scanner.next()) {
        result.minTextWidth = std::max(result.minTextWidth, segment->widestWord);
        if (!segment->endsLine) continue; // a forced segment break: the line goes on
        result.step = step::kRecordLine;
        result.width = std::max(result.width, segment->width);
        result.maxTextWidth = static_cast<int64_t>(std::nearbyint(double(result.maxTextWidth) + segment->width));
        const double height = segment->lineHeight + m_lineSpacing;
        result.heights.push_back(static_cast<float>(height));
        result.starts.push_back(segment->start);
        result.running += height;
        result.lastRoom = segment->room;
        result.step = step::kScan;
    }

    result.step = step::kWidth;
    if (result.lineCount() > 1 || result.width > result.lastRoom) result.width = result.lastRoom;
    result.step = step::kBorders;
    addBordersAndMargin(result);
    result.step = step::kResult;
    keepMeasure(result);
}

// The room for the text: the printable width less the indents and, while a border shows, its side lines and
// the inner margin on both sides.
float qcFormatBlock::blockWidth() const {
    float width = pageValues().AvailWidthTwip - m_indentLeft - m_indentRight;
    if (m_showBorder) {
        const float line = m_borderLine * printer().twipsPerPixelX();
        if (m_borderStyle & border_side::kLeft) width -= line;
        if (m_borderStyle & border_side::kRight) width -= line;
        width -= 2 * m_borderMargin;
    }
    return width;
}

// Without room the block is one empty line as high as its top space, and stays marked changed: it is measured
// again once the page or the indents give it room.
void qcFormatBlock::recordNoRoom() {
    m_lineCount = 1;
    constexpr float kNoHeights[] = {0, 0};
    constexpr int32_t kNoStarts[] = {0, 0};
    keepLineTable(kNoHeights, kNoStarts);
    m_heightTwip = m_absolute ? 0 : m_topTwip;
    m_rowHeight = 0;
    m_maxTextWidth = 0;
    m_minTextWidth = 0;
}

// The top and bottom border lines go to the first and last lines, and so do the drop of a smaller size and the room
// for accents to the first; the inner margin counts whether or not a border shows.
void qcFormatBlock::addBordersAndMargin(Measure& result) const {
    float& first = result.heights[1];
    float& last = result.heights.back();
    if (m_showBorder) {
        const float line = m_borderLine * printer().twipsPerPixelY();
        if (m_borderStyle & border_side::kTop) {
            first += line;
            result.running += line;
        }
        if (m_borderStyle & border_side::kBottom) {
            last += line;
            result.running += line;
        }
    }
    first += m_fittedTextDrop + result.accentRoom;
    result.running += m_fittedTextDrop + result.accentRoom;
    result.running += 2.0 * m_borderMargin;
    first += m_borderMargin;
    last += m_borderMargin;
}

void qcFormatBlock::keepMeasure(const Measure& result) {
    m_lineCount = result.lineCount();
    keepLineTable(result.heights, result.starts);
    m_width = static_cast<float>(result.width);
    m_maxTextWidth = toLong(result.maxTextWidth);
    m_minTextWidth = static_cast<float>(result.minTextWidth);
    m_heightTwip = static_cast<float>(result.running);
    if (m_absolute)
        m_rowHeight = m_maxHeight > 0 ? m_maxHeight : m_heightTwip;
    else
        m_rowHeight = m_heightTwip - m_topTwip;
    m_itemChanged = false;
}

// The accents stand below the line's top by the difference of ascent and accent top, and lower still by the drop
// of a smaller size. A block whose frame draws no side may have a rule above it all the same: its neighbour's.
float qcFormatBlock::accentRoom(const DrawTarget& printer, int32_t sides) const {
    if (!m_showBorder || (sides & border_side::kAll) == 0) return 0;
    const float clear = m_fittedTextDrop + printer.ascent() - printer.accentTop();
    return std::max(0.0f, kAccentClearance - clear);
}

void qcFormatBlock::LineJustifyAdjustFontSize() {
    PrinterDevice& device = printer();
    device.setFont(fontOf(*this));
    m_fontSize = device.font().size;
    const float avail = pageValues().AvailWidthTwip - m_indentRight - m_indentLeft;
    if (avail <= 0) return;

    QString widest;
    float widestWidth = avail;
    for (const QString& line : m_text.split(QStringLiteral("\r\n"))) {
        const float width = device.textWidth(line);
        if (width > widestWidth) {
            widest = line;
            widestWidth = width;
        }
    }
    if (widestWidth <= avail) return;

    float size = avail / widestWidth * m_fontSize;
    for (;;) {
        device.setFontSize(size);
        if (device.textWidth(widest) <= avail || size <= kSmallestFontSize) break;
        size -= kSizeStep;
    }
    setFontSize(device.font().size);
}

void qcFormatBlock::fitFontToWidth(const QString& text, float areaWidth) {
    m_fittedFontSize = m_fittedTextDrop = 0;
    if (!m_shrinkToFit || areaWidth <= 0) return;
    PrinterDevice& device = printer();
    FontSpec font = fontOf(*this);
    // A heading keeps half a blank clear of the frame on either side, so it never reads as one with its neighbour.
    auto fitsAt = [&](float size) {
        font.size = size;
        device.setFont(font);
        BaseStyle base = baseStyle();
        base.fontSize = device.font().size;
        const float room = areaWidth - device.textWidth(QStringLiteral(" "));
        return room > 0 && fitsWithoutWrapping(text, base, device, room);
    };
    const float nominal = m_fontSize;
    if (fitsAt(nominal)) return;
    // Widths grow with the size: the first try is the size at which the widest line and a blank take the area.
    font.size = nominal;
    device.setFont(font);
    const float nominalAscent = device.ascent();
    const float widest = device.textWidth(text) + device.textWidth(QStringLiteral(" "));
    float size = nominal - kSizeStep;
    if (widest > 0) size = std::min(size, nominal * areaWidth / widest);
    while (size > kSmallestFontSize && !fitsAt(size))
        size -= kSizeStep;
    font.size = std::max(size, kSmallestFontSize);
    device.setFont(font);
    m_fittedFontSize = device.font().size;
    m_fittedTextDrop = std::max(0.0f, nominalAscent - device.ascent());
}

void qcFormatBlock::MessageErr(int32_t codigo, const QString& Texto, const QString& Lugar, const QString& Area,
                               bool /*ToFile*/) {
    modHoralis::MostraErro(codigo, Texto, Lugar, Area);
}
