#pragma once

#include "grid/cell_format_table.h"
#include "grid/exact_sum.h"
#include "grid/grid_types.h"

#include <QStringView>
#include <cstdint>
#include <vector>

// Control state that the data, painting, layout and input parts of the grid share.
struct GridSharedState {
    int32_t CurRow = -1;         // current display row
    int32_t CurColPos = -1;      // display position of the current column
    int32_t MouseRowPos = -1;    // display row under the mouse
    int32_t MouseColPos = -1;    // display position under the mouse; Clear keeps it
    int32_t AnchorRow = -1;      // pressed row: fixed end of a drag selection
    int32_t HeaderPressCol = -1; // display position of a pressed header
    bool EditActive = false;
    int32_t SortCol1 = -1;
    int32_t SortCol2 = -1;
    bool RedrawSetting = false;     // the host's Redraw
    bool RepaintPending = false;    // a repaint was asked for while painting was off
    bool ScrollBarsPending = false; // Clear keeps it
    bool LockedRowHit = false;      // Clear keeps it
    bool LockedColHit = false;      // Clear keeps it
    bool AnyCellChanged = false;
    int32_t DefaultRowHeight = 0; // computed by the layout
    int32_t FirstVisibleRow = 0;  // kept by the painting
    int32_t LastVisibleRow = -1;
    int16_t LastKeyCode = 0; // last navigation key; the editor opens as that key asks

    // What Clear resets; the fields marked "Clear keeps it" survive.
    void resetForClear();
};

// How a row is created by addRow.
struct NewRowSettings {
    int16_t Flags = 0; // checked, locked and new bits
    bool Visible = true;
    int32_t RowData = 0;
    int32_t HeightPx = 0;
};

// The grid's data with no widget: columns, rows, the two order arrays, the shared cell formats and the
// column totals. Model tests and benchmarks use it directly; CellGrid adds painting and events.
//
// Column index and display position are two index spaces: ColOrder maps a display position to a
// column index. Row records are kept in the order in which rows were added; RowOrder maps a display
// row to a record. Sorting and inserting rows rewrite RowOrder only; no record moves.
//
// The collections are open to the grid's own parts (sorting rewrites RowOrder, column drags permute
// ColOrder); the member functions keep every other invariant: one cell per column in every row,
// totals equal to the sum of rVal over each column, format counts equal to the cells pointing at them.
class GridModel {
public:
    std::vector<GridColumn> Columns;
    std::vector<int32_t> ColOrder; // display position -> column index
    std::vector<GridTotalsSetting> TotalsSettings;
    std::vector<GridRow> RowRecords; // record index -> row
    std::vector<int32_t> RowOrder;   // display row -> record index
    CellFormatTable Formats;

    int32_t LastRow() const { return static_cast<int32_t>(RowOrder.size()) - 1; }
    int32_t Cols() const { return static_cast<int32_t>(Columns.size()); }

    // Bumped by every change that can alter the rows lying before a display row: inserting, removing, clearing,
    // reordering, hiding or showing (visible or group-header flag), so that figures counted over the rows above a
    // position can be kept until then. Appending leaves every existing row's predecessors as they were and does
    // not count. The grid's parts that rewrite RowOrder or those flags directly call rowsChanged() themselves.
    uint64_t rowsGeneration() const { return m_rowsGeneration; }
    void rowsChanged() { ++m_rowsGeneration; }

    // Minimum number of rows reserved at a time; storage grows geometrically beyond it.
    int32_t CacheIncrement() const { return m_cacheIncrement; }
    void setCacheIncrement(int32_t rows) { m_cacheIncrement = rows < 0 ? 10 : rows; }

    GridRow& row(int32_t displayRow) { return RowRecords.at(RowOrder.at(displayRow)); }
    const GridRow& row(int32_t displayRow) const { return RowRecords.at(RowOrder.at(displayRow)); }
    GridCell& cell(int32_t displayRow, int32_t col) { return row(displayRow).Cells.at(col); }
    const GridCell& cell(int32_t displayRow, int32_t col) const { return row(displayRow).Cells.at(col); }
    int32_t recordOf(int32_t displayRow) const { return RowOrder.at(displayRow); }

    // The grid's argument check: row -1 becomes the current row (or 0 without one), a row past the end the
    // last row, column -1 the column shown at the current position (or 0). False on an empty grid, and
    // for a column index past the last.
    bool checkRowCol(int32_t& row, int32_t& col, const GridSharedState& state) const;

    // Top edge in pixels of display row `row` when `topRow` is drawn first below a header band of
    // `headerBandHeight`: hidden rows take no room. -1 when the row lies above the top row.
    int32_t rowTop(int32_t row, int32_t topRow, int32_t headerBandHeight) const;

    // Sum of rVal over the column's cells, hidden rows included.
    double Total(int32_t col) const { return m_totals.at(col).value(); }

    // Appends the column record (its next index) and shows it at display position `position` when that
    // lies between 1 and the new index - 1, else last. Every row gets a new empty cell with the column's
    // alignment and the look `look`. Answers the display position.
    int32_t addColumn(const GridColumn& column, int32_t position, const CellLook& look);

    // Adds a row from tab-separated texts at display row `displayRow` (-1 or beyond the end: appended)
    // and answers its display row. Cells take the column's alignment and flags and the look `look`.
    int32_t addRow(QStringView item, int32_t displayRow, const NewRowSettings& settings, const CellLook& look);

    // Removes the row shown at `displayRow` (which must exist): its formats and totals are given back,
    // the records above it close the gap.
    void removeRow(int32_t displayRow);

    // No rows, one free format entry, zero totals; columns and their sort states stay.
    void clear();
    // No columns either.
    void clearAll();

    // Stores a cell text, keeping the column total and, in a Boolean column, the check in step.
    void setCellText(int32_t displayRow, int32_t col, const QString& text);

    // Moves a cell to the format entry of its look after `change` (start: its entry's look, or
    // `defaults` when it has none). Raises GridError(6) before changing anything when the table is full.
    template <class Change> void changeLook(int32_t record, int32_t col, const CellLook& defaults, Change&& change) {
        GridCell& target = RowRecords.at(record).Cells.at(col);
        CellLook look = target.FormatIndex < 0 ? defaults : Formats.look(target.FormatIndex);
        change(look);
        target.FormatIndex = Formats.acquire(target.FormatIndex, look);
    }

private:
    void reserveRowFor(size_t rows);
    void releaseRowStorage();

    std::vector<ExactSum> m_totals;
    int32_t m_cacheIncrement = 10;
    uint64_t m_rowsGeneration = 0;
};
