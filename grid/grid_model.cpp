#include "grid/grid_model.h"

#include "grid/cell_number.h"

#include <algorithm>

void GridSharedState::resetForClear() {
    CurRow = -1;
    CurColPos = -1;
    MouseRowPos = -1;
    AnchorRow = -1;
    HeaderPressCol = -1;
    SortCol1 = -1;
    SortCol2 = -1;
    EditActive = false;
    AnyCellChanged = false;
    RedrawSetting = false;
}

namespace {
void setBit(int16_t& word, int16_t mask, bool on) {
    word = on ? static_cast<int16_t>(word | mask) : static_cast<int16_t>(word & ~mask);
}
} // namespace

bool GridModel::checkRowCol(int32_t& row, int32_t& col, const GridSharedState& state) const {
    const int32_t lastRow = LastRow();
    if (lastRow < 0) return false;
    if (row < 0) row = state.CurRow >= 0 ? state.CurRow : 0;
    if (row > lastRow) row = lastRow;
    if (col < 0) {
        const int32_t pos = state.CurColPos;
        col = (pos >= 0 && pos < Cols()) ? ColOrder[pos] : 0;
        return true;
    }
    return col < Cols();
}

int32_t GridModel::addColumn(const GridColumn& column, int32_t position, const CellLook& look) {
    const int32_t index = Cols();
    const auto rows = static_cast<int32_t>(RowRecords.size());
    const int16_t format = rows > 0 ? Formats.acquire(-1, look, rows) : -1;
    Columns.push_back(column);
    TotalsSettings.emplace_back();
    m_totals.emplace_back();
    int32_t shownAt = index;
    if (position > 0 && position < index) {
        ColOrder.insert(ColOrder.begin() + position, index);
        shownAt = position;
    } else {
        ColOrder.push_back(index);
    }
    for (GridRow& record : RowRecords) {
        GridCell& added = record.Cells.emplace_back();
        added.Alignment = static_cast<int16_t>(column.Alignment);
        added.FormatIndex = format;
    }
    return shownAt;
}

void GridModel::reserveRowFor(size_t rows) {
    if (rows <= RowRecords.capacity()) return;
    const size_t step = static_cast<size_t>(std::max(m_cacheIncrement, 1));
    const size_t wanted = std::max(rows - 1 + step, RowRecords.capacity() + RowRecords.capacity() / 2);
    RowRecords.reserve(wanted);
    RowOrder.reserve(wanted);
}

int32_t GridModel::addRow(QStringView item, int32_t displayRow, const NewRowSettings& settings, const CellLook& look) {
    const int32_t cols = Cols();
    // Every new cell lands on the same entry: the first lookup decides it for all. Done first, since a
    // full format table must leave the grid as it was.
    const int16_t format = cols > 0 ? Formats.acquire(-1, look, cols) : -1;
    reserveRowFor(RowRecords.size() + 1);
    const int32_t record = static_cast<int32_t>(RowRecords.size());

    GridRow& added = RowRecords.emplace_back();
    added.HeightPx = settings.HeightPx;
    added.RowData = settings.RowData;
    added.Flags = settings.Flags;
    added.Visible = settings.Visible;
    added.Cells.resize(cols);

    qsizetype pieceStart = 0;
    bool piecesLeft = !item.isEmpty();
    for (int32_t c = 0; c < cols; ++c) {
        GridCell& cell = added.Cells[c];
        const GridColumn& column = Columns[c];
        cell.Alignment = static_cast<int16_t>(column.Alignment);
        cell.Flags = column.Flags;
        cell.FormatIndex = format;
        if (!piecesLeft) continue;
        const qsizetype tab = item.indexOf(u'\t', pieceStart);
        const QStringView piece = item.mid(pieceStart, tab < 0 ? -1 : tab - pieceStart);
        piecesLeft = tab >= 0;
        pieceStart = tab + 1;
        cell.Text = piece.toString();
        const double value = grid::rVal(piece);
        if (column.DataType == ColTypeBoolean) setBit(cell.Flags, GridFlag::kCellChecked, value != 0);
        m_totals[c].add(value);
    }

    const int32_t last = record;
    if (displayRow < 0 || displayRow >= last) {
        RowOrder.push_back(record);
        return last;
    }
    RowOrder.insert(RowOrder.begin() + displayRow, record);
    rowsChanged();
    return displayRow;
}

void GridModel::removeRow(int32_t displayRow) {
    const int32_t record = RowOrder.at(displayRow);
    rowsChanged();
    GridRow& removed = RowRecords[record];
    for (int32_t c = 0; c < Cols(); ++c) {
        const GridCell& cell = removed.Cells[c];
        Formats.release(cell.FormatIndex);
        m_totals[c].subtract(grid::rVal(cell.Text));
    }
    RowRecords.erase(RowRecords.begin() + record);
    RowOrder.erase(RowOrder.begin() + displayRow);
    for (int32_t& entry : RowOrder)
        if (entry > record) --entry;
    releaseRowStorage();
}

void GridModel::releaseRowStorage() {
    // Give memory back only when most of it lies idle, so that removing and adding rows in turn does
    // not reallocate every time.
    const size_t used = RowRecords.size() + static_cast<size_t>(std::max(m_cacheIncrement, 1));
    if (RowRecords.capacity() > 4 * used) {
        RowRecords.shrink_to_fit();
        RowOrder.shrink_to_fit();
    }
}

void GridModel::clear() {
    rowsChanged();
    RowRecords = {};
    RowOrder = {};
    Formats.reset();
    for (ExactSum& total : m_totals)
        total.reset();
}

void GridModel::clearAll() {
    Columns.clear();
    ColOrder.clear();
    TotalsSettings.clear();
    m_totals.clear();
    clear();
}

void GridModel::setCellText(int32_t displayRow, int32_t col, const QString& text) {
    GridCell& target = cell(displayRow, col);
    const double value = grid::rVal(text);
    if (Columns.at(col).DataType == ColTypeBoolean) setBit(target.Flags, GridFlag::kCellChecked, value != 0);
    m_totals[col].subtract(grid::rVal(target.Text));
    m_totals[col].add(value);
    target.Text = text;
}

int32_t GridModel::rowTop(int32_t row, int32_t topRow, int32_t headerBandHeight) const {
    if (row < topRow) return -1;
    int64_t top = headerBandHeight;
    const int32_t last = std::min(row, LastRow() + 1);
    for (int32_t r = std::max(topRow, 0); r < last; ++r) {
        const GridRow& shown = this->row(r);
        if (shown.Visible) top += shown.HeightPx;
    }
    return grid::clampToLong(top);
}
