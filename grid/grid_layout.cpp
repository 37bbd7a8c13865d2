/*
 * Computes the grid's geometry: header and row heights, column edges, the cell under a point, the
 * next row or column for a move, and the visible area. The functions keep no state; they work from
 * the settings, strip or model passed in. Columns are addressed by display position and reach
 * their record through the column order. Sums that could leave the 32-bit range are formed in 64
 * bits or in double and stored through assignIfFits, so an overflow leaves the target's earlier
 * value standing.
 */
#include "grid/grid_layout.h"

#include "grid/grid_model.h"
#include "grid/text_measure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace grid {

namespace {

int64_t roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<int64_t>(std::nearbyint(value));
}

// A Long that would overflow keeps its old value, as the statement computing it is skipped.
void assignIfFits(int32_t& target, int64_t value) {
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        target = static_cast<int32_t>(value);
}

} // namespace

int32_t HeaderBandHeightFor(const MetricSettings& settings, int32_t captionHeight, const TextMeasurer& headerFont) {
    if (!settings.columnHeaders) return captionHeight;
    const double t = headerFont.lineHeight();
    const double n = settings.columnHeaderLines;
    // One line more than asked for: a one-line header is twice the text height, a small one a third more.
    const double height = settings.columnHeaderSmall ? t * n / 3 + t + captionHeight : t * n + t + captionHeight;
    int32_t result = captionHeight;
    assignIfFits(result, roundHalfEven(height));
    return result;
}

void ComputeLayoutMetrics(LayoutMetrics& m, int32_t& defaultRowHeight, const MetricSettings& s,
                          const TextMeasurer& headerFont) {
    // This reads the row height as passed in, before the end of the function replaces it. A height
    // of 17 gives a box of 16, a height of 16 one of 12.
    m.CheckBoxSize = defaultRowHeight > 16 ? 16 : defaultRowHeight - 4;
    m.RowIndent = s.rowCheckBoxes ? m.CheckBoxSize + 2 : 3;
    // Taken before the image width is added below: with a 16-pixel box and a 16-pixel image,
    // CheckIndent stays 18 while RowIndent grows to 36.
    m.CheckIndent = m.RowIndent;
    m.HasImageList = s.imageList;
    if (s.imageList) {
        // An image list that does not tell its image size leaves the sizes as they were.
        if (s.imageSize) {
            m.ImageHeightPx = s.imageSize->height();
            m.ImageWidthPx = s.imageSize->width();
        }
        if (s.anyRowImage) assignIfFits(m.RowIndent, int64_t(m.RowIndent) + m.ImageWidthPx + 2);
    }
    m.HeaderTextHeight = headerFont.lineHeight();
    // The band height below builds on this value, so it has to be set first. A text height of 13
    // gives 19.5, rounded to 20.
    m.CaptionHeight = s.hasCaption ? static_cast<int32_t>(roundHalfEven(m.HeaderTextHeight * 1.5)) : 0;
    m.HeaderBandHeight = HeaderBandHeightFor(s, m.CaptionHeight, headerFont);

    int64_t rowHeight = roundHalfEven(s.minRowHeightPx);
    if (rowHeight < m.HeaderTextHeight) rowHeight = m.HeaderTextHeight;
    // AutoRowHeight takes the same offsets and 2 pixels off again to get back to the text height,
    // so the two formulas must change together.
    assignIfFits(defaultRowHeight, rowHeight + 2 * int64_t(s.minVerticalOffset) + 2);
    m.ExtraTextFlags = s.displayEllipsis ? dt::kWordEllipsis : 0;
}

const GridColumn* ColumnStrip::at(int32_t pos) const {
    if (pos < 0 || pos >= count()) return nullptr;
    // Two steps, each with its own range check: position to column index, then index to column.
    // Callers must expect nullptr.
    const int32_t index = colOrder[pos];
    if (index < 0 || index >= static_cast<int32_t>(columns.size())) return nullptr;
    return &columns[index];
}

