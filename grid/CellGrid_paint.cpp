// The full repaint: caption and headers, the rows with their numbers and backgrounds, the cell pass, grid lines,
// the totals line and the focus rectangle, all into the off-screen surface that the window then shows.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"
#include "grid/header_painter.h"
#include "grid/text_measure.h"
#include "platform/system_colors.h"
#include "platform/ui_host.h"
#include "platform/vb_format.h"

#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

using grid::PixelRect;

namespace {

// A repaint is drawn into an off-screen image, and paintEvent only copies the exposed part of it
// to the window. DrawGrid is the entry: its busy flag turns nested calls away, and it registers
// its painter as active so that WithSurface draws through the same one. PaintSurface settles the
// scroll position, first row and row-number width before it draws what depends on them, then works
// downwards by y. The bottom and right edges it reaches place the totals line, vertical lines and
// focus rectangle. Its result tells DrawGrid whether to ask the host for more rows.
constexpr int32_t kSystemButtonFace = system_colors::SystemColor(system_colors::kButtonFace);

} // namespace

// The colours fixed for one paint.
struct CellGridPrivate::PaintColours {
    int32_t grid = 0;      // grid lines
    int32_t header = 0;    // row-number cells (OLE colour)
    int32_t separator = 0; // lines between row numbers
};

void CellGrid::paintEvent(QPaintEvent* event) {
    QPainter window(this);
    // Source and target are the same rectangle, so surface pixels map one to one onto the widget.
    window.drawImage(event->rect(), d->m_painter.surface(), event->rect());
    if (d->m_bars.shown(grid::GridScrollBars::kHorizontal) && d->m_bars.shown(grid::GridScrollBars::kVertical)) {
        // The corner between the two bars lies outside the surface. With width() 300 and
        // ScaleWidth() 283 it starts at x 283 and is 17 pixels wide.
        const QRect corner(d->ScaleWidth(), d->ScaleHeight(), width() - d->ScaleWidth(), height() - d->ScaleHeight());
        window.fillRect(corner, system_colors::toQColor(system_colors::TranslateOleColor(kSystemButtonFace)));
    }
}

void CellGridPrivate::DrawGrid(bool paint, bool noFocusRect) {
    // A call that arrives during a paint is dropped whole: it is neither counted nor marked as
    // pending.
    if (m_painter.busy()) return;
    ++m_drawCalls.DrawGrid;
    m_painter.setBusy(true);
    m_view.RepaintPending = !paint;

    bool askForRows = false;
    if (paint) {
        // Messages run only at the start of a real paint (a repaint they ask for finds the guard set); a call that
        // only marks a repaint as pending lets none run, or bulk changes would run the event loop once per change.
        uiHost().processEvents();
        ++m_drawCalls.Paints;
        // Sized before the painter opens on it; ClearSurface asks for the size again while that
        // painter is active.
        ResizeSurfaceToClientArea();
        QPainter painter(&m_painter.surface());
        m_painter.setActivePainter(&painter);
        askForRows = PaintSurface(painter, noFocusRect);
        // Unregistered before the painter ends, so WithSurface cannot pick up a finished painter.
        m_painter.setActivePainter(nullptr);
        painter.end();
        q->update();
    }
    m_painter.setBusy(false);
    // After the guard is cleared, so that rows a host adds in its handler get painted by their own repaint.
    if (askForRows) emit q->RequestRowData(m_model.LastRow() >= 0 ? m_view.LastVisibleRow : -1);
}

// During a full paint the callback shares the active painter, because an image takes one painter
// at a time, and DrawGrid does the update. Otherwise a painter is opened here, and the inner block
// closes it before update().
void CellGridPrivate::WithSurface(const std::function<void(QPainter&)>& draw) {
    if (QPainter* active = m_painter.activePainter()) {
        draw(*active);
        return;
    }
    ResizeSurfaceToClientArea();
    {
        QPainter painter(&m_painter.surface());
        draw(painter);
    }
    q->update();
}

void CellGridPrivate::ClearSurface() {
    ResizeSurfaceToClientArea();
    m_painter.surface().fill(system_colors::toQColor(system_colors::TranslateOleColor(m_settings.BackColorBkg)));
}

void CellGridPrivate::ResizeSurfaceToClientArea() {
    // At least one pixel each way, as a painter cannot open on an empty image.
    m_painter.resizeSurface(QSize(std::max(ScaleWidth(), 1), std::max(ScaleHeight(), 1)));
}

