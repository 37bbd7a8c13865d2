// Rows, current cell and selection.
#include "CellGrid.h"

#include <algorithm>

bool CellGrid::RowLocked(int32_t vRow) const {
    int32_t col = -1;
    if (!CheckRowCol(vRow, col)) return true;
    if (m_state.LockedRowHit) return true;
    return BitIsSet(m_model.row(vRow).Flags, GridFlag::kRowLocked);
}

bool CellGrid::SelectRange(bool on, int32_t& from, int32_t& to) {
    if (from == -1) from = 0;
    if (to == -1) to = m_model.LastRow();
    bool changed = false;
    const int32_t first = std::max(0, std::min(from, to));
    const int32_t last = std::min(m_model.LastRow(), std::max(from, to));
    for (int32_t r = first; r <= last; ++r) {
        int16_t& flags = m_model.row(r).Flags;
        if (BitIsSet(flags, GridFlag::kRowSelected) == on) continue;
        SetFlag(flags, GridFlag::kRowSelected, on);
        changed = true;
    }
    return changed;
}

int32_t CellGrid::ColumnDisplayIndex(int32_t col) const {
    const auto& order = m_model.ColOrder;
    const auto it = std::find(order.begin(), order.end(), col);
    return it == order.end() ? 0 : static_cast<int32_t>(it - order.begin());
}

void CellGrid::RowColSet(int32_t lNewRow, int32_t lNewCol) {
    // The column is a display position: the grid's own callers pass one, and the Col property converts
    // its column index first, so the visibility check and the new current column always agree.
    int32_t col = -1;
    if (lNewCol != -1) {
        if (lNewCol < 0 || lNewCol >= Cols()) return;
        if (!m_model.Columns[m_model.ColOrder[lNewCol]].Visible) return;
        m_state.CurColPos = lNewCol;
        SBSetValue(0, lNewCol);
        col = lNewCol;
    }

    int32_t anyCol = -1;
    if (!CheckRowCol(lNewRow, anyCol) || !m_model.row(lNewRow).Visible) return;

    bool changed = false;
    if (lNewRow != m_state.CurRow) {
        int32_t from = -1, to = -1;
        changed = SelectRange(false, from, to);
    }
    EnsureCellVisible(lNewRow, col, false, true);
    int16_t& flags = m_model.row(lNewRow).Flags;
    if (!BitIsSet(flags, GridFlag::kRowSelected)) {
        SetFlag(flags, GridFlag::kRowSelected, true);
        emit SelectionChanged();
        changed = true;
    }
    if (EnsureCellVisible(lNewRow, col, true, true) || changed) {
        m_state.CurRow = lNewRow;
        if (lNewRow < m_state.FirstVisibleRow || lNewRow > m_state.LastVisibleRow) SBSetValue(1, lNewRow);
        DrawGrid(PaintEnabled());
    }
}

bool CellGrid::EnsureCellVisible(int32_t row, int32_t col, bool scroll, bool makeCurrent) {
    ++m_drawCalls.EnsureCellVisible;
    if (RowLocked(row)) return false;
    if (col == m_state.CurColPos && row == m_state.CurRow) return false;
    if (col != -1) {
        const bool shown = col >= 0 && col < Cols();
        const GridColumn* column = shown ? &m_model.Columns[m_model.ColOrder[col]] : nullptr;
        if (!column || !column->Visible || column->Locked) {
            col = m_state.CurColPos;
            m_state.LockedColHit = true;
        }
    }
    if (row != -1) {
        const bool exists = row >= 0 && row <= m_model.LastRow();
        if (!exists || m_model.row(row).Flags == GridFlag::kRowLocked || !m_model.row(row).Visible) {
            row = m_state.CurRow;
            m_state.LockedRowHit = true;
        }
    }
    if (makeCurrent) {
        m_state.CurColPos = col;
        m_state.CurRow = row;
        emit RowColChanged();
    }
    if (scroll) ScrollCellIntoView(row, col);
    return true;
}
