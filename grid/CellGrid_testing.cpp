/*
 * Free functions that go through CellGridPrivate::get to the private object behind a grid and hand
 * out its state. The getters returning references give the live members, so a reference taken once
 * also shows later changes and is valid only while that object exists. HeadingLines, ThemeScheme
 * and MouseInside return values that no longer follow the grid. Only resetDrawCalls and
 * setTextMeasureSource change anything.
 */
#include "grid/CellGrid_testing.h"

#include "grid/CellGrid_p.h"

namespace grid_testing {

const GridModel& model(const CellGrid& grid) {
    return CellGridPrivate::get(grid).m_model;
}

const GridViewState& viewState(const CellGrid& grid) {
    return CellGridPrivate::get(grid).m_view;
}

const grid_sort::SortKeys& sortKeys(const CellGrid& grid) {
    return CellGridPrivate::get(grid).m_sortKeys;
}

const GridInputController& inputState(const CellGrid& grid) {
    return CellGridPrivate::get(grid).m_input;
}

const GridDrawCalls& drawCalls(const CellGrid& grid) {
    return CellGridPrivate::get(grid).m_drawCalls;
}

void resetDrawCalls(CellGrid& grid) {
    // A reference obtained earlier from drawCalls names this same object, so it shows the reset
    // counters too.
    CellGridPrivate::get(grid).m_drawCalls = {};
}

const grid::LayoutMetrics& layoutMetrics(const CellGrid& grid) {
    return CellGridPrivate::get(grid).m_metrics;
}

void setTextMeasureSource(CellGrid& grid, std::shared_ptr<const grid::TextMeasureSource> source) {
    CellGridPrivate& d = CellGridPrivate::get(grid);
    d.m_textMeasure = std::move(source);
    // Widths remembered from the old source would keep the painting on its measures.
    d.m_painter.forgetWidths();
}

const QImage& SurfaceImage(const CellGrid& grid) {
    return CellGridPrivate::get(grid).m_painter.surface();
}

QStringList HeadingLines(const CellGrid& grid, int32_t col) {
    return CellGridPrivate::get(grid).HeadingLayout(col).lines;
}

QString ThemeScheme(const CellGrid& grid) {
    return CellGridPrivate::get(grid).m_themeScheme;
}

bool MouseInside(const CellGrid& grid) {
    return CellGridPrivate::get(grid).m_input.mouse().inside;
}

} // namespace grid_testing