bool ColumnStrip::scrolledOff(int32_t pos) const {
    // Frozen positions up to freezeAtCol never scroll off. With freezeAtCol 1 and scrollPos 4,
    // only positions 2 and 3 are off.
    if (freezeAtCol >= 0) return pos < scrollPos && pos > freezeAtCol && scrollPos > 0;
    return pos < scrollPos && scrollPos > 0;
}

ColumnEdges ColumnBounds(const ColumnStrip& strip, int32_t col) {
    const GridColumn* column = strip.at(col);
    if (!column || strip.scrolledOff(col)) return {strip.rowNumberWidth - 1, 0};
    int64_t left = strip.rowNumberWidth;
    // With frozen columns the walk has to start at 0 to count their widths; the scrolled-off ones
    // between are skipped in the loop.
    const int32_t first = strip.freezeAtCol >= 0 ? 0 : strip.scrollPos;
    for (int32_t pos = std::max(first, 0); pos < col; ++pos) {
        const GridColumn* before = strip.at(pos);
        if (before && before->Visible && !strip.scrolledOff(pos)) left += before->WidthPx;
    }
    ColumnEdges edges;
    if (strip.hasRowIndent(col)) {
        // Only the text area starts after the indent; the column's outer edges stay where they are.
        left = int64_t(strip.rowIndent) + strip.rowNumberWidth;
        assignIfFits(edges.right, left + column->WidthPx - strip.rowIndent);
    } else {
        assignIfFits(edges.right, left + column->WidthPx);
    }
    assignIfFits(edges.left, left);
    return edges;
}

int32_t ColumnFromX(const ColumnStrip& strip, double x) {
    if (strip.count() == 0) return 0;
    double walked = 0;
    for (int32_t pos = 0; pos < strip.count(); ++pos) {
        const GridColumn* column = strip.at(pos);
        if (!column || !column->Visible || strip.scrolledOff(pos)) continue;
        // walked leaves out the row number width, so it is added to the upper limit. Ranges
        // overlap and the first match wins, which lets a column reach 4 pixels past its right
        // border: with row numbers 30 wide and two columns of 100, x up to 134 is the first column
        // and 135 to 234 the second.
        if (x > walked && x <= walked + column->WidthPx + 4 + strip.rowNumberWidth) return pos;
        walked += column->WidthPx;
    }
    return -1;
}

namespace {

bool rowShown(const GridModel& model, int32_t row) {
    return model.row(row).Visible;
}

} // namespace

int32_t RowFromY(const GridModel& model, int32_t topRow, int32_t headerBandHeight, double y) {
    if (model.LastRow() < 0) return -1;
    // Without a header band this test is skipped, and a y above the grid finds the first visible
    // row.
    if (headerBandHeight > 0 && y <= headerBandHeight) return -1;
    double bottom = headerBandHeight;
    for (int32_t r = std::max(topRow, 0); r <= model.LastRow(); ++r) {
        if (!rowShown(model, r)) continue;
        bottom += model.row(r).HeightPx;
        // A bottom edge belongs to the row above it: with a header of 20 and rows of 15, y 35 is
        // the top row and 36 the next.
        if (y <= bottom) return r;
    }
    return -1;
}

int32_t PageTopRow(const GridModel& model, int32_t row, int32_t headerBandHeight, int32_t innerHeight) {
    if (row < 0) return row;
    int64_t bottom = headerBandHeight;
    for (int32_t r = std::min(row, model.LastRow()); r >= 0; --r) {
        if (!rowShown(model, r)) continue;
        bottom += model.row(r).HeightPx;
        // Answers the first row, going up, that no longer fits, not the last one that does. With a
        // header of 20, an inner height of 60 and rows of 15, starting at row 5 gives 3, as only 5
        // and 4 fit. When everything fits the answer is -1.
        if (innerHeight < bottom) return r;
    }
    return -1;
}

