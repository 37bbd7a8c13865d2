// The scroll-bar layer over the window's two bars, the recalculation of their ranges from the content, and the
// scrolling of a cell into view. The grid scrolls by rows and columns: the vertical position is the display row
// drawn first, the horizontal one the display position of the first non-frozen column drawn.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"
#include "grid/text_measure.h"

#include <QScrollBar>
#include <cmath>

namespace {

constexpr int kHorizontal = grid::GridScrollBars::kHorizontal;
constexpr int kVertical = grid::GridScrollBars::kVertical;
constexpr int kBarExtent = grid::kScrollBarPx;

bool HorizontalAllowed(int32_t scrollBars) {
    return scrollBars == 0 || scrollBars == 2;
}
bool VerticalAllowed(int32_t scrollBars) {
    return scrollBars == 1 || scrollBars == 2;
}

} // namespace

void CellGridPrivate::SBAttach() {
    FlatScrollBarsOff();
    if (!m_hBar) {
        m_hBar = new QScrollBar(Qt::Horizontal, q);
        m_vBar = new QScrollBar(Qt::Vertical, q);
        m_hBar->hide();
        m_vBar->hide();
    }
    m_bars.onShownChanged = [this] { PlaceScrollBars(); };
    m_bars.onOwnerResized = [this] { PlaceScrollBars(); };
    m_bars.attach(m_hBar, m_vBar, q);
    FlatScrollBarsOn();
}

void CellGridPrivate::FlatScrollBarsOff() {
    m_bars.detach();
}

void CellGridPrivate::FlatScrollBarsOn() {
    // The desktop offers no flat bars: the standard ones are used for the life of the control.
    m_useStandardBars = true;
}

void CellGridPrivate::SBSetStyle(int32_t style) {
    if (m_useStandardBars) return;
    m_flatBarStyle = style;
}

int32_t CellGrid::SBLargeChange(int32_t eBar) const {
    return d->m_bars.page(eBar);
}

void CellGrid::setSBLargeChange(int32_t eBar, int32_t iLargeChange) {
    d->m_bars.setPage(eBar, iLargeChange);
}

int32_t CellGridPrivate::SBGetMax(int32_t bar) const {
    return m_bars.maximum(bar);
}

void CellGridPrivate::SBSetMax(int32_t bar, int32_t v) {
    m_bars.setMaximumValue(bar, v);
}

int32_t CellGridPrivate::SBGetMin(int32_t bar) const {
    return m_bars.minimum(bar);
}

void CellGridPrivate::SBSetMin(int32_t bar, int32_t v) {
    m_bars.setMinimum(bar, v);
}

int32_t CellGridPrivate::SBGetValue(int32_t bar) const {
    const int32_t position = m_bars.position(bar);
    return bar == kVertical ? std::min(position, m_model.LastRow()) : position;
}

void CellGridPrivate::SBSetValue(int32_t bar, int32_t v) {
    if (!m_bars.shown(bar)) return;
    if (bar == kHorizontal && v <= m_settings.FreezeAtCol) return;
    if (v == m_bars.position(bar)) return;
    m_bars.setPosition(bar, v);
}

int32_t CellGridPrivate::FirstScrollableCol() const {
    return grid::clampToLong(int64_t(m_settings.FreezeAtCol) + 1);
}

bool CellGridPrivate::SBGetVisible(int32_t bar) const {
    return m_bars.shown(bar);
}

void CellGridPrivate::SBSetVisible(int32_t bar, bool show) {
    m_bars.setShown(bar, show);
}

int32_t CellGridPrivate::ScaleWidth() const {
    return std::max(q->width() - (m_bars.shown(kVertical) ? kBarExtent : 0), 0);
}

int32_t CellGridPrivate::ScaleHeight() const {
    return std::max(q->height() - (m_bars.shown(kHorizontal) ? kBarExtent : 0), 0);
}

void CellGridPrivate::PlaceScrollBars() {
    if (!m_hBar) return;
    m_hBar->setGeometry(0, ScaleHeight(), ScaleWidth(), kBarExtent);
    m_vBar->setGeometry(ScaleWidth(), 0, kBarExtent, ScaleHeight());
}

int32_t CellGridPrivate::RowTop(int32_t row, int32_t topRow) const {
    return m_model.rowTop(row, topRow < 0 ? SBGetValue(kVertical) : topRow, m_metrics.HeaderBandHeight);
}

