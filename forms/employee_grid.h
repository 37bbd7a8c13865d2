#pragma once

#include <QStringList>
#include <cstdint>

class CellGrid;

// What the windows that list employees in a grid share: the grid's design, and how a row's cells are
// handed to it.
namespace employee_grid {

// The grid's look as a window's design sets it: Tahoma bold in cells and headings, theme preset 2, flat,
// without a border, columns that the user may widen or narrow.
struct Design {
    double fontSize = 8.25; // points
    int32_t BackColorSel = 0;
    int32_t ForeColorSel = 0;
    int32_t GridColor = 0;
    int32_t FocusRectColor = 0;
    bool ColumnSort = false; // whether a click on a heading sorts the rows
    // Lines a heading may take: one that does not fit its column's width on one line goes on to the next.
    int16_t ColumnHeaderLines = 1;
};

// Loads the design into `grid` as a running control, so its rows have their height. The theme preset in the
// design gives the colours; a window with colours of its own sets them afterwards (setOwnColors).
void load(CellGrid& grid, const Design& design);
// The design's selection, grid-line and focus colours over those of the grid's theme.
void setOwnColors(CellGrid& grid, const Design& design);

// The cells joined by tabs, as the grid takes a new row. A tab inside a name would move the cells after
// it, so it is shown as a blank.
QString rowText(const QStringList& cells);

} // namespace employee_grid