PixelRect CellRect(const GridModel& model, int32_t row, int32_t col, int32_t rowTop, int32_t kind,
                   const CellRectMetrics& metrics) {
    if (row < 0 || row > model.LastRow() || col < 0 || col >= static_cast<int32_t>(model.ColOrder().size())) return {};
    const int32_t index = model.ColOrder()[col];
    if (index < 0 || index >= model.Cols()) return {};
    const GridColumn& column = model.Columns()[index];
    const int32_t rowHeight = model.row(row).HeightPx;

    int32_t h = 0, w = 0, a = 0;
    switch (kind) {
    case kCellArea:
        h = rowHeight, w = column.WidthPx, a = column.Alignment;
        break;
    case kCellCheckBox:
        h = w = metrics.checkBoxSize, a = column.Alignment;
        break;
    case kCellImage:
        h = metrics.imageHeightPx, w = metrics.imageWidthPx, a = column.ImageAlignment;
        break;
    default:
        break;
    }
    const double L = column.LeftPx, W = column.WidthPx, T = rowTop;
    int64_t x = 0, y = 0;
    // The low two bits choose left, centre or right, and the bits worth 4 and 8 choose top, middle
    // or bottom. Values that fit neither scheme, such as 3, 7 or 11, leave x and y at 0.
    if (a >= 0 && a <= 10 && (a & 3) != 3) {
        switch (a & 3) {
        case 0:
            x = roundHalfEven(L + 1);
            break;
        case 1:
            // For a column at 100, 50 wide, and a 16-pixel box, this gives 25 + 100 - 8 = 117.
            x = roundHalfEven(W / 2 + L - w / 2.0);
            break;
        default:
            x = roundHalfEven(W + L - w - 1);
            break;
        }
        switch (a & 12) {
        case 0:
            y = roundHalfEven(T + 2);
            break;
        case 4:
            y = roundHalfEven(T + rowHeight / 2.0 - h / 2.0);
            break;
        default:
            y = roundHalfEven(T + rowHeight - h - 2);
            break;
        }
    }
    PixelRect rect;
    // LeftPx does not include the row number width, so it is added here to both side edges.
    assignIfFits(rect.left, x + metrics.rowNumberWidth);
    assignIfFits(rect.top, y);
    assignIfFits(rect.right, x + metrics.rowNumberWidth + w);
    assignIfFits(rect.bottom, y + h);
    return rect;
}

namespace {

bool acceptableRow(const GridModel& model, int32_t row, int32_t allowMask) {
    const GridRow& record = model.row(row);
    if (!record.Visible) return false;
    return (allowMask & kAllowLockedRows) || !(record.Flags & GridFlag::kRowLocked);
}

} // namespace

int32_t StepRowDown(const GridModel& model, int32_t curRow, int32_t step, int32_t allowMask) {
    const int32_t last = model.LastRow();
    step = std::max(step, 1);
    int64_t r = curRow;
    // From the last row or beyond, r stays put, so the last row itself is still tested.
    if (r < last) r += step;
    for (; r <= last; r += step)
        if (r >= 0 && acceptableRow(model, static_cast<int32_t>(r), allowMask)) return static_cast<int32_t>(r);
    // The fallback is not tested and may be hidden or locked: with last row 10, a step of 5 from
    // row 8 lands on 13 and answers 10.
    return last;
}

int32_t StepRowUp(const GridModel& model, int32_t curRow, int32_t step, int32_t allowMask) {
    step = std::max(step, 1);
    int64_t r = curRow;
    // Only the first step is held at row 0. From 3 a step of 5 tests row 0; from 7 it tests row 2,
    // and if that is refused the loop ends and row 0 is answered untested.
    if (curRow > 0) r = std::max<int64_t>(int64_t(curRow) - step, 0);
    for (; r >= 0; r -= step)
        if (r <= model.LastRow() && acceptableRow(model, static_cast<int32_t>(r), allowMask))
            return static_cast<int32_t>(r);
    return 0;
}

namespace {

bool editableColumn(const GridModel& model, int32_t pos) {
    if (pos < 0 || pos >= static_cast<int32_t>(model.ColOrder().size())) return false;
    const int32_t index = model.ColOrder()[pos];
    if (index < 0 || index >= model.Cols()) return false;
    const GridColumn& column = model.Columns()[index];
    return column.Visible && !column.Locked;
}

} // namespace

