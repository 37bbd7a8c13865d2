#include "grid/cell_tooltip_layout.h"

#include "grid/text_measure.h"

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// The grid's unit of padding: a seventh of an average character, from a sample of wide and narrow ones.
int32_t paddingUnit(const TextMeasurer& measurer) {
    return static_cast<int32_t>(std::nearbyint(measurer.width(QStringLiteral("ABCDWXYZ")) / 14.0));
}

PixelRect measured(const QString& text, int32_t boxWidth, int flags, const TextMeasurer& measurer) {
    PixelRect rect{0, 0, boxWidth, 0};
    MeasureText(measurer, text, rect, dt::kCalcRect | flags);
    return rect;
}

bool hasLineBreak(const QString& text) {
    return text.contains(u'\r') || text.contains(u'\n');
}

// The width the painting leaves the text and whether the text needs more, as the cell lays it out. The
// text is measured in full: a text cut short by an ellipsis would hide that it does not fit.
bool textFits(const CellToolTipCell& cell, const TextMeasurer& measurer, int32_t g, int32_t pad) {
    int64_t room = int64_t(cell.columnWidth) - cell.rowIndent - g;
    if (cell.showsImage) room -= cell.imageWidth;
    if (cell.wordWrapped) {
        if (cell.rowHeight > cell.headerTextHeight + pad && cell.expandMark) room -= g + cell.imageWidth;
        room -= 2;
        const PixelRect r = measured(cell.text, cell.columnWidth, dt::kWordBreak, measurer);
        return !(r.bottom + pad > cell.rowHeight || int64_t(r.right) + g > room);
    }
    const PixelRect r = measured(cell.text, cell.columnWidth, dt::kSingleLine, measurer);
    return int64_t(r.right) + g <= room;
}

} // namespace

std::optional<CellToolTipPlan> PlanCellToolTip(const CellToolTipCell& cell, const TextMeasurer& measurer) {
    const int32_t g = paddingUnit(measurer);
    const int32_t pad = 2 * cell.minVerticalOffset + 2;
    if (textFits(cell, measurer, g, pad)) return std::nullopt;

    // Wrapped to the wider of the text and the column.
    int64_t wrapWidth =
        std::max<int64_t>(LayoutText(cell.text, 0, 0, measurer).widest(), int64_t(cell.columnWidth) - cell.rowIndent);
    const int32_t g2 = 2 * g;
    bool narrowed = false;
    if (cell.screenRoom < wrapWidth) {
        wrapWidth = cell.screenRoom - g2;
        narrowed = true;
    }
    PixelRect r = measured(cell.text, static_cast<int32_t>(wrapWidth), dt::kWordBreak, measurer);

    r.left = cell.firstColumn ? 2 : -1;
    r.top = -1;
    r.right += g2 + 3;
    r.bottom = std::max(r.bottom, cell.rowHeight) + pad;

    CellToolTipPlan plan;
    plan.width = r.right;
    plan.height = r.bottom;
    plan.textRect = {r.left + 3, r.top, r.right - 6, r.bottom};
    // A one-line text sits in the tooltip as it sits in the cell; anything on several lines reads from the
    // top-left corner.
    plan.flags =
        hasLineBreak(cell.text) || narrowed ? dt::kWordBreak : (cell.alignment | dt::kWordBreak | dt::kSingleLine);
    return plan;
}

} // namespace grid
