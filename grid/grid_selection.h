#pragma once

#include <cstdint>

class GridModel;

// The grid's current cell and the rules that move it and the selected rows, with no widget, as a selection
// model sits beside a table view. It is the only code that assigns the current row, the current column and
// the anchor of a drag selection; the selected flags themselves stay on the model's rows, where sorting and
// filtering carry them along.
//
// Rows are display rows and the column a display position; -1 is none.
class GridSelection {
public:
    explicit GridSelection(GridModel& model) : m_model(model) {}

    int32_t row() const { return m_row; }
    int32_t colPos() const { return m_colPos; }
    // The row a left or other button went down on: the fixed end of a drag selection; -1 none.
    int32_t anchorRow() const { return m_anchorRow; }

    void setCurrent(int32_t row, int32_t colPos) {
        m_row = row;
        m_colPos = colPos;
    }
    void setRow(int32_t row) { m_row = row; }
    void setColPos(int32_t colPos) { m_colPos = colPos; }
    void setAnchorRow(int32_t row) { m_anchorRow = row; }
    // Clear's reset: no current cell and no anchor.
    void reset() { m_row = m_colPos = m_anchorRow = -1; }

    // Keeps the current row on the row the user had when display row `removedRow` went (the model already
    // without it). True when the current row itself went, and the row that took its place, or the new last
    // row, became current.
    bool followRemoval(int32_t removedRow);

    // Sets or clears the selected flag of display rows from..to (either direction; -1 is 0 and the last
    // row, written back). True when any row changed.
    bool selectRange(bool on, int32_t& from, int32_t& to);
    // Exactly display rows from..to selected (either direction); true when any flag changed.
    bool selectOnly(int32_t from, int32_t to);
    // No row selected.
    void clearSelected();
    bool isSelected(int32_t row) const;
    // The selected flags after a left press on the anchor row, by the MultiSelect mode (0 one row,
    // 1 extended, 2 toggle) and the shift bits of the press; true when the selection changed.
    bool applyLeftPress(int32_t multiSelect, int16_t shift, bool pressedWasSelected);

private:
    GridModel& m_model;
    int32_t m_row = -1;
    int32_t m_colPos = -1;
    int32_t m_anchorRow = -1;
};
