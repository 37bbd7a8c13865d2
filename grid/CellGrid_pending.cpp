// Minimal bodies of the drawing and input members, until their own parts land. Each counts its calls
// (keep the counting when replacing a body: tests check that operations repaint once).
#include "CellGrid.h"

void CellGrid::DrawGrid(bool paint, bool /*noFocusRect*/) {
    ++m_drawCalls.DrawGrid;
    if (!paint) {
        m_state.RepaintPending = true;
        return;
    }
    ++m_drawCalls.Paints;
    m_state.RepaintPending = false;
}

void CellGrid::ComputeMetrics() { ++m_drawCalls.ComputeMetrics; }

void CellGrid::SetScrollBars() { ++m_drawCalls.SetScrollBars; }

void CellGrid::RowAutoHeight(int32_t /*row*/) { ++m_drawCalls.RowAutoHeight; }

bool CellGrid::EnsureCellVisible(int32_t row, int32_t col, bool /*scroll*/, bool makeCurrent) {
    ++m_drawCalls.EnsureCellVisible;
    if (row == m_state.CurRow && col == m_state.CurColPos) return false;
    if (makeCurrent) {
        m_state.CurRow = row;
        m_state.CurColPos = col;
        emit RowColChanged();
    }
    return true;
}

int32_t CellGrid::VisibleWidth() { return width() * 15; }

bool CellGrid::ColHasRowIndent(int32_t /*col*/) const { return false; }

int32_t CellGrid::TranslateColor(int32_t oleColor) { return oleColor < 0 ? -1 : oleColor; }

void CellGrid::ClearInputState() {}
