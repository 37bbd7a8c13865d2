// Minimal bodies of the drawing and input members, until their own parts land. Each counts its calls
// (keep the counting when replacing a body: tests check that operations repaint once).
#include "CellGrid.h"

void CellGrid::DrawGrid(bool paint, bool /*noFocusRect*/) {
    if (m_PaintBusy) return;
    ++m_drawCalls.DrawGrid;
    if (!paint) {
        m_state.RepaintPending = true;
        return;
    }
    ++m_drawCalls.Paints;
    m_state.RepaintPending = false;
}

void CellGrid::SetScrollBars() { ++m_drawCalls.SetScrollBars; }

void CellGrid::ScrollCellIntoView(int32_t /*row*/, int32_t /*col*/) { emit Scroll(); }

void CellGrid::SBSetValue(int32_t /*bar*/, int32_t /*value*/) {}

void CellGrid::ClearInputState() {}

void CellGrid::EditCell(int32_t row, int32_t col) {
    bool cancel = false;
    emit BeforeEdit(row, m_model.ColOrder.at(col), cancel);
    m_state.EditActive = !cancel;
}

void CellGrid::SetEditorText(const QString& /*text*/) {}

void CellGrid::ClearSurface() {}

void CellGrid::WithSurface(const std::function<void(QPainter&)>& /*draw*/) {}

void CellGrid::ApplyThemeColor() { ++m_drawCalls.ApplyThemeColor; }

int32_t CellGrid::SBGetValue(int32_t /*bar*/) const { return 0; }

bool CellGrid::SBGetVisible(int32_t /*bar*/) const { return false; }

int32_t CellGrid::ScaleWidth() const { return width(); }

int32_t CellGrid::ScaleHeight() const { return height(); }

void CellGrid::SBSetVisible(int32_t /*bar*/, bool /*show*/) {}

void CellGrid::SBAttach() {}

void CellGrid::FlatScrollBarsOn() {}

void CellGrid::FlatScrollBarsOff() {}

void CellGrid::SBSetStyle(int32_t /*style*/) {}

void CellGrid::SBSetMin(int32_t /*bar*/, int32_t /*value*/) {}

int32_t CellGrid::SBLargeChange(int32_t /*eBar*/) const { return 5; }

void CellGrid::setSBLargeChange(int32_t /*eBar*/, int32_t /*iLargeChange*/) {}

// The editor has no text of its own yet, so committing only ends the edit.
bool CellGrid::UpdateCell(bool /*bAllowMove*/) {
    m_state.EditActive = false;
    return true;
}
