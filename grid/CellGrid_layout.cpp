// Geometry of the grid: layout metrics, where columns and rows lie for the current scroll positions, hit
// testing, cell rectangles, stepping between rows and columns, automatic row heights and the visible area.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/grid_layout.h"
#include "grid/text_measure.h"

#include <algorithm>

void CellGrid::setTextMeasureSource(std::shared_ptr<const grid::TextMeasureSource> source) {
    d->m_textMeasure = std::move(source);
    // Widths remembered from the old source would keep the painting on its measures.
    d->m_painter.forgetWidths();
}

std::unique_ptr<grid::TextMeasurer> CellGridPrivate::measurer(const QFont& font) const {
    static const grid::FontTextMeasureSource realFonts;
    return (m_textMeasure ? *m_textMeasure : realFonts).measurerFor(font);
}

std::unique_ptr<grid::TextMeasurer> CellGrid::Measurer(const QFont& font) const {
    return d->measurer(font);
}

QFont CellGrid::CellFont() const {
    return Font() ? Font()->toQFont() : font();
}

QFont CellGrid::HeaderFont() const {
    return FontHeader() ? FontHeader()->toQFont() : font();
}

void CellGrid::ComputeMetrics() {
    ++d->m_drawCalls.ComputeMetrics;
    grid::MetricSettings settings;
    settings.rowCheckBoxes = RowCheckBoxes();
    settings.imageList = ImageList() != nullptr;
    if (ImageList()) settings.imageSize = ImageList()->ImageSize();
    for (int32_t record = 0; record <= d->m_model.LastRow() && !settings.anyRowImage; ++record)
        settings.anyRowImage = d->m_model.RowRecords()[record].Image != 0;
    settings.hasCaption = !Caption().isEmpty();
    settings.columnHeaders = ColumnHeaders();
    settings.columnHeaderLines = ColumnHeaderLines();
    settings.columnHeaderSmall = ColumnHeaderSmall();
    settings.minRowHeightPx = ScaleUnitsToPixelsX(MinRowHeight()); // pixels are square at 96 dpi
    settings.minVerticalOffset = MinVerticalOffset();
    settings.displayEllipsis = DisplayEllipsis();
    grid::ComputeLayoutMetrics(d->m_metrics, d->m_view.DefaultRowHeight, settings, *Measurer(HeaderFont()));
}

grid::ColumnStrip CellGrid::Strip() const {
    return grid::ColumnStrip{d->m_model.Columns(), d->m_model.ColOrder(),       SBGetValue(0),
                             FreezeAtCol(),        d->m_metrics.RowNumberWidth, d->m_metrics.RowIndent};
}

bool CellGrid::ColHasRowIndent(int32_t col) const {
    return Strip().hasRowIndent(col);
}

grid::ColumnEdges CellGrid::ColumnBounds(int32_t col) const {
    return grid::ColumnBounds(Strip(), col);
}

int32_t CellGrid::ColumnFromX(float x) const {
    return grid::ColumnFromX(Strip(), x);
}

int32_t CellGrid::RowFromY(float y) const {
    return grid::RowFromY(d->m_model, SBGetValue(1), d->m_metrics.HeaderBandHeight, y);
}

int32_t CellGrid::PageTopRow(int32_t row) const {
    return grid::PageTopRow(d->m_model, row, d->m_metrics.HeaderBandHeight, ScaleHeight());
}

grid::PixelRect CellGrid::CellRect(int32_t row, int32_t col, int32_t rowTop, int32_t kind) const {
    const grid::CellRectMetrics metrics{d->m_metrics.RowNumberWidth, d->m_metrics.CheckBoxSize,
                                        d->m_metrics.ImageWidthPx, d->m_metrics.ImageHeightPx};
    return grid::CellRect(d->m_model, row, col, rowTop, kind, metrics);
}

int32_t CellGrid::StepRowDown(int32_t from, int32_t step, int16_t allowMask) const {
    return grid::StepRowDown(d->m_model, from, step, allowMask);
}

int32_t CellGrid::StepRowUp(int32_t from, int32_t step, int16_t allowMask) const {
    return grid::StepRowUp(d->m_model, from, step, allowMask);
}

int32_t CellGrid::PrevEditableCol(int32_t from, bool fromEnd) {
    d->m_metrics.LastChosenCol = grid::PrevEditableCol(d->m_model, from, fromEnd);
    return d->m_metrics.LastChosenCol;
}

int32_t CellGrid::NextEditableCol(int32_t from, bool fromStart) {
    d->m_metrics.LastChosenCol = grid::NextEditableCol(d->m_model, from, fromStart);
    return d->m_metrics.LastChosenCol;
}

void CellGrid::RowAutoHeight(int32_t row) {
    ++d->m_drawCalls.RowAutoHeight;
    if (!AllowWordWrap() || row < 0 || row > d->m_model.LastRow()) return;
    d->m_model.setRowHeight(row, grid::AutoRowHeight(d->m_model.row(row), d->m_model.Columns(), *Measurer(CellFont()),
                                                     d->m_metrics.ExtraTextFlags, d->m_view.DefaultRowHeight,
                                                     MinVerticalOffset(), MaxLineCount()));
}

int32_t CellGrid::VisibleWidth() {
    if (!PaintEnabled()) SetScrollBars();
    return grid::VisibleWidthTwips(width(), SBGetVisible(1), BorderStyle(), d->m_metrics.RowNumberWidth);
}

int32_t CellGrid::VisibleHeight() {
    if (!PaintEnabled()) SetScrollBars();
    return grid::VisibleHeightTwips(height(), SBGetVisible(0), BorderStyle());
}

const grid::LayoutMetrics& CellGrid::layoutMetrics() const {
    return d->m_metrics;
}

int32_t CellGrid::LastChosenCol() const {
    return d->m_metrics.LastChosenCol;
}