bool CellGridPrivate::PaintSurface(QPainter& painter, bool noFocusRect) {
    int32_t h = SBGetValue(grid::GridScrollBars::kHorizontal);
    PaintColours colours;
    colours.grid = system_colors::TranslateOleColor(m_settings.GridColor);
    colours.header = m_settings.ThemeStyle == 3 || m_settings.ThemeStyle == 5
                         ? grid::BlendColor(m_settings.ThemeCustomColorFrom, m_settings.ThemeCustomColorTo, 128)
                     : m_settings.ThemeStyle == 6 ? grid::AddToRGB(m_settings.ThemeCustomColorTo, 50)
                                                  : kSystemButtonFace;
    // Translated first, because header may still be a system colour index rather than RGB parts
    // that can be shifted.
    colours.separator = grid::AddToRGB(system_colors::TranslateOleColor(colours.header), -40);
    // The scroll position may not lie among the frozen columns, so both h and the bar move to the
    // first scrollable one.
    if (h < m_settings.FreezeAtCol) {
        h = FirstScrollableCol();
        SBSetValue(grid::GridScrollBars::kHorizontal, h);
    }
    int32_t y = m_metrics.HeaderBandHeight;
    const int32_t visRows = VisibleRowCount();

    ClearSurface();
    const QFont cellFont = CellFont();
    painter.setFont(cellFont);
    // With no rows, only caption and headers are drawn, and true makes DrawGrid ask the host for
    // data.
    if (m_model.LastRow() < 0) {
        DrawCaption();
        DrawHeaders(false);
        return true;
    }

    m_view.FirstVisibleRow = SBGetValue(grid::GridScrollBars::kVertical);
    // An estimate used for the number width and for keeping the current row in view; the row loop
    // below stops by pixels instead. First row 10, 20 visible rows and last row 25 give 25.
    int32_t lastIndex = std::min(m_view.FirstVisibleRow + visRows, m_model.LastRow());
    if ((m_settings.AllowWordWrap || m_settings.AllowRowResizing) && m_selection.row() > 0 &&
        m_input.typing().lastKeyCode == grid_keys::kDown)
        lastIndex = KeepCurrentRowInView(lastIndex, visRows);
    // KeepCurrentRowInView may return an index past the last row.
    lastIndex = std::min(lastIndex, m_model.LastRow());

    ComputeRowNumberWidth(lastIndex);
    DrawCaption();
    const int32_t totalRight = DrawHeaders(false);

    const int32_t lineWidth = m_settings.GridLineWidth;
    const int32_t rowNumberWidth = m_metrics.RowNumberWidth;
    const int32_t innerHeight = m_painter.surface().height();
    // Flipped before each painted row, so it starts opposite to the first one: an odd first row
    // starts with true and is painted with false. Hidden rows do not flip it.
    bool even = m_painter.firstPaintedRowIsOdd(m_view.FirstVisibleRow);
    // How far down the rows reach when each counts at least one pixel: rows of no height (those of a grid whose
    // row height was never computed) would otherwise never reach the bottom edge, and one paint would walk them all.
    int64_t reach = y;
    int32_t i = m_view.FirstVisibleRow;
    for (; i <= m_model.LastRow(); ++i) {
        const GridRow& record = m_model.row(i);
        if (!GridPainter::rowIsPainted(record)) continue;
        even = !even;
        GridRowPaint row{i, &record, y, grid::PaintedExtent(record.HeightPx), false, h, cellFont};
        m_painter.paintRow(painter, row, totalRight, colours.header, even);
        if (m_settings.GridLines == 1 || m_settings.GridLines == 3)
            grid::DrawLine(painter, rowNumberWidth, y, totalRight, y, colours.grid, lineWidth);
        if (m_settings.ShowRowNumbers) grid::DrawLine(painter, 0, y, rowNumberWidth, y, colours.separator, lineWidth);
        y += row.height;
        reach += std::max(row.height, 1);
        // With a surface of 400 and a header band of 40, rows of no height stop the loop after 361
        // rows, when reach is 401.
        if (innerHeight < reach) break;
    }
    m_view.LastVisibleRow = std::min(i, m_model.LastRow());
    // More rows are wanted when space is left below or the last row has been reached.
    const bool askForRows = innerHeight > y || i >= m_model.LastRow();

    int32_t bottom = y + 1;
    // The totals line needs the loop to have run past the last row; after a break the rows already
    // reach the bottom edge.
    if (!m_settings.TotalsLineShow) {
        grid::DrawLine(painter, 0, y, totalRight, y, colours.grid, lineWidth);
    } else if (i > m_model.LastRow()) {
        PaintTotalsLine(painter, y, totalRight, h);
        bottom = y + grid::PaintedExtent(m_view.DefaultRowHeight) + 1;
    }
    if (m_settings.GridLines == 1 || m_settings.GridLines == 2)
        m_painter.paintVerticalGridLines(painter, bottom, h, colours.grid);
    if (m_selection.row() != -1 && m_settings.FocusRectMode != 0 && !noFocusRect)
        m_painter.paintFocusRect(painter, totalRight, SBGetValue(grid::GridScrollBars::kHorizontal));
    return askForRows;
}

