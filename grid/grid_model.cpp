/*
 * Carries out the edits and lookups on a grid's rows, columns and cells so that the orders, totals
 * and format counts agree again when a call returns. A display row goes through m_rowOrder to its
 * record and from there to the cell, while columns are addressed by index and take their place on
 * screen from m_colOrder. Adding a row or column claims its format entry before touching the
 * vectors, as that step can fail; removing a row gives back formats and totals while its cells
 * still exist. Edits that change what precedes a display row also call rowsChanged(), which
 * outdates figures kept under the old generation.
 */
#include "grid/grid_model.h"

#include "grid/cell_number.h"

#include <algorithm>

namespace {
// Answers whether the word changed.
bool setBit(int16_t& word, int16_t mask, bool on) {
    // The word is compared as a whole, so the answer is false when the bit already stood as asked:
    // 5 with mask 2 on gives 7 and true, a second call gives 7 and false.
    const int16_t before = word;
    word = on ? static_cast<int16_t>(word | mask) : static_cast<int16_t>(word & ~mask);
    return word != before;
}

bool isPosition(const std::vector<int32_t>& order, int32_t position) {
    return position >= 0 && position < static_cast<int32_t>(order.size());
}

// Each of 0 .. count - 1 exactly once.
bool isPermutation(const std::vector<int32_t>& order, size_t count) {
    if (order.size() != count) return false;
    std::vector<bool> seen(count, false);
    for (const int32_t entry : order) {
        if (entry < 0 || static_cast<size_t>(entry) >= count || seen[entry]) return false;
        seen[entry] = true;
    }
    return true;
}
} // namespace

// Rewrites row and col in place, and row may already have been changed when the answer is false
// because of the column.
bool GridModel::checkRowCol(int32_t& row, int32_t& col, int32_t currentRow, int32_t currentColPos) const {
    const int32_t lastRow = LastRow();
    if (lastRow < 0) return false;
    if (row < 0) row = currentRow >= 0 ? currentRow : 0;
    // Comes after the fallback to the current row so that a stale current row is clamped too: row
    // -1 with current row 7 and last row 4 ends as 4.
    if (row > lastRow) row = lastRow;
    if (col < 0) {
        const int32_t pos = currentColPos;
        col = (pos >= 0 && pos < Cols()) ? m_colOrder[pos] : 0;
        return true;
    }
    return col < Cols();
}

int32_t GridModel::ColumnDisplayIndex(int32_t col) const {
    const auto it = std::find(m_colOrder.begin(), m_colOrder.end(), col);
    return it == m_colOrder.end() ? 0 : static_cast<int32_t>(it - m_colOrder.begin());
}

int32_t GridModel::CountRowsWithFlag(int16_t mask) const {
    return static_cast<int32_t>(std::count_if(m_rowRecords.begin(), m_rowRecords.end(),
                                              [mask](const GridRow& row) { return BitIsSet(row.Flags, mask); }));
}

int32_t GridModel::addColumn(const GridColumn& column, int32_t position, const CellLook& look) {
    const int32_t index = Cols();
    const auto rows = static_cast<int32_t>(m_rowRecords.size());
    // One call claims the entry for the cells of all existing rows, ahead of any push_back: a full
    // table raises here, while the column vectors still have equal lengths.
    const int16_t format = rows > 0 ? m_formats.acquire(-1, look, rows) : -1;
    m_columns.push_back(column);
    m_totalsSettings.emplace_back();
    m_totals.emplace_back();
    int32_t shownAt = index;
    // With three columns present the new index is 3: positions 1 and 2 insert, while 0, 3 and -1
    // append. Existing entries of m_colOrder keep their values, since the new index is the
    // highest.
    if (position > 0 && position < index) {
        m_colOrder.insert(m_colOrder.begin() + position, index);
        shownAt = position;
    } else {
        m_colOrder.push_back(index);
    }
    for (GridRow& record : m_rowRecords) {
        GridCell& added = record.Cells.emplace_back();
        added.Alignment = static_cast<int16_t>(column.Alignment);
        added.FormatIndex = format;
    }
    return shownAt;
}

// Grows by the larger of the increment and half the capacity. With increment 10, the first row
// reserves 10; the 101st row at capacity 100 reserves max(110, 150) = 150. The order gets the same
// room, as it holds one entry per record.
void GridModel::reserveRowFor(size_t rows) {
    if (rows <= m_rowRecords.capacity()) return;
    const size_t step = static_cast<size_t>(std::max(m_cacheIncrement, 1));
    const size_t wanted = std::max(rows - 1 + step, m_rowRecords.capacity() + m_rowRecords.capacity() / 2);
    m_rowRecords.reserve(wanted);
    m_rowOrder.reserve(wanted);
}

