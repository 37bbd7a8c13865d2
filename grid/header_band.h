#pragma once

#include "grid/draw_primitives.h"
#include "grid/grid_types.h"
#include "grid/text_measure.h"

#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

class GridModel;
class QPainter;

namespace grid {

// What the caption band and the column headers are drawn from. Colours are RGB (already translated).
struct HeaderBandLook {
    int32_t themeStyle = 2;
    int32_t themeFrom = 0; // the theme's light colour
    int32_t themeTo = 0;   // and its dark one
    QFont headerFont;
    const TextMeasurer* headerMeasurer = nullptr; // measures headerFont
    int32_t textColor = 0;                        // ForeColorHdr
    int32_t extraTextFlags = 0;

    QString caption;
    int32_t captionAlignment = 5;
    int32_t captionRight = 0; // right edge of the caption band

    bool columnHeaders = true;
    int16_t columnHeaderLines = 1;
    bool showRowNumbers = false;
    bool columnsMove = false; // sorting, swapping or dragging columns is allowed: headers react to the mouse

    int32_t captionHeight = 0;
    int32_t headerBandHeight = 0;
    int32_t rowNumberWidth = 0;

    int32_t sortCol1 = -1; // column indexes
    int32_t sortCol2 = -1;
    int32_t swapCol = -1; // display positions of a column being moved
    int32_t dragCol = -1;
};

// The caption band and the column-header band of a grid, drawn on its surface. Laying out the headers also
// lays out the columns: each drawn column's LeftPx is its left edge after the row-number band.
class HeaderBand {
public:
    // Laying out writes each drawn column's LeftPx into the model.
    HeaderBand(const HeaderBandLook& look, GridModel& model);

    void drawCaption(QPainter& surface) const;

    // Gives each drawn column its LeftPx; answers RowNumberWidth plus the widths of the drawn columns, 0 when
    // the grid has no columns.
    int32_t layOutColumns(int32_t scrollPos, int32_t freezeAtCol);

    // Lays out the columns and paints every drawn header in the normal state; answers as layOutColumns.
    int32_t drawHeaders(QPainter& surface, int32_t scrollPos, int32_t freezeAtCol, bool singleLine);

    // One header (col a display position) in a state (1 normal, 2 hot, 3 pressed), or the box over the
    // row-number band.
    void drawHeader(QPainter& surface, int32_t col, int32_t state, bool singleLine, bool rowNumberBox) const;

    // The heading of the column at column index `index` as its header draws it, line by line.
    TextLayout headingLayout(int32_t index, bool singleLine) const;

private:
    // A heading's text as it is handed to the drawing, and the drawing's flags.
    struct Heading {
        QString text;
        int flags = 0;
    };
    Heading headingOf(const GridColumn& column, int32_t width, bool singleLine) const;
    // Where a column's heading ends: short of the sort triangle when the column is sorted on.
    int32_t textEnd(const GridColumn& column, int32_t index) const;
    bool showsSortArrow(int32_t width, int32_t index) const;
    // The column shown at a display position when the header layout draws it; none otherwise.
    GridColumn* drawnColumn(int32_t pos, int32_t scrollPos, int32_t freezeAtCol) const;
    void paintBackground(QPainter& surface, PixelRect rect, int32_t state, bool captionBand) const;
    void drawHeading(QPainter& surface, const GridColumn& column, PixelRect textRect, bool singleLine) const;

    const HeaderBandLook& m_look;
    GridModel& m_model;
    const std::vector<int32_t>& m_colOrder;
};

} // namespace grid
