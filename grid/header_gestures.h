#pragma once

#include "grid/grid_layout.h"

#include <cstdint>
#include <vector>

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

// A column moved by swapping exchanges places with the column it is dropped on. Both moves leave the order
// as it is when either position lies outside it.
void SwapDisplayColumns(std::vector<int32_t>& colOrder, int32_t from, int32_t to);

// A column moved by dragging takes the place it is dropped on; the columns between move one place towards
// where it came from.
void MoveDisplayColumn(std::vector<int32_t>& colOrder, int32_t from, int32_t to);

} // namespace grid
