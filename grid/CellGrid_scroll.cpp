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

void CellGrid::SBAttach() {
    FlatScrollBarsOff();
    if (!d->m_hBar) {
        d->m_hBar = new QScrollBar(Qt::Horizontal, this);
        d->m_vBar = new QScrollBar(Qt::Vertical, this);
        d->m_hBar->hide();
        d->m_vBar->hide();
    }
    d->m_bars.onShownChanged = [this] { PlaceScrollBars(); };
    d->m_bars.onOwnerResized = [this] { PlaceScrollBars(); };
    d->m_bars.attach(d->m_hBar, d->m_vBar, this);
    FlatScrollBarsOn();
}

void CellGrid::FlatScrollBarsOff() {
    d->m_bars.detach();
}

void CellGrid::FlatScrollBarsOn() {
    // The desktop offers no flat bars: the standard ones are used for the life of the control.
    d->m_useStandardBars = true;
}

void CellGrid::SBSetStyle(int32_t style) {
    if (d->m_useStandardBars) return;
    d->m_flatBarStyle = style;
}

int32_t CellGrid::SBLargeChange(int32_t eBar) const {
    return d->m_bars.page(eBar);
}

void CellGrid::setSBLargeChange(int32_t eBar, int32_t iLargeChange) {
    d->m_bars.setPage(eBar, iLargeChange);
}

int32_t CellGrid::SBGetMax(int32_t bar) const {
    return d->m_bars.maximum(bar);
}

void CellGrid::SBSetMax(int32_t bar, int32_t v) {
    d->m_bars.setMaximumValue(bar, v);
}

int32_t CellGrid::SBGetMin(int32_t bar) const {
    return d->m_bars.minimum(bar);
}

void CellGrid::SBSetMin(int32_t bar, int32_t v) {
    d->m_bars.setMinimum(bar, v);
}

int32_t CellGrid::SBGetValue(int32_t bar) const {
    const int32_t position = d->m_bars.position(bar);
    return bar == kVertical ? std::min(position, d->m_model.LastRow()) : position;
}

void CellGrid::SBSetValue(int32_t bar, int32_t v) {
    if (!d->m_bars.shown(bar)) return;
    if (bar == kHorizontal && v <= FreezeAtCol()) return;
    if (v == d->m_bars.position(bar)) return;
    d->m_bars.setPosition(bar, v);
}

int32_t CellGrid::FirstScrollableCol() const {
    return grid::clampToLong(int64_t(FreezeAtCol()) + 1);
}

bool CellGrid::SBGetVisible(int32_t bar) const {
    return d->m_bars.shown(bar);
}

void CellGrid::SBSetVisible(int32_t bar, bool show) {
    d->m_bars.setShown(bar, show);
}

int32_t CellGrid::ScaleWidth() const {
    return std::max(width() - (d->m_bars.shown(kVertical) ? kBarExtent : 0), 0);
}

int32_t CellGrid::ScaleHeight() const {
    return std::max(height() - (d->m_bars.shown(kHorizontal) ? kBarExtent : 0), 0);
}

void CellGrid::PlaceScrollBars() {
    if (!d->m_hBar) return;
    d->m_hBar->setGeometry(0, ScaleHeight(), ScaleWidth(), kBarExtent);
    d->m_vBar->setGeometry(ScaleWidth(), 0, kBarExtent, ScaleHeight());
}

int32_t CellGrid::RowTop(int32_t row, int32_t topRow) const {
    return d->m_model.rowTop(row, topRow < 0 ? SBGetValue(kVertical) : topRow, d->m_metrics.HeaderBandHeight);
}

int32_t CellGrid::VisibleRowCount() const {
    if (d->m_view.DefaultRowHeight <= 0) return 0;
    const int32_t border = BorderStyle() == 1 ? 4 : 0;
    const double rows = double(ScaleHeight() - d->m_metrics.HeaderBandHeight - border) / d->m_view.DefaultRowHeight;
    return static_cast<int32_t>(std::nearbyint(rows));
}

