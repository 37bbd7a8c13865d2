#pragma once

#include "grid/cell_format_table.h"
#include "grid/exact_sum.h"
#include "grid/grid_types.h"

#include <QStringView>
#include <cstdint>
#include <vector>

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
// The collections are read through the accessors below and changed only through the member functions, which
// keep every invariant: the two orders are permutations, one cell per column in every row, totals equal to the
// sum of rVal over each column, format counts equal to the cells pointing at them, and a rows generation that
// moves with every change of the rows lying before a display row. A column's own fields (width, caption,
// format, ...) and its totals setting are plain values that the grid edits in place.
class GridModel {
public:
    const std::vector<GridColumn>& Columns() const { return m_columns; }
    const std::vector<int32_t>& ColOrder() const { return m_colOrder; } // display position -> column index
    const std::vector<GridTotalsSetting>& TotalsSettings() const { return m_totalsSettings; }
    const std::vector<GridRow>& RowRecords() const { return m_rowRecords; } // record index -> row
    const std::vector<int32_t>& RowOrder() const { return m_rowOrder; }     // display row -> record index
    const CellFormatTable& Formats() const { return m_formats; }

    int32_t LastRow() const { return static_cast<int32_t>(m_rowOrder.size()) - 1; }
    int32_t Cols() const { return static_cast<int32_t>(m_columns.size()); }

    // Bumped by every change that can alter the rows lying before a display row: inserting, removing, clearing,
    // reordering, hiding or showing (visible or group-header flag), so that figures counted over the rows above a
    // position can be kept until then. Appending leaves every existing row's predecessors as they were and does
    // not count.
    uint64_t rowsGeneration() const { return m_rowsGeneration; }

    // Minimum number of rows reserved at a time; storage grows geometrically beyond it.
    int32_t CacheIncrement() const { return m_cacheIncrement; }
    void setCacheIncrement(int32_t rows) { m_cacheIncrement = rows < 0 ? 10 : rows; }

    const GridColumn& column(int32_t col) const { return m_columns.at(col); }
    GridColumn& column(int32_t col) { return m_columns.at(col); }
    GridTotalsSetting& totalsSetting(int32_t col) { return m_totalsSettings.at(col); }
    const GridRow& row(int32_t displayRow) const { return m_rowRecords.at(m_rowOrder.at(displayRow)); }
    const GridCell& cell(int32_t displayRow, int32_t col) const { return row(displayRow).Cells.at(col); }
    int32_t recordOf(int32_t displayRow) const { return m_rowOrder.at(displayRow); }

    // The grid's argument check: row -1 becomes the current row (or 0 without one), a row past the end the
    // last row, column -1 the column shown at the current position (or 0). False on an empty grid, and
    // for a column index past the last.
    bool checkRowCol(int32_t& row, int32_t& col, int32_t currentRow, int32_t currentColPos) const;

    // Display position of a column index; 0 when it is not shown.
    int32_t ColumnDisplayIndex(int32_t col) const;
    // Rows, shown or hidden, with a row flag set.
    int32_t CountRowsWithFlag(int16_t mask) const;

    // Top edge in pixels of display row `row` when `topRow` is drawn first below a header band of
    // `headerBandHeight`: hidden rows take no room. -1 when the row lies above the top row.
    int32_t rowTop(int32_t row, int32_t topRow, int32_t headerBandHeight) const;

    // Sum of rVal over the column's cells, hidden rows included.
    double Total(int32_t col) const { return m_totals.at(col).value(); }

    // Appends the column record (its next index) and shows it at display position `position` when that
    // lies between 1 and the new index - 1, else last. Every row gets a new empty cell with the column's
    // alignment and the look `look`. Answers the display position.
    int32_t addColumn(const GridColumn& column, int32_t position, const CellLook& look);

    // --- Column order; display positions outside the order leave it as it is.
    // A column moved by swapping exchanges places with the column shown at `to`.
    void swapColumns(int32_t from, int32_t to);
    // A column moved by dragging takes the place it is dropped on; the columns between move one place towards
    // where it came from.
    void moveColumn(int32_t from, int32_t to);
    // A whole order, as a stored one; false, and nothing changes, when it is not a permutation of the columns.
    bool setColOrder(const std::vector<int32_t>& order);

    // --- Rows.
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

    // A new row order, as a sort leaves it; false, and nothing changes, when it is not a permutation of the
    // records (rows were added or removed since it was taken).
    bool applyRowOrder(const std::vector<int32_t>& order);

    // Shows or hides a row, given by display row or by record; true when that changed it.
    bool setRowVisible(int32_t displayRow, bool visible) { return setRecordVisible(recordOf(displayRow), visible); }
    bool setRecordVisible(int32_t record, bool visible);
    void setRowGroupHeader(int32_t displayRow, bool on);
    // One bit of a row's flags; true when that changed it.
    bool setRowFlag(int32_t displayRow, int16_t mask, bool on);
    void setRowHeight(int32_t displayRow, int32_t heightPx);
    void setRowImage(int32_t displayRow, int32_t image);
    void setRowData(int32_t displayRow, int32_t value);
    void setRowTag(int32_t displayRow, const QString& tag);

    // --- Cells, by display row and column index.
    // Stores a cell text, keeping the column total and, in a Boolean column, the check in step.
    void setCellText(int32_t displayRow, int32_t col, const QString& text);
    // One bit of a cell's flags; true when that changed it.
    bool setCellFlag(int32_t displayRow, int32_t col, int16_t mask, bool on);
    // The whole flag word: in a progress-bar column it holds the progress value.
    void setCellFlags(int32_t displayRow, int32_t col, int16_t flags);
    void setCellAlignment(int32_t displayRow, int32_t col, int16_t alignment);
    void setCellTag(int32_t displayRow, int32_t col, const QString& tag);
    void setCellPicture(int32_t displayRow, int32_t col, GridPicture picture);

    // Moves a cell to the format entry of its look after `change` (start: its entry's look, or
    // `defaults` when it has none). Raises GridError(6) before changing anything when the table is full.
    template <class Change> void changeLook(int32_t record, int32_t col, const CellLook& defaults, Change&& change) {
        GridCell& target = m_rowRecords.at(record).Cells.at(col);
        CellLook look = target.FormatIndex < 0 ? defaults : m_formats.look(target.FormatIndex);
        change(look);
        target.FormatIndex = m_formats.acquire(target.FormatIndex, look);
    }

private:
    GridRow& editRow(int32_t displayRow) { return m_rowRecords.at(m_rowOrder.at(displayRow)); }
    GridCell& editCell(int32_t displayRow, int32_t col) { return editRow(displayRow).Cells.at(col); }
    void rowsChanged() { ++m_rowsGeneration; }
    void reserveRowFor(size_t rows);
    void releaseRowStorage();

    std::vector<GridColumn> m_columns;
    std::vector<int32_t> m_colOrder;
    std::vector<GridTotalsSetting> m_totalsSettings;
    std::vector<GridRow> m_rowRecords;
    std::vector<int32_t> m_rowOrder;
    CellFormatTable m_formats;
    std::vector<ExactSum> m_totals;
    int32_t m_cacheIncrement = 10;
    uint64_t m_rowsGeneration = 0;
};
