/*
 * Finds the column or row border under the pointer by adding up the sizes of the shown columns or
 * rows, starting at the row-number or header band, and testing each border in turn.
 */
#include "grid/header_gestures.h"

#include "grid/grid_model.h"

#include <algorithm>

namespace grid {

namespace {

bool withinGrip(double pointer, int64_t border) {
    return border - kBorderGrip < pointer && pointer < border + kBorderGrip;
}

} // namespace

int32_t ColumnBorderAt(const ColumnStrip& strip, double x) {
    int64_t border = strip.rowNumberWidth;
    for (int32_t pos = 0; pos < strip.count(); ++pos) {
        const GridColumn* column = strip.at(pos);
        if (!column || !column->Visible || strip.scrolledOff(pos)) continue;
        border += column->WidthPx;
        // The first match wins: where a narrow column puts two borders within the grip, the left
        // one is taken.
        if (withinGrip(x, border)) return pos;
    }
    return -1;
}

int32_t RowBorderAt(const GridModel& model, int32_t topRow, int32_t headerBandHeight, double y) {
    int64_t border = headerBandHeight;
    for (int32_t row = std::max(topRow, 0); row <= model.LastRow(); ++row) {
        const GridRow& record = model.row(row);
        if (!record.Visible) continue;
        border += record.HeightPx;
        if (withinGrip(y, border)) return row;
        // Rows further down lie below the pointer: nothing there can be within the grip.
        if (border - kBorderGrip >= y) break;
    }
    return -1;
}

} // namespace grid