// Counts from the first visible row to the current one, in default heights and in pixels, and
// scrolls on when both exceed their limits. First row 10, lastIndex 15, default height 20, 100
// pixels available and current row 12 with three rows of 60: count is 19 and used is 180, so the
// first row becomes min(14, 12) = 12.
int32_t CellGridPrivate::KeepCurrentRowInView(int32_t lastIndex, int32_t visRows) {
    const int32_t defaultHeight = m_view.DefaultRowHeight;
    if (defaultHeight <= 0) return lastIndex;
    int64_t count = m_view.FirstVisibleRow;
    const auto avail = static_cast<int64_t>(
        std::nearbyint(q->VisibleHeight() / double(grid::kTwipsPerPixel) - m_metrics.HeaderBandHeight));
    int64_t used = m_settings.TotalsLineShow ? defaultHeight : 0;
    for (int32_t r = m_view.FirstVisibleRow; r <= lastIndex; ++r) {
        const GridRow& record = m_model.row(r);
        if (record.Visible) {
            count += static_cast<int64_t>(std::nearbyint(double(record.HeightPx) / defaultHeight));
            used += record.HeightPx;
        }
        // Outside the visibility test, so a hidden current row also ends the count.
        if (r == m_selection.row()) break;
    }
    if (count > lastIndex && used > avail) {
        m_view.FirstVisibleRow =
            static_cast<int32_t>(std::min<int64_t>(m_view.FirstVisibleRow + (count - lastIndex), m_selection.row()));
        SBSetValue(grid::GridScrollBars::kVertical, m_view.FirstVisibleRow);
        lastIndex = m_view.FirstVisibleRow + visRows;
    }
    return lastIndex;
}

void CellGridPrivate::ComputeRowNumberWidth(int32_t lastIndex) {
    if (!m_settings.ShowRowNumbers) {
        m_metrics.RowNumberWidth = 0;
        return;
    }
    // Row numbers are one above the index. With lastIndex 98 in a grid of 10000 rows, the varying
    // width is measured on 99, the fixed one on 10000.
    const int32_t highest = m_settings.ShowRowNumbersVary ? lastIndex + 1 : m_model.LastRow() + 1;
    const int32_t width = m_painter.measurer(CellFont()).width(QString::number(highest)) + 5;
    m_metrics.RowNumberWidth = std::max(width, 19);
}

void CellGridPrivate::PaintTotalsLine(QPainter& painter, int32_t y, int32_t totalRight, int32_t scrollCol) {
    const int32_t bandHeight = grid::PaintedExtent(m_view.DefaultRowHeight);
    const int32_t textColour = system_colors::TranslateOleColor(m_settings.ForeColorHdr);
    // The band starts one pixel below y to leave room for the line. For y 100 and height 20 it
    // spans 101 to 121.
    PixelRect band{0, y + 1, totalRight, y + bandHeight + 1};
    // The themed styles that colour the caption band colour the totals band the same way.
    grid::DrawHeaderBackground(painter, m_settings.ThemeStyle, band, grid::kHeaderNormal, m_settings.ThemeStyle >= 5,
                               system_colors::TranslateOleColor(m_settings.ThemeCustomColorFrom),
                               system_colors::TranslateOleColor(m_settings.ThemeCustomColorTo));
    grid::DrawLine(painter, 0, y, totalRight, y, textColour, m_settings.GridLineWidth);

    painter.setPen(system_colors::toQColor(textColour));
    const grid::TextMeasurer& measurer = m_painter.measurer(painter.font());
    int32_t x = m_metrics.RowNumberWidth;
    for (int32_t p = 0; p < m_model.Cols() && x <= m_painter.surface().width(); ++p) {
        // Positions that are not painted take no width, so x stays in step with the cells above.
        if (!m_painter.positionPainted(p, scrollCol)) continue;
        const int32_t c = m_model.ColOrder()[p];
        const GridColumn& column = m_model.Columns()[c];
        const int32_t width = grid::PaintedExtent(column.WidthPx);
        PixelRect rect{x + 3, y + 3, x + width - 3, y + bandHeight};
        const QString text = TotalsLineText(c);
        if (!text.isEmpty())
            grid::RenderText(painter, measurer, text, -1, rect,
                             column.Alignment | m_metrics.ExtraTextFlags | grid::dt::kNoPrefix);
        x += width;
    }
}

QString CellGridPrivate::TotalsLineText(int32_t col) const {
    const GridColumn& column = m_model.Columns().at(col);
    const QString caption = m_model.TotalsSettings().at(col).Caption;
    // Only number columns show a total; caption "Sum" and formatted total "12.50" give "Sum
    // 12.50".
    if (column.DataType != ColTypeNumber) return caption;
    const double value = TotalsLineValue(col);
    const QString number = grid::numberText(value);
    const QString text = vb_format::FormatCellText(number, column.Format);
    return caption.isEmpty() ? text : caption + u' ' + text;
}

// Transitional forwards for the callers in other files.
