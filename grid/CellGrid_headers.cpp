// The caption band and the column headers of the grid, in the look of its ThemeStyle. Drawing all headers
// also lays out the columns (each drawn column's LeftPx), on which the cell rectangles rely.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"
#include "grid/system_colors.h"

#include "grid/header_band.h"
#include "grid/header_painter.h"
#include "grid/text_measure.h"

#include <cmath>

grid::HeaderBandLook CellGrid::HeaderLook(const grid::TextMeasurer& headerMeasurer) const {
    grid::HeaderBandLook look;
    look.themeStyle = ThemeStyle();
    look.themeFrom = grid::TranslateOleColor(ThemeCustomColorFrom());
    look.themeTo = grid::TranslateOleColor(ThemeCustomColorTo());
    look.headerFont = HeaderFont();
    look.headerMeasurer = &headerMeasurer;
    look.textColor = grid::TranslateOleColor(ForeColorHdr());
    look.extraTextFlags = d->m_metrics.ExtraTextFlags;
    look.caption = Caption();
    look.captionAlignment = CaptionAlignment();
    look.columnHeaders = ColumnHeaders();
    look.columnHeaderLines = ColumnHeaderLines();
    look.showRowNumbers = ShowRowNumbers();
    look.columnsMove = AllowColumnSort() || AllowColumnSwap() || AllowColumnDrag();
    look.captionHeight = d->m_metrics.CaptionHeight;
    look.headerBandHeight = d->m_metrics.HeaderBandHeight;
    look.rowNumberWidth = d->m_metrics.RowNumberWidth;
    look.sortCol1 = d->m_sortKeys.first;
    look.sortCol2 = d->m_sortKeys.second;
    look.swapCol = d->m_input.header().swapCol;
    look.dragCol = d->m_input.header().dragCol;
    return look;
}

void CellGrid::DrawCaption() {
    ++d->m_drawCalls.DrawCaption;
    if (Caption().isEmpty()) return;
    const grid::TextMeasurer& measurer = d->m_painter.measurer(HeaderFont());
    grid::HeaderBandLook look = HeaderLook(measurer);
    const double right = VisibleWidth() / double(grid::kTwipsPerPixel) + 1 + d->m_metrics.RowNumberWidth;
    look.captionRight = static_cast<int32_t>(std::nearbyint(right));
    const grid::HeaderBand band(look, d->m_model);
    WithSurface([&band](QPainter& surface) { band.drawCaption(surface); });
}

int32_t CellGrid::DrawHeaders(bool singleLine) {
    ++d->m_drawCalls.DrawHeaders;
    if (d->m_model.Cols() == 0) return 0;
    d->m_input.header().hotCol = -1;
    const grid::TextMeasurer& measurer = d->m_painter.measurer(HeaderFont());
    const grid::HeaderBandLook look = HeaderLook(measurer);
    grid::HeaderBand band(look, d->m_model);
    const int32_t scrollPos = SBGetValue(0);
    const int32_t right = band.layOutColumns(scrollPos, FreezeAtCol());
    WithSurface([&](QPainter& surface) { band.drawHeaders(surface, scrollPos, FreezeAtCol(), singleLine); });
    return right;
}

void CellGrid::DrawHeader(int32_t col, int32_t state, bool singleLine, bool rowNumberBox) {
    const grid::TextMeasurer& measurer = d->m_painter.measurer(HeaderFont());
    const grid::HeaderBandLook look = HeaderLook(measurer);
    const grid::HeaderBand band(look, d->m_model);
    WithSurface([&](QPainter& surface) { band.drawHeader(surface, col, state, singleLine, rowNumberBox); });
}

void CellGrid::DrawXPHeader(QPainter& surface, const grid::PixelRect& rect, int32_t state, bool captionBand,
                            bool themeColors) const {
    grid::DrawXPHeader(surface, rect, state, captionBand, themeColors, grid::TranslateOleColor(ThemeCustomColorFrom()),
                       grid::TranslateOleColor(ThemeCustomColorTo()));
}

void CellGrid::DrawGradientHeader(QPainter& surface, const grid::PixelRect& rect, int32_t state, bool captionBand,
                                  bool systemColors) const {
    grid::DrawGradientHeader(surface, rect, state, captionBand, systemColors,
                             grid::TranslateOleColor(ThemeCustomColorFrom()),
                             grid::TranslateOleColor(ThemeCustomColorTo()));
}

void CellGrid::DrawOfficeButton(QPainter& surface, grid::PixelRect& rect, int32_t state) const {
    grid::DrawOfficeButton(surface, rect, state, grid::TranslateOleColor(ThemeCustomColorFrom()),
                           grid::TranslateOleColor(ThemeCustomColorTo()));
}
