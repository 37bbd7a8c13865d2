// The caption band and the column headers of the grid, in the look of its ThemeStyle. Drawing all headers
// also lays out the columns (each drawn column's LeftPx), on which the cell rectangles rely.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"
#include "platform/system_colors.h"

#include "grid/header_band.h"
#include "grid/header_painter.h"
#include "grid/text_measure.h"

#include <cmath>

// Gathers settings, metrics, sort keys and any running column move into one value for HeaderBand.
// The drawing methods build it anew on each call, so a changed setting shows at the next draw
// without any notification.
grid::HeaderBandLook CellGridPrivate::HeaderLook(const grid::TextMeasurer& headerMeasurer) const {
    grid::HeaderBandLook look;
    look.themeStyle = m_settings.ThemeStyle;
    // An OLE colour can name a system colour instead of an RGB value, so colours are translated
    // before the band gets them.
    look.themeFrom = system_colors::TranslateOleColor(m_settings.ThemeCustomColorFrom);
    look.themeTo = system_colors::TranslateOleColor(m_settings.ThemeCustomColorTo);
    look.headerFont = HeaderFont();
    // Just the address is kept, so the measurer must outlive the look and any band that uses it.
    look.headerMeasurer = &headerMeasurer;
    look.textColor = system_colors::TranslateOleColor(m_settings.ForeColorHdr);
    look.extraTextFlags = m_metrics.ExtraTextFlags;
    look.caption = m_settings.Caption;
    look.captionAlignment = m_settings.CaptionAlignment;
    look.columnHeaders = m_settings.ColumnHeaders;
    look.columnHeaderLines = m_settings.ColumnHeaderLines;
    look.showRowNumbers = m_settings.ShowRowNumbers;
    // Sorting alone sets this too, although it moves no column.
    look.columnsMove = m_settings.AllowColumnSort || m_settings.AllowColumnSwap || m_settings.AllowColumnDrag;
    look.captionHeight = m_metrics.CaptionHeight;
    look.headerBandHeight = m_metrics.HeaderBandHeight;
    look.rowNumberWidth = m_metrics.RowNumberWidth;
    // The sort keys are column indexes, while swapCol and dragCol below are positions in ColOrder.
    // In all four -1 stands for none.
    look.sortCol1 = m_sortKeys.first;
    look.sortCol2 = m_sortKeys.second;
    look.swapCol = m_input.header().swapCol;
    look.dragCol = m_input.header().dragCol;
    return look;
}

void CellGridPrivate::DrawCaption() {
    ++m_drawCalls.DrawCaption;
    if (m_settings.Caption.isEmpty()) return;
    const grid::TextMeasurer& measurer = m_painter.measurer(HeaderFont());
    grid::HeaderBandLook look = HeaderLook(measurer);
    // VisibleWidth is in twips. The division is done in double and rounded once at the end: 200.4
    // pixels with row numbers 30 wide give 231.4, so the band ends at 231.
    const double right = q->VisibleWidth() / double(grid::kTwipsPerPixel) + 1 + m_metrics.RowNumberWidth;
    look.captionRight = static_cast<int32_t>(std::nearbyint(right));
    const grid::HeaderBand band(look, m_model);
    WithSurface([&band](QPainter& surface) { band.drawCaption(surface); });
}

// Returns what layOutColumns reports, or 0 without columns.
int32_t CellGridPrivate::DrawHeaders(bool singleLine) {
    ++m_drawCalls.DrawHeaders;
    if (m_model.Cols() == 0) return 0;
    // All headers are about to be redrawn, so none is hot any more. HeaderFeedback therefore sets
    // hotCol after its call to this method, not before.
    m_input.header().hotCol = -1;
    const grid::TextMeasurer& measurer = m_painter.measurer(HeaderFont());
    const grid::HeaderBandLook look = HeaderLook(measurer);
    grid::HeaderBand band(look, m_model);
    // Read once, so that layout and drawing work from the same scroll position.
    const int32_t scrollPos = SBGetValue(0);
    const int32_t right = band.layOutColumns(scrollPos, m_settings.FreezeAtCol);
    WithSurface([&](QPainter& surface) { band.drawHeaders(surface, scrollPos, m_settings.FreezeAtCol, singleLine); });
    return right;
}

// Draws one header without laying out the columns, so it relies on the LeftPx left by the last
// DrawHeaders. ColumnMoveFeedback shifts LeftPx between the two calls to make a header follow the
// mouse: LeftPx 100, pressed at 150 and now at 170, gives 120. col is a position in ColOrder.
void CellGridPrivate::DrawHeader(int32_t col, int32_t state, bool singleLine, bool rowNumberBox) {
    const grid::TextMeasurer& measurer = m_painter.measurer(HeaderFont());
    const grid::HeaderBandLook look = HeaderLook(measurer);
    const grid::HeaderBand band(look, m_model);
    WithSurface([&](QPainter& surface) { band.drawHeader(surface, col, state, singleLine, rowNumberBox); });
}

// Needs no surface. It measures with the same font and look as the drawing methods, so the layout
// fits what they draw.
grid::TextLayout CellGridPrivate::HeadingLayout(int32_t index) {
    const grid::TextMeasurer& measurer = m_painter.measurer(HeaderFont());
    const grid::HeaderBandLook look = HeaderLook(measurer);
    return grid::HeaderBand(look, m_model).headingLayout(index, false);
}

void CellGridPrivate::DrawXPHeader(QPainter& surface, const grid::PixelRect& rect, int32_t state, bool captionBand,
                                   bool themeColors) const {
    // The grid:: prefix is needed: the bare name would find this member, which hides the free
    // function. The same holds for the two methods below.
    grid::DrawXPHeader(surface, rect, state, captionBand, themeColors,
                       system_colors::TranslateOleColor(m_settings.ThemeCustomColorFrom),
                       system_colors::TranslateOleColor(m_settings.ThemeCustomColorTo));
}

void CellGridPrivate::DrawGradientHeader(QPainter& surface, const grid::PixelRect& rect, int32_t state,
                                         bool captionBand, bool systemColors) const {
    grid::DrawGradientHeader(surface, rect, state, captionBand, systemColors,
                             system_colors::TranslateOleColor(m_settings.ThemeCustomColorFrom),
                             system_colors::TranslateOleColor(m_settings.ThemeCustomColorTo));
}

// rect is passed on by non-const reference, so the caller's rectangle may come back changed; pass
// a copy if the original is still needed.
void CellGridPrivate::DrawOfficeButton(QPainter& surface, grid::PixelRect& rect, int32_t state) const {
    grid::DrawOfficeButton(surface, rect, state, system_colors::TranslateOleColor(m_settings.ThemeCustomColorFrom),
                           system_colors::TranslateOleColor(m_settings.ThemeCustomColorTo));
}

// Transitional forwards for the callers in other files.
