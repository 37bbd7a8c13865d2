#pragma once

#include "grid/grid_layout.h"

#include <cstdint>

class GridModel;

// The geometry of the gestures on column headers and on column and row borders, without a widget.
namespace grid {

// A pointer counts as on a border when it lies less than this many pixels from it on either side: 3
// pixels away the border can be grabbed, 4 pixels away it cannot.
constexpr int32_t kBorderGrip = 4;

// Dragging never makes a column narrower than this: a narrower column could no longer be grabbed.
constexpr int32_t kMinDraggedWidthPx = 5;

// The display position whose right border lies within the grip of x, -1 for none. Columns scrolled off
// and hidden columns have no border.
int32_t ColumnBorderAt(const ColumnStrip& strip, double x);

// The display row, from topRow down, whose bottom border lies within the grip of y, -1 for none. Hidden
// rows have no border.
int32_t RowBorderAt(const GridModel& model, int32_t topRow, int32_t headerBandHeight, double y);

} // namespace grid
