#pragma once

#include "grid/draw_primitives.h"
#include "grid/grid_types.h"

#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

class GridModel;

namespace grid {

class TextMeasurer;

// The layout metrics of a grid: what its fonts and properties make of the bands and rows. All in pixels.
struct LayoutMetrics {
    int32_t ExtraTextFlags = 0; // added to every text the grid draws: the word ellipsis when it is wanted
    int32_t CheckBoxSize = 0;
    bool HasImageList = false;
    int32_t ImageHeightPx = 0;
    int32_t ImageWidthPx = 0;
    int32_t CheckIndent = 0;      // row check-box zone at the left of display column 0
    int32_t RowIndent = 0;        // the whole row indent: check-box zone plus row-image zone
    int32_t HeaderTextHeight = 0; // "ABCDWXYZ" in the header font
    int32_t CaptionHeight = 0;
    int32_t HeaderBandHeight = 0; // caption plus column headers: the first row starts here
    int32_t RowNumberWidth = 0;   // width of the row-number band, set by each paint
    int32_t LastChosenCol = 0;    // display position last chosen by stepping or a click
};

// What the metrics follow from.
struct MetricSettings {
    bool rowCheckBoxes = false;
    bool imageList = false;         // an image list is attached
    std::optional<QSize> imageSize; // the size of its images, when it tells
    bool anyRowImage = false;       // some row carries an image
    bool hasCaption = false;
    bool columnHeaders = true;
    int16_t columnHeaderLines = 1;
    bool columnHeaderSmall = false;
    double minRowHeightPx = 0; // MinRowHeight converted from ScaleUnits, not yet rounded
    int32_t minVerticalOffset = 2;
    bool displayEllipsis = true;
};

// Recomputes every metric but RowNumberWidth and LastChosenCol, and the default row height. The check-box
// size comes from the default row height as the previous computation left it, so a new grid gets its proper
// size from the second computation on. A value that would not fit 32 bits leaves the old one.
void ComputeLayoutMetrics(LayoutMetrics& metrics, int32_t& defaultRowHeight, const MetricSettings& settings,
                          const TextMeasurer& headerFont);

// The height of caption plus column headers in the header font.
int32_t HeaderBandHeightFor(const MetricSettings& settings, int32_t captionHeight, const TextMeasurer& headerFont);

// The columns as they lie across the surface: the frozen display positions 0 to freezeAtCol first, then the
// positions from the horizontal scroll position on; a hidden column takes no room.
struct ColumnStrip {
    const std::vector<GridColumn>& columns;
    const std::vector<int32_t>& colOrder;
    int32_t scrollPos = 0; // display position of the first non-frozen column drawn
    int32_t freezeAtCol = -1;
    int32_t rowNumberWidth = 0;
    int32_t rowIndent = 0;

    int32_t count() const { return static_cast<int32_t>(colOrder.size()); }
    // The column shown at a display position; none outside the grid.
    const GridColumn* at(int32_t pos) const;
    // Lies left of the columns drawn, scrolled away.
    bool scrolledOff(int32_t pos) const;
    bool hasRowIndent(int32_t pos) const { return rowIndent > 3 && pos == 0; }
};

// Pixel edges of a display column. The text area of column 0 starts after the row indent. A column scrolled off
// (or a position outside the grid) gets left = RowNumberWidth - 1 and right 0.
struct ColumnEdges {
    int32_t left = 0;
    int32_t right = 0;
};
ColumnEdges ColumnBounds(const ColumnStrip& strip, int32_t col);

// The display column under x, -1 for none; 0 for any x when the grid has no columns. A column's zone reaches 4
// pixels past its right border (the resize grip) and the first column drawn also takes the row-number band.
int32_t ColumnFromX(const ColumnStrip& strip, double x);

// The display row under y from the top row `topRow` down, -1 for none (header band, below the last row, no rows).
// A y on the border between two rows belongs to the upper one.
int32_t RowFromY(const GridModel& model, int32_t topRow, int32_t headerBandHeight, double y);

// The top row of the page that ends at `row`, walking up: the first row that no longer fits into
// `innerHeight`; -1 when every row up to row 0 fits. A negative row comes back unchanged.
int32_t PageTopRow(const GridModel& model, int32_t row, int32_t headerBandHeight, int32_t innerHeight);

enum CellRectKind : int32_t { kCellArea = 0, kCellCheckBox = 1, kCellImage = 2 };

struct CellRectMetrics {
    int32_t rowNumberWidth = 0;
    int32_t checkBoxSize = 0;
    int32_t imageWidthPx = 0;
    int32_t imageHeightPx = 0;
};

// The cell at display row and position whose row starts at rowTop, its check box or its image, placed in the
// column by the alignment code (the column's LeftPx as the header layout last left it). An empty rectangle for
// a row or position outside the grid.
PixelRect CellRect(const GridModel& model, int32_t row, int32_t col, int32_t rowTop, int32_t kind,
                   const CellRectMetrics& metrics);

// Rows a step further down (up) from curRow that are shown and, unless allowMask holds 512, not locked.
// Down: the last row when none is found; up: row 0. A step below 1 steps one row.
constexpr int32_t kAllowLockedRows = 512;
int32_t StepRowDown(const GridModel& model, int32_t curRow, int32_t step, int32_t allowMask);
int32_t StepRowUp(const GridModel& model, int32_t curRow, int32_t step, int32_t allowMask);

// The previous (next) display column that is shown and not locked, wrapping around; the start position when
// none qualifies, -1 on a grid without columns.
int32_t PrevEditableCol(const GridModel& model, int32_t curColPos, bool fromEnd);
int32_t NextEditableCol(const GridModel& model, int32_t curColPos, bool fromStart);

// The height a row gets from its texts measured in the cell font (word-wrapped cells at their column's width),
// at least one line of the default height, at most maxLineCount such lines when that is above 0.
int32_t AutoRowHeight(const GridRow& row, const std::vector<GridColumn>& columns, const TextMeasurer& cellFont,
                      int32_t extraTextFlags, int32_t defaultRowHeight, int32_t minVerticalOffset,
                      int32_t maxLineCount);

// The width of the area the columns are drawn in and the height of the control's client area, in twips, from
// the control's outer size in pixels. Scroll bars take kScrollBarPx, a single border 4 × kBorderPx.
constexpr int32_t kTwipsPerPixel = 15;
constexpr int32_t kScrollBarPx = 16;
constexpr int32_t kBorderPx = 1;
int32_t VisibleWidthTwips(int32_t widthPx, bool verticalBarShown, int32_t borderStyle, int32_t rowNumberWidth);
int32_t VisibleHeightTwips(int32_t heightPx, bool horizontalBarShown, int32_t borderStyle);

} // namespace grid
