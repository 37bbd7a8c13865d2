#pragma once

#include "grid/draw_primitives.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace grid {

class TextMeasurer;

// What decides whether a cell's text fits and how its tooltip is laid out. Lengths in pixels.
struct CellToolTipCell {
    QString text;             // as the cell shows it (formatted by its column's pattern)
    bool wordWrapped = false; // the cell wraps its text (and the grid allows it)
    int32_t rowHeight = 0;
    int32_t columnWidth = 0;
    int32_t rowIndent = 0;   // the check-box and row-image zone, when the column starts with it
    bool showsImage = false; // the cell draws an image before its text
    bool expandMark = false; // the grid draws a mark that expands or shrinks word-wrapped rows
    int32_t imageWidth = 0;
    int32_t headerTextHeight = 0;
    int32_t minVerticalOffset = 0;
    bool firstColumn = false; // display position 0
    int32_t alignment = 4;    // the cell's alignment code
    int64_t screenRoom = 0;   // from the cell's left edge to the right edge of the screen
};

// The tooltip of a cell whose text does not fit: the window's size, where the text goes in it and the
// text-drawing flags it is drawn with.
struct CellToolTipPlan {
    int32_t width = 0;
    int32_t height = 0;
    PixelRect textRect;
    int flags = 0;
};

// No plan when the text fits into the cell as the painting lays it out. Otherwise the tooltip is as wide as
// the text wrapped to the wider of its own width and the column, and at least as high as the row; a text
// that would run past the screen's right edge is wrapped to the room left there.
std::optional<CellToolTipPlan> PlanCellToolTip(const CellToolTipCell& cell, const TextMeasurer& measurer);

} // namespace grid