int32_t CellGridPrivate::VisibleRowCount() const {
    if (m_view.DefaultRowHeight <= 0) return 0;
    const int32_t border = m_settings.BorderStyle == 1 ? 4 : 0;
    const double rows = double(ScaleHeight() - m_metrics.HeaderBandHeight - border) / m_view.DefaultRowHeight;
    return static_cast<int32_t>(std::nearbyint(rows));
}

void CellGridPrivate::SetScrollBars() {
    ++m_drawCalls.SetScrollBars;
    if (m_model.LastRow() < 0) {
        SBSetVisible(kHorizontal, false);
        SBSetVisible(kVertical, false);
        return;
    }
    if (!m_bars.attached()) return;
    // A bar that comes or goes changes the room left for the rows and columns, so the ranges are worked out
    // again for the new client area, as the window's own resize would.
    for (int pass = 0; pass < 2; ++pass) {
        const bool hadHorizontal = m_bars.shown(kHorizontal);
        const bool hadVertical = m_bars.shown(kVertical);
        RecalculateScrollBars();
        if (hadHorizontal == m_bars.shown(kHorizontal) && hadVertical == m_bars.shown(kVertical)) break;
    }
}

void CellGridPrivate::RecalculateScrollBars() {
    int64_t columnsWidth = 0;
    for (const GridColumn& column : m_model.Columns())
        if (column.Visible) columnsWidth += column.WidthPx;
    const grid::BarRange horizontal = grid::horizontalBarRange(columnsWidth, ScaleWidth(), m_model.Cols() - 1,
                                                               m_bars.position(kHorizontal), SBGetMin(kHorizontal));
    SBSetMax(kHorizontal, horizontal.maxValue);

    grid::VerticalContent content;
    content.lastRow = m_model.LastRow();
    content.innerHeight = ScaleHeight();
    content.headerBandHeight = m_metrics.HeaderBandHeight;
    content.textHeight = Measurer(CellFont())->lineHeight();
    content.totalsLine = m_settings.TotalsLineShow;
    content.shownRowHeight = [this](int32_t r) {
        const GridRow& row = m_model.row(r);
        return row.Visible ? row.HeightPx : 0;
    };
    const grid::BarRange vertical = grid::verticalBarRange(content);
    SBSetMax(kVertical, vertical.maxValue);
    if (!vertical.wanted) SBSetValue(kVertical, 0);

    SBSetVisible(kHorizontal, horizontal.wanted && HorizontalAllowed(m_settings.ScrollBars));
    SBSetVisible(kVertical, vertical.wanted && VerticalAllowed(m_settings.ScrollBars));
}

void CellGridPrivate::ScrollCellIntoView(int32_t row, int32_t col) {
    if (col >= 0 && col < m_model.Cols()) {
        const int32_t rowNumberWidth = m_metrics.RowNumberWidth;
        grid::ColumnEdges edges = ColumnBounds(col);
        if (edges.left - rowNumberWidth < 0) {
            const int64_t turns = int64_t(m_bars.position(kHorizontal)) - SBGetMin(kHorizontal) + 1;
            for (int64_t turn = 0; turn < turns && edges.left - rowNumberWidth <= 0; ++turn) {
                SBSetValue(kHorizontal, m_bars.position(kHorizontal) - 1);
                edges = ColumnBounds(col);
            }
        } else {
            const int32_t colWidth = m_model.Columns().at(m_model.ColOrder().at(col)).WidthPx;
            const int64_t turns = int64_t(SBGetMax(kHorizontal)) - m_bars.position(kHorizontal) + 1;
            for (int64_t turn = 0; turn < turns && ScaleWidth() <= edges.left + colWidth; ++turn) {
                SBSetValue(kHorizontal, m_bars.position(kHorizontal) + 1);
                edges = ColumnBounds(col);
            }
        }
        if (m_bars.position(kHorizontal) == SBGetMin(kHorizontal)) SetScrollBars();
    }
    // Row -1 names no row: there is nothing to bring into view vertically.
    if (row >= 0) {
        const int32_t top = m_bars.position(kVertical);
        if (row < top)
            SBSetValue(kVertical, top - 1);
        else if (row > top + VisibleRowCount() - 1)
            SBSetValue(kVertical, top + 1);
    }
    emit q->Scroll();
}

void CellGrid::setTopRow(int32_t row) {
    // Rows that all fit have nothing to scroll; the bar's range keeps any other row where the last rows still
    // fill the grid.
    d->m_bars.setPosition(kVertical, d->SBGetVisible(kVertical) ? std::max(row, 0) : 0);
    d->DrawGrid(d->PaintEnabled());
}

// Transitional forwards for the callers in other files.
