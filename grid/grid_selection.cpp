/*
 * Moves the current row when the model loses one and rewrites the selected flags, which the
 * model's rows hold. A left press enters at applyLeftPress, where grid_mouse picks the outcome;
 * ranges then go through selectOnly, which is built on selectRange.
 */
#include "grid/grid_selection.h"

#include "grid/grid_model.h"
#include "grid/mouse_input.h"

#include <algorithm>

bool GridSelection::followRemoval(int32_t removedRow) {
    if (m_row < 0) return false;
    if (removedRow < m_row) {
        --m_row; // the same row stays current; it only moved up
        return false;
    }
    if (removedRow != m_row) return false;
    // If rows 0..4 lose current row 4, LastRow is 3 and row 3 becomes current; losing row 2 keeps
    // the number 2, now the next row.
    m_row = std::min(m_row, m_model.LastRow());
    return true;
}

bool GridSelection::selectRange(bool on, int32_t& from, int32_t& to) {
    if (from == -1) from = 0;
    if (to == -1) to = m_model.LastRow();
    bool changed = false;
    const int32_t first = std::max(0, std::min(from, to));
    const int32_t last = std::min(m_model.LastRow(), std::max(from, to));
    // setRowFlag stands left of || so that it still runs for each row once changed is true.
    for (int32_t r = first; r <= last; ++r)
        changed = m_model.setRowFlag(r, GridFlag::kRowSelected, on) || changed;
    return changed;
}

bool GridSelection::selectOnly(int32_t from, int32_t to) {
    const int32_t first = std::min(from, to);
    const int32_t last = std::max(from, to);
    bool changed = false;
    // selectRange reads -1 as "to the end": the empty ranges before and after are left out.
    if (first > 0) {
        int32_t top = 0, above = first - 1;
        changed = selectRange(false, top, above);
    }
    // Without this test, a range ending on the last row would pass LastRow + 1 and LastRow;
    // selectRange orders its ends, so it would clear the last row and report a change.
    if (last < m_model.LastRow()) {
        int32_t below = last + 1, bottom = m_model.LastRow();
        changed = selectRange(false, below, bottom) || changed;
    }
    int32_t start = first, stop = last;
    return selectRange(true, start, stop) || changed;
}

void GridSelection::clearSelected() {
    for (int32_t r = 0; r <= m_model.LastRow(); ++r)
        m_model.setRowFlag(r, GridFlag::kRowSelected, false);
}

bool GridSelection::isSelected(int32_t row) const {
    return (m_model.row(row).Flags & GridFlag::kRowSelected) != 0;
}

bool GridSelection::applyLeftPress(int32_t multiSelect, int16_t shift, bool pressedWasSelected) {
    const int32_t row = m_anchorRow;
    switch (grid_mouse::LeftPressSelection(multiSelect, shift, pressedWasSelected)) {
    case grid_mouse::PressSelection::InvertPressed:
        m_model.setRowFlag(row, GridFlag::kRowSelected, !pressedWasSelected);
        return true;
    case grid_mouse::PressSelection::RangeFromCurrent:
        // Needs the current row from before the press; had it already moved to the anchor, the
        // range would shrink to one row.
        return selectOnly(std::max(m_row, 0), row);
    case grid_mouse::PressSelection::OnlyPressed:
        selectOnly(row, row);
        return true;
    case grid_mouse::PressSelection::OnlyPressedInverse:
        clearSelected();
        // clearSelected has just wiped this row's flag, so its earlier state can only come from
        // pressedWasSelected.
        m_model.setRowFlag(row, GridFlag::kRowSelected, !pressedWasSelected);
        return true;
    case grid_mouse::PressSelection::Keep:
        return false;
    }
    return false;
}
