// Cell members and the shared cell-format table.
#include "CellGrid.h"

QString CellGrid::CellText(int32_t vRow, int32_t vCol) const {
    if (!CheckRowCol(vRow, vCol)) return {};
    return m_model.cell(vRow, vCol).Text;
}

void CellGrid::setCellText(int32_t vRow, int32_t vCol, const QString& vNewValue) {
    if (!CheckRowCol(vRow, vCol)) return;
    m_model.setCellText(vRow, vCol, vNewValue);
    if (AllowWordWrap()) RowAutoHeight(vRow);
    DrawGrid(PaintEnabled());
}