void CellGrid::SetScrollBars() {
    ++d->m_drawCalls.SetScrollBars;
    if (d->m_model.LastRow() < 0) {
        SBSetVisible(kHorizontal, false);
        SBSetVisible(kVertical, false);
        return;
    }
    if (!d->m_bars.attached()) return;
    // A bar that comes or goes changes the room left for the rows and columns, so the ranges are worked out
    // again for the new client area, as the window's own resize would.
    for (int pass = 0; pass < 2; ++pass) {
        const bool hadHorizontal = d->m_bars.shown(kHorizontal);
        const bool hadVertical = d->m_bars.shown(kVertical);
        RecalculateScrollBars();
        if (hadHorizontal == d->m_bars.shown(kHorizontal) && hadVertical == d->m_bars.shown(kVertical)) break;
    }
}

void CellGrid::RecalculateScrollBars() {
    int64_t columnsWidth = 0;
    for (const GridColumn& column : d->m_model.Columns())
        if (column.Visible) columnsWidth += column.WidthPx;
    const grid::BarRange horizontal = grid::horizontalBarRange(columnsWidth, ScaleWidth(), d->m_model.Cols() - 1,
                                                               d->m_bars.position(kHorizontal), SBGetMin(kHorizontal));
    SBSetMax(kHorizontal, horizontal.maxValue);

    grid::VerticalContent content;
    content.lastRow = d->m_model.LastRow();
    content.innerHeight = ScaleHeight();
    content.headerBandHeight = d->m_metrics.HeaderBandHeight;
    content.textHeight = Measurer(CellFont())->lineHeight();
    content.totalsLine = TotalsLineShow();
    content.shownRowHeight = [this](int32_t r) {
        const GridRow& row = d->m_model.row(r);
        return row.Visible ? row.HeightPx : 0;
    };
    const grid::BarRange vertical = grid::verticalBarRange(content);
    SBSetMax(kVertical, vertical.maxValue);
    if (!vertical.wanted) SBSetValue(kVertical, 0);

    SBSetVisible(kHorizontal, horizontal.wanted && HorizontalAllowed(ScrollBars()));
    SBSetVisible(kVertical, vertical.wanted && VerticalAllowed(ScrollBars()));
}

void CellGrid::ScrollCellIntoView(int32_t row, int32_t col) {
    if (col >= 0 && col < d->m_model.Cols()) {
        const int32_t rowNumberWidth = d->m_metrics.RowNumberWidth;
        grid::ColumnEdges edges = ColumnBounds(col);
        if (edges.left - rowNumberWidth < 0) {
            const int64_t turns = int64_t(d->m_bars.position(kHorizontal)) - SBGetMin(kHorizontal) + 1;
            for (int64_t turn = 0; turn < turns && edges.left - rowNumberWidth <= 0; ++turn) {
                SBSetValue(kHorizontal, d->m_bars.position(kHorizontal) - 1);
                edges = ColumnBounds(col);
            }
        } else {
            const int32_t colWidth = d->m_model.Columns().at(d->m_model.ColOrder().at(col)).WidthPx;
            const int64_t turns = int64_t(SBGetMax(kHorizontal)) - d->m_bars.position(kHorizontal) + 1;
            for (int64_t turn = 0; turn < turns && ScaleWidth() <= edges.left + colWidth; ++turn) {
                SBSetValue(kHorizontal, d->m_bars.position(kHorizontal) + 1);
                edges = ColumnBounds(col);
            }
        }
        if (d->m_bars.position(kHorizontal) == SBGetMin(kHorizontal)) SetScrollBars();
    }
    // Row -1 names no row: there is nothing to bring into view vertically.
    if (row >= 0) {
        const int32_t top = d->m_bars.position(kVertical);
        if (row < top)
            SBSetValue(kVertical, top - 1);
        else if (row > top + VisibleRowCount() - 1)
            SBSetValue(kVertical, top + 1);
    }
    emit Scroll();
}