int32_t GridModel::addRow(QStringView item, int32_t displayRow, const NewRowSettings& settings, const CellLook& look) {
    const int32_t cols = Cols();
    // Every new cell lands on the same entry: the first lookup decides it for all. Done first, since a
    // full format table must leave the grid as it was.
    const int16_t format = cols > 0 ? m_formats.acquire(-1, look, cols) : -1;
    reserveRowFor(m_rowRecords.size() + 1);
    const int32_t record = static_cast<int32_t>(m_rowRecords.size());

    GridRow& added = m_rowRecords.emplace_back();
    added.HeightPx = settings.HeightPx;
    added.RowData = settings.RowData;
    added.Flags = settings.Flags;
    added.Visible = settings.Visible;
    added.Cells.resize(cols);

    qsizetype pieceStart = 0;
    bool piecesLeft = !item.isEmpty();
    for (int32_t c = 0; c < cols; ++c) {
        GridCell& cell = added.Cells[c];
        const GridColumn& column = m_columns[c];
        cell.Alignment = static_cast<int16_t>(column.Alignment);
        cell.Flags = column.Flags;
        cell.FormatIndex = format;
        // Columns beyond the last text keep an empty cell, which still has its alignment, flags
        // and format. "a\tb" in three columns fills the first two: the second search finds no tab,
        // takes the rest and ends the pieces. Texts beyond the last column are dropped.
        if (!piecesLeft) continue;
        const qsizetype tab = item.indexOf(u'\t', pieceStart);
        const QStringView piece = item.mid(pieceStart, tab < 0 ? -1 : tab - pieceStart);
        piecesLeft = tab >= 0;
        pieceStart = tab + 1;
        cell.Text = piece.toString();
        const double value = grid::rVal(piece);
        // Runs after the column's flags were copied into the cell, so in a Boolean column the text
        // decides the check and overrides the column's own bit.
        if (column.DataType == ColTypeBoolean) setBit(cell.Flags, GridFlag::kCellChecked, value != 0);
        m_totals[c].add(value);
    }

    const int32_t last = record;
    // The old row count equals the new record index, so it serves as the end position here. This
    // path skips rowsChanged() because no existing row gets a new predecessor.
    if (displayRow < 0 || displayRow >= last) {
        m_rowOrder.push_back(record);
        return last;
    }
    m_rowOrder.insert(m_rowOrder.begin() + displayRow, record);
    rowsChanged();
    return displayRow;
}

void GridModel::removeRow(int32_t displayRow) {
    const int32_t record = m_rowOrder.at(displayRow);
    rowsChanged();
    GridRow& removed = m_rowRecords[record];
    // Must run before the erase below, which destroys the texts and format indices needed to undo
    // this row's share.
    for (int32_t c = 0; c < Cols(); ++c) {
        const GridCell& cell = removed.Cells[c];
        m_formats.release(cell.FormatIndex);
        m_totals[c].subtract(grid::rVal(cell.Text));
    }
    m_rowRecords.erase(m_rowRecords.begin() + record);
    m_rowOrder.erase(m_rowOrder.begin() + displayRow);
    // Erasing a record shifts the later ones down by one, so entries pointing at them must follow.
    // Order {2, 0, 1} without display row 1 (record 0) becomes {2, 1} and then {1, 0}. Record
    // indices taken before the call may therefore name another row afterwards.
    for (int32_t& entry : m_rowOrder)
        if (entry > record) --entry;
    releaseRowStorage();
}

void GridModel::releaseRowStorage() {
    // Give memory back only when most of it lies idle, so that removing and adding rows in turn does
    // not reallocate every time.
    const size_t used = m_rowRecords.size() + static_cast<size_t>(std::max(m_cacheIncrement, 1));
    // With 5 rows left and an increment of 10, used is 15, so storage is given back only above a
    // capacity of 60.
    if (m_rowRecords.capacity() > 4 * used) {
        m_rowRecords.shrink_to_fit();
        m_rowOrder.shrink_to_fit();
    }
}

void GridModel::clear() {
    rowsChanged();
    m_rowRecords = {};
    m_rowOrder = {};
    // Resets the table as a whole instead of releasing cell by cell, which is valid because no
    // cell is left to point into it.
    m_formats.reset();
    for (ExactSum& total : m_totals)
        total.reset();
}

void GridModel::clearAll() {
    m_columns.clear();
    m_colOrder.clear();
    m_totalsSettings.clear();
    m_totals.clear();
    clear();
}