int32_t PrevEditableCol(const GridModel& model, int32_t curColPos, bool fromEnd) {
    const int32_t last = static_cast<int32_t>(model.ColOrder().size()) - 1;
    if (last < 0) return -1;
    // At the first position the search wraps round to the last.
    const int32_t start = fromEnd || curColPos < 1 ? last : std::min(curColPos - 1, last);
    if (editableColumn(model, start)) return start;
    for (int32_t i = start - 1;; --i) {
        if (i < 0) i = last;
        // The wrap comes before this comparison, so a single column ends the loop too. A full
        // round without success answers start, so the result can be a locked or hidden column.
        if (i == start) return start;
        if (editableColumn(model, i)) return i;
    }
}

int32_t NextEditableCol(const GridModel& model, int32_t curColPos, bool fromStart) {
    const int32_t last = static_cast<int32_t>(model.ColOrder().size()) - 1;
    if (last < 0) return -1;
    // The mirror of PrevEditableCol: from the last position it wraps to 0, and it too answers
    // start when no column is editable.
    const int32_t start = fromStart || curColPos >= last ? 0 : std::max(curColPos + 1, 0);
    for (int32_t i = start;;) {
        if (editableColumn(model, i)) return i;
        if (++i > last) i = 0;
        if (i == start) return start;
    }
}

int32_t AutoRowHeight(const GridRow& row, const std::vector<GridColumn>& columns, const TextMeasurer& cellFont,
                      int32_t extraTextFlags, int32_t defaultRowHeight, int32_t minVerticalOffset,
                      int32_t maxLineCount) {
    const int flags = dt::kCalcRect | dt::kNoPrefix | extraTextFlags;
    int64_t tallest = 0;
    const size_t cells = std::min(row.Cells.size(), columns.size());
    for (size_t j = 0; j < cells; ++j) {
        const GridCell& cell = row.Cells[j];
        const bool wraps = cell.Flags & GridFlag::kCellWordWrap;
        // A wrapping cell is measured 5 pixels narrower and from 2 down, so its bottom edge
        // includes those 2 pixels.
        PixelRect box = wraps ? PixelRect{0, 2, columns[j].WidthPx - 5, 0} : PixelRect{0, 0, columns[j].WidthPx, 0};
        MeasureText(cellFont, cell.Text, box, wraps ? flags | dt::kWordBreak : flags);
        tallest = std::max<int64_t>(tallest, box.bottom);
    }
    // The text height of a default row, used both as the minimum and as the height of one line for
    // the cap.
    const int64_t base = int64_t(defaultRowHeight) - 2 * int64_t(minVerticalOffset) - 2;
    int64_t textHeight = tallest < base ? base : tallest;
    // With a base of 17 and a limit of 2 lines, a text of 40 is cut to 34. A limit of 0 or less
    // means no cap.
    if (tallest >= base && maxLineCount > 0) textHeight = std::min(textHeight, base * maxLineCount);
    int32_t height = row.HeightPx;
    // If the sum does not fit, the row keeps its present height.
    assignIfFits(height, textHeight + 2 * int64_t(minVerticalOffset));
    return height;
}

int32_t VisibleWidthTwips(int32_t widthPx, bool verticalBarShown, int32_t borderStyle, int32_t rowNumberWidth) {
    int64_t twips = int64_t(widthPx) * kTwipsPerPixel;
    if (verticalBarShown) twips -= kScrollBarPx * kTwipsPerPixel;
    if (borderStyle == 1) twips -= 4 * kBorderPx * kTwipsPerPixel;
    // One more pixel goes besides the row number strip; VisibleHeightTwips takes off no such
    // pixel. A narrow grid can give a negative width.
    twips -= kTwipsPerPixel + int64_t(rowNumberWidth) * kTwipsPerPixel;
    int32_t result = 0;
    assignIfFits(result, twips);
    return result;
}

int32_t VisibleHeightTwips(int32_t heightPx, bool horizontalBarShown, int32_t borderStyle) {
    int64_t twips = int64_t(heightPx) * kTwipsPerPixel;
    if (horizontalBarShown) twips -= kScrollBarPx * kTwipsPerPixel;
    if (borderStyle == 1) twips -= 4 * kBorderPx * kTwipsPerPixel;
    // An area too large for a Long is answered as 0, here and for the width.
    int32_t result = 0;
    assignIfFits(result, twips);
    return result;
}

} // namespace grid
