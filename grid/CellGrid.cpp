#include "grid/CellGrid.h"

#include "grid/cell_number.h"
#include "grid/system_colors.h"

CellGrid::CellGrid(QWidget* parent) : QWidget(parent) {
    UserControl_Initialize();
}

CellGrid::~CellGrid() {
    // Qt takes the children down only after this body, when the object is a plain QWidget again: the focus that
    // leaves the editor then, or a key that reaches it, must find nothing that calls into the grid.
    if (txtEdit) txtEdit->setHooks({});
    endControl(false);
}

double CellGrid::rVal(const QString& vString) const {
    return grid::rVal(vString);
}

bool CellGrid::CheckRowCol(int32_t& Row, int32_t& Col) const {
    return m_model.checkRowCol(Row, Col, m_selection.row(), m_selection.colPos());
}

void CellGrid::SetFlag(int16_t& word, int32_t mask, bool on) {
    word = on ? static_cast<int16_t>(word | mask) : static_cast<int16_t>(word & ~mask);
}

int32_t CellGrid::TranslateColor(int32_t oleColor) {
    return grid::TranslateOleColor(oleColor);
}

bool CellGrid::IsGridEditable() const {
    return AllowEdit() && m_model.LastRow() >= 0;
}

CellLook CellGrid::DefaultCellLook() const {
    return DefaultCellLookOf(m_settings);
}

void CellGrid::setRedraw(bool on) {
    m_state.RedrawSetting = on;
    emit PropertyChanged(QStringLiteral("Redraw"));
    if (on) {
        if (m_state.ScrollBarsPending) {
            SetScrollBars();
            // Done now; keeping it would lay the bars out again at every later switch-on.
            m_state.ScrollBarsPending = false;
        }
        if (m_state.RepaintPending) {
            ComputeMetrics();
            DrawGrid(PaintEnabled());
        }
    } else {
        m_state.RepaintPending = false;
        m_state.ScrollBarsPending = false;
    }
    if (SBGetValue(0) < FirstScrollableCol()) SBSetValue(0, FirstScrollableCol());
}

void CellGrid::Refresh() {
    ++m_drawCalls.Refresh;
    ComputeMetrics();
    SetScrollBars();
    DrawGrid(PaintEnabled());
}

void CellGrid::RequestRefresh() {
    ++m_drawCalls.RequestRefresh;
    if (PaintEnabled()) {
        Refresh();
    } else {
        m_state.RepaintPending = true;
        m_state.ScrollBarsPending = true;
    }
}

double CellGrid::ScaleUnitsToPixelsX(double value) const {
    switch (ScaleUnits()) {
    case 2:
        return value * 96.0 / 72.0; // points
    case 3:
        return value; // pixels
    case 4:
        return value * 120.0 / 15.0; // characters of 120 twips
    case 5:
        return value * 96.0; // inches
    case 6:
        return value * 96.0 / 25.4; // millimetres
    case 7:
        return value * 96.0 / 2.54; // centimetres
    default:
        return value / 15.0; // twips
    }
}
