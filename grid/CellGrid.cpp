#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"
#include "platform/system_colors.h"

CellGrid::CellGrid(QWidget* parent) : QWidget(parent), d(std::make_unique<CellGridPrivate>(*this)) {
    d->UserControl_Initialize();
}

CellGrid::~CellGrid() {
    // Qt takes the children down only after this body, when the object is a plain QWidget again: the focus that
    // leaves the editor then, or a key that reaches it, must find nothing that calls into the grid.
    if (txtEdit) txtEdit->setHooks({});
    d->endControl(false);
}

double CellGrid::rVal(const QString& vString) const {
    return grid::rVal(vString);
}

bool CellGridPrivate::CheckRowCol(int32_t& Row, int32_t& Col) const {
    return m_model.checkRowCol(Row, Col, m_selection.row(), m_selection.colPos());
}

bool CellGridPrivate::IsGridEditable() const {
    return q->AllowEdit() && m_model.LastRow() >= 0;
}

CellLook CellGridPrivate::DefaultCellLook() const {
    return DefaultCellLookOf(m_settings);
}

void CellGrid::setRedraw(bool on) {
    d->m_view.RedrawSetting = on;
    emit PropertyChanged(QStringLiteral("Redraw"));
    if (on) {
        if (d->m_view.ScrollBarsPending) {
            d->SetScrollBars();
            // Done now; keeping it would lay the bars out again at every later switch-on.
            d->m_view.ScrollBarsPending = false;
        }
        if (d->m_view.RepaintPending) {
            d->ComputeMetrics();
            d->DrawGrid(d->PaintEnabled());
        }
    } else {
        d->m_view.RepaintPending = false;
        d->m_view.ScrollBarsPending = false;
    }
    if (d->SBGetValue(0) < d->FirstScrollableCol()) d->SBSetValue(0, d->FirstScrollableCol());
}

void CellGrid::Refresh() {
    ++d->m_drawCalls.Refresh;
    d->ComputeMetrics();
    d->SetScrollBars();
    d->DrawGrid(d->PaintEnabled());
}

void CellGridPrivate::RequestRefresh() {
    ++m_drawCalls.RequestRefresh;
    if (PaintEnabled()) {
        q->Refresh();
    } else {
        m_view.RepaintPending = true;
        m_view.ScrollBarsPending = true;
    }
}

double CellGridPrivate::ScaleUnitsToPixelsX(double value) const {
    switch (q->ScaleUnits()) {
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

int32_t CellGrid::Rows() const {
    return d->m_model.LastRow() + 1;
}

bool CellGrid::CellsChanged() const {
    return d->m_anyCellChanged;
}

int32_t CellGrid::RowFirstVisible() const {
    return d->m_view.FirstVisibleRow;
}

int32_t CellGrid::RowLastVisible() const {
    return d->m_view.LastVisibleRow;
}

int32_t CellGrid::CacheIncrement() const {
    return d->m_model.CacheIncrement();
}

void CellGrid::setCacheIncrement(int32_t rows) {
    d->m_model.setCacheIncrement(rows);
    emit PropertyChanged(QStringLiteral("CacheIncrement"));
}

bool CellGrid::Redraw() const {
    return d->m_view.RedrawSetting;
}

bool CellGridPrivate::PaintEnabled() const {
    return m_view.RedrawSetting && m_redrawSuspensions == 0;
}
