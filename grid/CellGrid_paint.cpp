// The full repaint: caption and headers, the rows with their numbers and backgrounds, the cell pass, grid lines,
// the totals line and the focus rectangle, all into the off-screen surface that the window then shows.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"
#include "grid/header_painter.h"
#include "grid/system_colors.h"
#include "grid/text_measure.h"
#include "grid/vb_format.h"
#include "platform/ui_host.h"

#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

using grid::PixelRect;

namespace {

constexpr int32_t kSystemButtonFace = grid::SystemColor(grid::syscolor::kButtonFace);

// A dotted frame drawn by inverting every other pixel, as the desktop draws a focus rectangle; drawing it twice
// leaves the image as it was. Only the dots that fall on the surface are drawn: a row a billion pixels wide costs
// no more than its visible part.
void InvertDottedFrame(QPainter& painter, const PixelRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    auto dot = [&painter](int32_t x, int32_t y) {
        if ((int64_t(x) + y) % 2 == 0) painter.fillRect(QRect(x, y, 1, 1), Qt::white);
    };
    const int32_t surfaceWidth = painter.device()->width();
    const int32_t surfaceHeight = painter.device()->height();
    for (int32_t x = std::max(rect.left, -1); x < std::min(rect.right, surfaceWidth + 1); ++x) {
        dot(x, rect.top);
        if (rect.height() > 1) dot(x, rect.bottom - 1);
    }
    for (int32_t y = std::max(rect.top + 1, -1); y < std::min(rect.bottom - 1, surfaceHeight + 1); ++y) {
        dot(rect.left, y);
        if (rect.width() > 1) dot(rect.right - 1, y);
    }
    painter.restore();
}

// An outline three pixels wide centred on the rectangle's edges.
void DrawWideFrame(QPainter& painter, const PixelRect& rect, int32_t rgb) {
    const PixelRect outer{rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
    if (outer.width() <= 0 || outer.height() <= 0) return;
    for (int inset = 0; inset < 3; ++inset) {
        const PixelRect ring{outer.left + inset, outer.top + inset, outer.right - inset, outer.bottom - inset};
        grid::DrawRect(painter, ring, rgb, false);
    }
}

} // namespace

// The colours fixed for one paint.
struct CellGrid::PaintColours {
    int32_t grid = 0;      // grid lines
    int32_t header = 0;    // row-number cells (OLE colour)
    int32_t separator = 0; // lines between row numbers
};

void CellGrid::paintEvent(QPaintEvent* event) {
    QPainter window(this);
    window.drawImage(event->rect(), d->m_painter.surface(), event->rect());
    if (d->m_bars.shown(grid::GridScrollBars::kHorizontal) && d->m_bars.shown(grid::GridScrollBars::kVertical)) {
        const QRect corner(ScaleWidth(), ScaleHeight(), width() - ScaleWidth(), height() - ScaleHeight());
        window.fillRect(corner, grid::ToQColor(grid::TranslateOleColor(kSystemButtonFace)));
    }
}

void CellGrid::DrawGrid(bool paint, bool noFocusRect) {
    if (d->m_painter.busy()) return;
    ++d->m_drawCalls.DrawGrid;
    d->m_painter.setBusy(true);
    d->m_view.RepaintPending = !paint;

    bool askForRows = false;
    if (paint) {
        // Messages run only at the start of a real paint (a repaint they ask for finds the guard set); a call that
        // only marks a repaint as pending lets none run, or bulk changes would run the event loop once per change.
        uiHost().processEvents();
        ++d->m_drawCalls.Paints;
        ResizeSurfaceToClientArea();
        QPainter painter(&d->m_painter.surface());
        d->m_painter.setActivePainter(&painter);
        askForRows = PaintSurface(painter, noFocusRect);
        d->m_painter.setActivePainter(nullptr);
        painter.end();
        update();
    }
    d->m_painter.setBusy(false);
    // After the guard is cleared, so that rows a host adds in its handler get painted by their own repaint.
    if (askForRows) emit RequestRowData(d->m_model.LastRow() >= 0 ? d->m_view.LastVisibleRow : -1);
}

void CellGrid::WithSurface(const std::function<void(QPainter&)>& draw) {
    if (QPainter* active = d->m_painter.activePainter()) {
        draw(*active);
        return;
    }
    ResizeSurfaceToClientArea();
    {
        QPainter painter(&d->m_painter.surface());
        draw(painter);
    }
    update();
}

void CellGrid::ClearSurface() {
    ResizeSurfaceToClientArea();
    d->m_painter.surface().fill(grid::ToQColor(grid::TranslateOleColor(BackColorBkg())));
}

void CellGrid::ResizeSurfaceToClientArea() {
    d->m_painter.resizeSurface(QSize(std::max(ScaleWidth(), 1), std::max(ScaleHeight(), 1)));
}

bool CellGrid::PaintSurface(QPainter& painter, bool noFocusRect) {
    int32_t h = SBGetValue(grid::GridScrollBars::kHorizontal);
    PaintColours colours;
    colours.grid = grid::TranslateOleColor(GridColor());
    colours.header = ThemeStyle() == 3 || ThemeStyle() == 5
                         ? grid::BlendColor(ThemeCustomColorFrom(), ThemeCustomColorTo(), 128)
                     : ThemeStyle() == 6 ? grid::AddToRGB(ThemeCustomColorTo(), 50)
                                         : kSystemButtonFace;
    colours.separator = grid::AddToRGB(grid::TranslateOleColor(colours.header), -40);
    if (h < FreezeAtCol()) {
        h = FirstScrollableCol();
        SBSetValue(grid::GridScrollBars::kHorizontal, h);
    }
    int32_t y = d->m_metrics.HeaderBandHeight;
    const int32_t visRows = VisibleRowCount();

    ClearSurface();
    const QFont cellFont = CellFont();
    painter.setFont(cellFont);
    if (d->m_model.LastRow() < 0) {
        DrawCaption();
        DrawHeaders(false);
        return true;
    }

    d->m_view.FirstVisibleRow = SBGetValue(grid::GridScrollBars::kVertical);
    int32_t lastIndex = std::min(d->m_view.FirstVisibleRow + visRows, d->m_model.LastRow());
    if ((AllowWordWrap() || AllowRowResizing()) && d->m_selection.row() > 0 &&
        d->m_input.typing().lastKeyCode == grid_keys::kDown)
        lastIndex = KeepCurrentRowInView(lastIndex, visRows);
    lastIndex = std::min(lastIndex, d->m_model.LastRow());

    ComputeRowNumberWidth(lastIndex);
    DrawCaption();
    const int32_t totalRight = DrawHeaders(false);

    const int32_t lineWidth = GridLineWidth();
    const int32_t rowNumberWidth = d->m_metrics.RowNumberWidth;
    const int32_t innerHeight = d->m_painter.surface().height();
    bool even = d->m_painter.firstPaintedRowIsOdd(d->m_view.FirstVisibleRow);
    // How far down the rows reach when each counts at least one pixel: rows of no height (those of a grid whose
    // row height was never computed) would otherwise never reach the bottom edge, and one paint would walk them all.
    int64_t reach = y;
    int32_t i = d->m_view.FirstVisibleRow;
    for (; i <= d->m_model.LastRow(); ++i) {
        const GridRow& record = d->m_model.row(i);
        if (!GridPainter::rowIsPainted(record)) continue;
        even = !even;
        GridRowPaint row{i, &record, y, grid::PaintedExtent(record.HeightPx), false, h, cellFont};
        d->m_painter.paintRow(painter, row, totalRight, colours.header, even);
        if (GridLines() == 1 || GridLines() == 3)
            grid::DrawLine(painter, rowNumberWidth, y, totalRight, y, colours.grid, lineWidth);
        if (ShowRowNumbers()) grid::DrawLine(painter, 0, y, rowNumberWidth, y, colours.separator, lineWidth);
        y += row.height;
        reach += std::max(row.height, 1);
        if (innerHeight < reach) break;
    }
    d->m_view.LastVisibleRow = std::min(i, d->m_model.LastRow());
    const bool askForRows = innerHeight > y || i >= d->m_model.LastRow();

    int32_t bottom = y + 1;
    if (!TotalsLineShow()) {
        grid::DrawLine(painter, 0, y, totalRight, y, colours.grid, lineWidth);
    } else if (i > d->m_model.LastRow()) {
        PaintTotalsLine(painter, y, totalRight, h);
        bottom = y + grid::PaintedExtent(d->m_view.DefaultRowHeight) + 1;
    }
    if (GridLines() == 1 || GridLines() == 2) PaintVerticalGridLines(painter, bottom, h, colours.grid);
    if (d->m_selection.row() != -1 && FocusRectMode() != 0 && !noFocusRect) PaintFocusRect(painter, totalRight);
    return askForRows;
}

int32_t CellGrid::KeepCurrentRowInView(int32_t lastIndex, int32_t visRows) {
    const int32_t defaultHeight = d->m_view.DefaultRowHeight;
    if (defaultHeight <= 0) return lastIndex;
    int64_t count = d->m_view.FirstVisibleRow;
    const auto avail = static_cast<int64_t>(
        std::nearbyint(VisibleHeight() / double(grid::kTwipsPerPixel) - d->m_metrics.HeaderBandHeight));
    int64_t used = TotalsLineShow() ? defaultHeight : 0;
    for (int32_t r = d->m_view.FirstVisibleRow; r <= lastIndex; ++r) {
        const GridRow& record = d->m_model.row(r);
        if (record.Visible) {
            count += static_cast<int64_t>(std::nearbyint(double(record.HeightPx) / defaultHeight));
            used += record.HeightPx;
        }
        if (r == d->m_selection.row()) break;
    }
    if (count > lastIndex && used > avail) {
        d->m_view.FirstVisibleRow = static_cast<int32_t>(
            std::min<int64_t>(d->m_view.FirstVisibleRow + (count - lastIndex), d->m_selection.row()));
        SBSetValue(grid::GridScrollBars::kVertical, d->m_view.FirstVisibleRow);
        lastIndex = d->m_view.FirstVisibleRow + visRows;
    }
    return lastIndex;
}

void CellGrid::ComputeRowNumberWidth(int32_t lastIndex) {
    if (!ShowRowNumbers()) {
        d->m_metrics.RowNumberWidth = 0;
        return;
    }
    const int32_t highest = ShowRowNumbersVary() ? lastIndex + 1 : d->m_model.LastRow() + 1;
    const int32_t width = d->m_painter.measurer(CellFont()).width(QString::number(highest)) + 5;
    d->m_metrics.RowNumberWidth = std::max(width, 19);
}

void CellGrid::PaintTotalsLine(QPainter& painter, int32_t y, int32_t totalRight, int32_t scrollCol) {
    const int32_t bandHeight = grid::PaintedExtent(d->m_view.DefaultRowHeight);
    const int32_t textColour = grid::TranslateOleColor(ForeColorHdr());
    PixelRect band{0, y + 1, totalRight, y + bandHeight + 1};
    // The themed styles that colour the caption band colour the totals band the same way.
    grid::DrawHeaderBackground(painter, ThemeStyle(), band, grid::kHeaderNormal, ThemeStyle() >= 5,
                               grid::TranslateOleColor(ThemeCustomColorFrom()),
                               grid::TranslateOleColor(ThemeCustomColorTo()));
    grid::DrawLine(painter, 0, y, totalRight, y, textColour, GridLineWidth());

    painter.setPen(grid::ToQColor(textColour));
    const grid::TextMeasurer& measurer = d->m_painter.measurer(painter.font());
    int32_t x = d->m_metrics.RowNumberWidth;
    for (int32_t p = 0; p < d->m_model.Cols() && x <= d->m_painter.surface().width(); ++p) {
        if (!d->m_painter.positionPainted(p, scrollCol)) continue;
        const int32_t c = d->m_model.ColOrder()[p];
        const GridColumn& column = d->m_model.Columns()[c];
        const int32_t width = grid::PaintedExtent(column.WidthPx);
        PixelRect rect{x + 3, y + 3, x + width - 3, y + bandHeight};
        const QString text = TotalsLineText(c);
        if (!text.isEmpty())
            grid::RenderText(painter, measurer, text, -1, rect,
                             column.Alignment | d->m_metrics.ExtraTextFlags | grid::dt::kNoPrefix);
        x += width;
    }
}

QString CellGrid::TotalsLineText(int32_t col) const {
    const GridColumn& column = d->m_model.Columns().at(col);
    const QString caption = d->m_model.TotalsSettings().at(col).Caption;
    if (column.DataType != ColTypeNumber) return caption;
    const double value = TotalsLineValue(col);
    const QString number = grid::numberText(value);
    const QString text = grid::FormatCellText(number, column.Format);
    return caption.isEmpty() ? text : caption + u' ' + text;
}

void CellGrid::PaintVerticalGridLines(QPainter& painter, int32_t bottom, int32_t scrollCol, int32_t gridColour) {
    const int32_t top = d->m_metrics.HeaderBandHeight;
    const int32_t lineWidth = GridLineWidth();
    int32_t x = d->m_metrics.RowNumberWidth;
    // The first column drawn after the frozen ones gets a double line, marking where scrolling starts.
    const int32_t doubleWidth = grid::clampToLong(2 * int64_t(lineWidth));
    bool afterFreeze = false;
    // Lines past the right edge would not show; the one closing the last column drawn may lie there.
    for (int32_t p = 0; p < d->m_model.Cols() && x <= d->m_painter.surface().width(); ++p) {
        if (d->m_painter.positionPainted(p, scrollCol)) {
            grid::DrawLine(painter, x, top, x, bottom, gridColour, afterFreeze ? doubleWidth : lineWidth);
            afterFreeze = false;
            x += grid::PaintedExtent(d->m_model.Columns()[d->m_model.ColOrder()[p]].WidthPx);
        }
        if (p == FreezeAtCol()) afterFreeze = true;
    }
    grid::DrawLine(painter, x, top, x, bottom, gridColour, lineWidth);
}

void CellGrid::PaintFocusRect(QPainter& painter, int32_t totalRight) {
    // A row below the last one painted starts below the bottom edge: its rectangle would not show, and finding its
    // top would walk every row down to it.
    if (d->m_selection.row() > d->m_view.LastVisibleRow) return;
    const int32_t top = RowTop(d->m_selection.row(), d->m_view.FirstVisibleRow);
    if (top == -1) return;
    const int32_t height = grid::PaintedExtent(d->m_model.row(d->m_selection.row()).HeightPx);
    PixelRect rect;
    if (FocusRectMode() == 2) {
        if (d->m_selection.colPos() < 0 || d->m_selection.colPos() >= d->m_model.Cols()) return;
        const grid::ColumnEdges edges = ColumnBounds(d->m_selection.colPos());
        rect = {edges.left, top + 1, edges.right, top + height};
    } else if (FocusRectMode() == 1) {
        rect = {1, top + 1, totalRight, top + height};
    } else {
        return;
    }
    if (rect.right <= d->m_metrics.RowNumberWidth) return;

    const int32_t colour =
        FocusRowHighlight() ? grid::TranslateOleColor(FocusRectColor()) : grid::ColorAdjust(BackColorSel(), -50);
    switch (FocusRectStyle()) {
    case 0:
        InvertDottedFrame(painter, rect);
        break;
    case 1:
        DrawWideFrame(painter, rect, colour);
        break;
    case 2:
        grid::DrawRect(painter, rect, colour, false);
        break;
    default:
        break;
    }
}

const QImage& CellGrid::SurfaceImage() const {
    return d->m_painter.surface();
}
