// Geometry of the grid: layout metrics, where columns and rows lie for the current scroll positions, hit
// testing, cell rectangles, stepping between rows and columns, automatic row heights and the visible area.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/grid_layout.h"
#include "grid/text_measure.h"

#include <algorithm>

// Supplies the numbers that painting, mouse and keyboard code work with, mostly by handing the
// grid's state to free functions in namespace grid. ComputeMetrics fills m_metrics from the
// settings, images and header font, and the hit tests and rectangles read it, so it has to run
// again after one of these changes. Scroll positions are read from the bars at each call: bar 0
// counts columns, bar 1 rows. Text is measured through m_textMeasure if one is set, otherwise with
// the real fonts.
std::unique_ptr<grid::TextMeasurer> CellGridPrivate::measurer(const QFont& font) const {
    static const grid::FontTextMeasureSource realFonts;
    return (m_textMeasure ? *m_textMeasure : realFonts).measurerFor(font);
}

std::unique_ptr<grid::TextMeasurer> CellGridPrivate::Measurer(const QFont& font) const {
    return measurer(font);
}

// The stored font comes first because the tooltip and the editor change the widget's own font for
// a while; measuring with that one could give wrong heights.
QFont CellGridPrivate::CellFont() const {
    return m_settings.Font ? m_settings.Font->toQFont() : q->font();
}

// Without a header font the widget's font is used, not CellFont().
QFont CellGridPrivate::HeaderFont() const {
    return m_settings.FontHeader ? m_settings.FontHeader->toQFont() : q->font();
}

void CellGridPrivate::ComputeMetrics() {
    ++m_drawCalls.ComputeMetrics;
    grid::MetricSettings settings;
    settings.rowCheckBoxes = m_settings.RowCheckBoxes;
    settings.imageList = q->ImageList() != nullptr;
    if (q->ImageList()) settings.imageSize = q->ImageList()->ImageSize();
    // Stops at the first row with an image, since one is enough. On an empty grid the loop does
    // not run and the flag keeps its initial value.
    for (int32_t record = 0; record <= m_model.LastRow() && !settings.anyRowImage; ++record)
        settings.anyRowImage = m_model.RowRecords()[record].Image != 0;
    settings.hasCaption = !m_settings.Caption.isEmpty();
    settings.columnHeaders = m_settings.ColumnHeaders;
    settings.columnHeaderLines = m_settings.ColumnHeaderLines;
    settings.columnHeaderSmall = m_settings.ColumnHeaderSmall;
    settings.minRowHeightPx = ScaleUnitsToPixelsX(m_settings.MinRowHeight); // pixels are square at 96 dpi
    settings.minVerticalOffset = m_settings.MinVerticalOffset;
    settings.displayEllipsis = m_settings.DisplayEllipsis;
    // The header font is measured here; the cell font comes in through RowAutoHeight.
    grid::ComputeLayoutMetrics(m_metrics, m_view.DefaultRowHeight, settings, *Measurer(HeaderFont()));
}

// Built anew for each call, so ColumnBounds and ColumnFromX follow the horizontal bar and the
// column order without any cache to refresh.
grid::ColumnStrip CellGridPrivate::Strip() const {
    return grid::ColumnStrip{m_model.Columns(),      m_model.ColOrder(),       SBGetValue(0),
                             m_settings.FreezeAtCol, m_metrics.RowNumberWidth, m_metrics.RowIndent};
}

bool CellGridPrivate::ColHasRowIndent(int32_t col) const {
    return Strip().hasRowIndent(col);
}

grid::ColumnEdges CellGridPrivate::ColumnBounds(int32_t col) const {
    return grid::ColumnBounds(Strip(), col);
}

int32_t CellGridPrivate::ColumnFromX(float x) const {
    return grid::ColumnFromX(Strip(), x);
}

// Counting starts at the row the vertical bar stands on, below the header band.
int32_t CellGridPrivate::RowFromY(float y) const {
    return grid::RowFromY(m_model, SBGetValue(1), m_metrics.HeaderBandHeight, y);
}

int32_t CellGridPrivate::PageTopRow(int32_t row) const {
    return grid::PageTopRow(m_model, row, m_metrics.HeaderBandHeight, ScaleHeight());
}

// The caller passes rowTop, so it has to add up the heights of the rows above itself.
grid::PixelRect CellGridPrivate::CellRect(int32_t row, int32_t col, int32_t rowTop, int32_t kind) const {
    const grid::CellRectMetrics metrics{m_metrics.RowNumberWidth, m_metrics.CheckBoxSize, m_metrics.ImageWidthPx,
                                        m_metrics.ImageHeightPx};
    return grid::CellRect(m_model, row, col, rowTop, kind, metrics);
}

int32_t CellGridPrivate::StepRowDown(int32_t from, int32_t step, int16_t allowMask) const {
    return grid::StepRowDown(m_model, from, step, allowMask);
}

int32_t CellGridPrivate::StepRowUp(int32_t from, int32_t step, int16_t allowMask) const {
    return grid::StepRowUp(m_model, from, step, allowMask);
}

// Not a pure query: each call also overwrites LastChosenCol, even when the result is only used to
// scroll, as in ScrollLineTarget.
int32_t CellGridPrivate::PrevEditableCol(int32_t from, bool fromEnd) {
    m_metrics.LastChosenCol = grid::PrevEditableCol(m_model, from, fromEnd);
    return m_metrics.LastChosenCol;
}

int32_t CellGridPrivate::NextEditableCol(int32_t from, bool fromStart) {
    m_metrics.LastChosenCol = grid::NextEditableCol(m_model, from, fromStart);
    return m_metrics.LastChosenCol;
}

// Does nothing without word wrap or for a row outside the list, so callers need not check. The
// call counter goes up in those cases too.
void CellGridPrivate::RowAutoHeight(int32_t row) {
    ++m_drawCalls.RowAutoHeight;
    if (!m_settings.AllowWordWrap || row < 0 || row > m_model.LastRow()) return;
    m_model.setRowHeight(row, grid::AutoRowHeight(m_model.row(row), m_model.Columns(), *Measurer(CellFont()),
                                                  m_metrics.ExtraTextFlags, m_view.DefaultRowHeight,
                                                  m_settings.MinVerticalOffset, m_settings.MaxLineCount));
}

int32_t CellGrid::VisibleWidth() {
    // The width depends on whether the vertical bar shows. While painting is off the bars are
    // brought up to date first, so the answer fits the current rows.
    if (!d->PaintEnabled()) d->SetScrollBars();
    return grid::VisibleWidthTwips(width(), d->SBGetVisible(1), BorderStyle(), d->m_metrics.RowNumberWidth);
}

int32_t CellGrid::VisibleHeight() {
    if (!d->PaintEnabled()) d->SetScrollBars();
    // Here it is the horizontal bar, 0, that takes space away. The window's height goes in as
    // pixels and the result is in twips.
    return grid::VisibleHeightTwips(height(), d->SBGetVisible(0), BorderStyle());
}

int32_t CellGridPrivate::LastChosenCol() const {
    return m_metrics.LastChosenCol;
}

// Transitional forwards for the callers in other files.