void GridModel::setCellText(int32_t displayRow, int32_t col, const QString& text) {
    // Checks both indices and throws before anything changes; the unchecked m_totals[col] below
    // relies on that.
    GridCell& target = editCell(displayRow, col);
    const double value = grid::rVal(text);
    if (m_columns.at(col).DataType == ColTypeBoolean) setBit(target.Flags, GridFlag::kCellChecked, value != 0);
    // The old text has to leave the total before it is overwritten. A total of 10 with the cell
    // going from "4" to "7" becomes 6, then 13.
    m_totals[col].subtract(grid::rVal(target.Text));
    m_totals[col].add(value);
    target.Text = text;
}

void GridModel::swapColumns(int32_t from, int32_t to) {
    if (isPosition(m_colOrder, from) && isPosition(m_colOrder, to)) std::swap(m_colOrder[from], m_colOrder[to]);
}

// Rotates just the span between the two positions. In {0, 1, 2, 3}, moving 0 to 2 gives {1, 2, 0,
// 3} and moving 3 to 1 gives {0, 3, 1, 2}; equal positions change nothing.
void GridModel::moveColumn(int32_t from, int32_t to) {
    if (!isPosition(m_colOrder, from) || !isPosition(m_colOrder, to)) return;
    const auto first = m_colOrder.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else if (to < from)
        std::rotate(first + to, first + from, first + from + 1);
}

bool GridModel::setColOrder(const std::vector<int32_t>& order) {
    if (!isPermutation(order, m_columns.size())) return false;
    m_colOrder = order;
    return true;
}

bool GridModel::applyRowOrder(const std::vector<int32_t>& order) {
    // Also guards the copy below, which writes over m_rowOrder without resizing it and so needs
    // exactly as many entries as there are records.
    if (!isPermutation(order, m_rowRecords.size())) return false;
    // Copied into place, so the order keeps the room reserved for the rows to come.
    std::copy(order.begin(), order.end(), m_rowOrder.begin());
    rowsChanged();
    return true;
}

bool GridModel::setRecordVisible(int32_t record, bool visible) {
    GridRow& target = m_rowRecords.at(record);
    // Returning early leaves the generation alone, so figures counted over the rows stay usable
    // when nothing changed.
    if (target.Visible == visible) return false;
    target.Visible = visible;
    rowsChanged();
    return true;
}

void GridModel::setRowGroupHeader(int32_t displayRow, bool on) {
    GridRow& target = editRow(displayRow);
    if (target.GroupHeader == on) return;
    target.GroupHeader = on;
    rowsChanged();
}

bool GridModel::setRowFlag(int32_t displayRow, int16_t mask, bool on) {
    return setBit(editRow(displayRow).Flags, mask, on);
}

// Does not move the rows generation, so pixel offsets that depend on row heights must not be kept
// on the strength of that number.
void GridModel::setRowHeight(int32_t displayRow, int32_t heightPx) {
    editRow(displayRow).HeightPx = heightPx;
}

void GridModel::setRowImage(int32_t displayRow, int32_t image) {
    editRow(displayRow).Image = image;
}

void GridModel::setRowData(int32_t displayRow, int32_t value) {
    editRow(displayRow).RowData = value;
}

void GridModel::setRowTag(int32_t displayRow, const QString& tag) {
    editRow(displayRow).Tag = tag;
}

// Touches the flag word alone: setting the checked bit here changes neither the cell's text nor
// the column total.
bool GridModel::setCellFlag(int32_t displayRow, int32_t col, int16_t mask, bool on) {
    return setBit(editCell(displayRow, col).Flags, mask, on);
}

void GridModel::setCellFlags(int32_t displayRow, int32_t col, int16_t flags) {
    editCell(displayRow, col).Flags = flags;
}

void GridModel::setCellAlignment(int32_t displayRow, int32_t col, int16_t alignment) {
    editCell(displayRow, col).Alignment = alignment;
}

void GridModel::setCellTag(int32_t displayRow, int32_t col, const QString& tag) {
    editCell(displayRow, col).setTag(tag);
}

void GridModel::setCellPicture(int32_t displayRow, int32_t col, GridPicture picture) {
    editCell(displayRow, col).setPicture(std::move(picture));
}

// Walks the rows from the top row on each call, so the cost grows with the distance. With a header
// of 20, top row 2, rows of 15 and row 3 hidden, row 4 starts at 20 + 15 = 35.
int32_t GridModel::rowTop(int32_t row, int32_t topRow, int32_t headerBandHeight) const {
    if (row < topRow) return -1;
    // Summed in 64 bits, as many tall rows could overflow 32 bits before the result is narrowed at
    // the end.
    int64_t top = headerBandHeight;
    // A row past the end stops the sum after the last row, giving the bottom edge of the rows; in
    // an empty grid that is the header height.
    const int32_t last = std::min(row, LastRow() + 1);
    for (int32_t r = std::max(topRow, 0); r < last; ++r) {
        const GridRow& shown = this->row(r);
        if (shown.Visible) top += shown.HeightPx;
    }
    return grid::clampToLong(top);
}
