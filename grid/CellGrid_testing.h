#pragma once

// What tests and benchmarks read inside a CellGrid, and the fixed text widths they install: the state behind
// the control's public face, as Qt's private headers serve its own tests. The program never includes this
// header (tools/check_include_order.sh refuses it in every program file but CellGrid_testing.cpp).

#include "grid/CellGrid.h"
#include "grid/grid_draw_calls.h"
#include "grid/grid_input_controller.h"
#include "grid/grid_layout.h"
#include "grid/grid_model.h"
#include "grid/grid_sort.h"
#include "grid/grid_view_state.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace grid {
class TextMeasureSource;
}

namespace grid_testing {

const GridModel& model(const CellGrid& grid);
const GridViewState& viewState(const CellGrid& grid);
const grid_sort::SortKeys& sortKeys(const CellGrid& grid);
const GridInputController& inputState(const CellGrid& grid);

// The calls of the drawing members since the grid was made or the counters were last reset.
const GridDrawCalls& drawCalls(const CellGrid& grid);
void resetDrawCalls(CellGrid& grid);

// The layout metrics as the last computation (and, for RowNumberWidth, the last paint) left them.
const grid::LayoutMetrics& layoutMetrics(const CellGrid& grid);
// Where text widths come from: the real fonts, unless a test installs fixed widths (nullptr: real fonts).
void setTextMeasureSource(CellGrid& grid, std::shared_ptr<const grid::TextMeasureSource> source);

// What the window shows: the client area as the last paint left it.
const QImage& SurfaceImage(const CellGrid& grid);
// The heading of column index col as its header shows it, line by line; none for no such column.
QStringList HeadingLines(const CellGrid& grid, int32_t col);
// The desktop's colour-scheme name as last read ("Classic" without a visual style).
QString ThemeScheme(const CellGrid& grid);
// Whether the mouse is over the grid since its last entry, until it left.
bool MouseInside(const CellGrid& grid);

} // namespace grid_testing
