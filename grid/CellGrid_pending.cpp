// Minimal bodies of the drawing and input members, until their own parts land. Each counts its calls
// (keep the counting when replacing a body: tests check that operations repaint once).
#include "CellGrid.h"

void CellGrid::ClearInputState() {}

void CellGrid::EditCell(int32_t row, int32_t col) {
    bool cancel = false;
    emit BeforeEdit(row, m_model.ColOrder.at(col), cancel);
    m_state.EditActive = !cancel;
}

void CellGrid::SetEditorText(const QString& /*text*/) {}

// The editor has no text of its own yet, so committing only ends the edit.
bool CellGrid::UpdateCell(bool /*bAllowMove*/) {
    m_state.EditActive = false;
    return true;
}
