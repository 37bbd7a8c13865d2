// Cell members and the shared cell-format table.
#include "CellGrid.h"

#include "cell_number.h"

namespace {
// A value handed to CellValue as the text the grid reads it from.
QString valueAsText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::Bool: return grid::booleanText(value.toBool());
    case QMetaType::QString: return value.toString();
    default:
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        return isNumber ? grid::numberText(number) : value.toString();
    }
}
} // namespace

const GridCell& CellGrid::CellAt(int32_t vRow, int32_t vCol) const {
    if (vRow < 0 || vRow > m_model.LastRow() || vCol < 0 || vCol >= Cols()) throw GridError::subscriptOutOfRange();
    return m_model.cell(vRow, vCol);
}

GridCell& CellGrid::CellAt(int32_t vRow, int32_t vCol) {
    return const_cast<GridCell&>(std::as_const(*this).CellAt(vRow, vCol));
}

QString CellGrid::CellText(int32_t vRow, int32_t vCol) const {
    if (!CheckRowCol(vRow, vCol)) return {};
    return m_model.cell(vRow, vCol).Text;
}

void CellGrid::setCellText(int32_t vRow, int32_t vCol, const QString& vNewValue) {
    if (!CheckRowCol(vRow, vCol)) return;
    StoreCellText(vRow, vCol, vNewValue);
    DrawGrid(PaintEnabled());
}

QVariant CellGrid::CellValue(int32_t vRow, int32_t vCol) const {
    if (!CheckRowCol(vRow, vCol)) return {};
    const QString& text = m_model.cell(vRow, vCol).Text;
    if (m_model.Columns[vCol].DataType != ColTypeBoolean) return grid::rVal(text);
    if (text.isEmpty()) return false;
    const std::optional<bool> value = grid::readBoolean(text);
    return value ? QVariant(*value) : QVariant();
}

void CellGrid::setCellValue(int32_t vRow, int32_t vCol, const QVariant& vNewValue) {
    if (!CheckRowCol(vRow, vCol)) return;
    StoreCellText(vRow, vCol, grid::numberText(grid::rVal(valueAsText(vNewValue))));
    DrawGrid(PaintEnabled());
}

bool CellGrid::CellChecked(int32_t vRow, int32_t vCol) const {
    if (!CheckRowCol(vRow, vCol)) return false;
    return BitIsSet(m_model.cell(vRow, vCol).Flags, GridFlag::kCellChecked);
}

void CellGrid::setCellChecked(int32_t vRow, int32_t vCol, bool vNewValue) {
    if (!CheckRowCol(vRow, vCol)) return;
    SetFlag(m_model.cell(vRow, vCol).Flags, GridFlag::kCellChecked, vNewValue);
    if (m_model.Columns[vCol].DataType == ColTypeBoolean) {
        StoreCellText(vRow, vCol, grid::booleanText(vNewValue));
    } else {
        setCellChanged(vRow, vCol, true);
    }
    DrawGrid(PaintEnabled());
}

QString CellGrid::CellTag(int32_t vRow, int32_t vCol) const {
    if (!CheckRowCol(vRow, vCol)) return {};
    return m_model.cell(vRow, vCol).Tag();
}

void CellGrid::setCellTag(int32_t vRow, int32_t vCol, const QString& vNewValue) {
    if (!CheckRowCol(vRow, vCol)) return;
    m_model.cell(vRow, vCol).setTag(vNewValue);
}

bool CellGrid::CellChanged(int32_t vRow, int32_t vCol) const {
    return BitIsSet(CellAt(vRow, vCol).Flags, GridFlag::kCellChanged);
}

void CellGrid::setCellChanged(int32_t Row, int32_t Col, bool on) {
    SetFlag(CellAt(Row, Col).Flags, GridFlag::kCellChanged, on);
    SetFlag(m_model.row(Row).Flags, GridFlag::kRowChanged, true);
    m_state.AnyCellChanged = true;
}

void CellGrid::StoreCellText(int32_t row, int32_t col, const QString& text) {
    m_model.setCellText(row, col, text);
    if (AllowWordWrap()) RowAutoHeight(row);
    setCellChanged(row, col, true);
}

void CellGrid::ApplyCellFormat(int32_t record, int32_t col, int32_t kind, const QVariant& value) {
    if (m_model.LastRow() < 0) return;
    m_model.changeLook(record, col, DefaultCellLook(), [&](CellLook& look) {
        switch (kind) {
        case kFormatBackColor: look.BackColor = value.toInt(); break;
        case kFormatForeColor: look.ForeColor = value.toInt(); break;
        case kFormatImage: look.ImageIndex = WordToInteger(value.toInt()); break;
        case kFormatFontName: look.FontName = value.toString(); break;
        case kFormatHandPointer: look.HandPointer = value.toBool(); break;
        default: break;
        }
    });
}
