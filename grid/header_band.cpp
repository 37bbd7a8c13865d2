/*
 * Lays out and paints the caption and the column headers of a grid from a look record and the
 * model's columns and column order. Layout walks the display positions and stores the left edge of
 * each drawn column in the model; painting reads it back, so drawHeaders lays out before it
 * paints, and a single header can later be repainted in another state from the stored edge. Stored
 * edges leave out the row-number band, whose width is added when painting. Painting and measuring
 * take heading text and flags from one method, so both break lines alike.
 */
#include "grid/header_band.h"

#include "grid/cell_number.h"
#include "grid/grid_model.h"
#include "grid/header_painter.h"
#include "grid/text_measure.h"
#include "platform/system_colors.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// Draws with the header font and colour and gives the surface its own back afterwards.
class HeaderPen {
public:
    HeaderPen(QPainter& surface, const HeaderBandLook& look) : m_surface(surface) {
        m_surface.save();
        m_surface.setFont(look.headerFont);
        m_surface.setPen(system_colors::toQColor(look.textColor));
    }
    // Runs on early returns too, so each save is matched by a restore and the header font and pen
    // do not leak into later painting.
    ~HeaderPen() { m_surface.restore(); }
    HeaderPen(const HeaderPen&) = delete;
    HeaderPen& operator=(const HeaderPen&) = delete;

private:
    QPainter& m_surface;
};

} // namespace

// The look, the model and its column order are kept by reference: they must outlive the band, and
// changes to them show at the next call.
HeaderBand::HeaderBand(const HeaderBandLook& look, GridModel& model)
    : m_look(look), m_model(model), m_colOrder(model.ColOrder()) {}

// `rect` is taken by value because the Office style shortens the rectangle it is handed.
void HeaderBand::paintBackground(QPainter& surface, PixelRect rect, int32_t state, bool captionBand) const {
    DrawHeaderBackground(surface, m_look.themeStyle, rect, state, captionBand, m_look.themeFrom, m_look.themeTo);
}

void HeaderBand::drawCaption(QPainter& surface) const {
    if (m_look.caption.isEmpty()) return;
    HeaderPen pen(surface, m_look);
    paintBackground(surface, PixelRect{-1, 0, m_look.captionRight, m_look.captionHeight}, kHeaderNormal, true);
    PixelRect text{14, m_look.captionHeight / 8, m_look.captionRight - 15, m_look.captionHeight};
    RenderText(surface, *m_look.headerMeasurer, m_look.caption, -1, text,
               m_look.captionAlignment | m_look.extraTextFlags | dt::kNoPrefix);
}

GridColumn* HeaderBand::drawnColumn(int32_t pos, int32_t scrollPos, int32_t freezeAtCol) const {
    const int32_t index = m_colOrder[pos];
    if (index < 0 || index >= m_model.Cols()) return nullptr;
    GridColumn& column = m_model.column(index);
    // Positions up to freezeAtCol stay in place while the others scroll: with scrollPos 5 and
    // freezeAtCol 1, positions 0, 1 and 5 onwards qualify.
    return (pos >= scrollPos || pos <= freezeAtCol) && column.Visible ? &column : nullptr;
}

int32_t HeaderBand::layOutColumns(int32_t scrollPos, int32_t freezeAtCol) {
    if (m_colOrder.empty()) return 0;
    int64_t x = 0;
    for (int32_t pos = 0; pos < static_cast<int32_t>(m_colOrder.size()); ++pos) {
        // Skipped columns take up no room and keep their old LeftPx. The running sum is 64-bit and
        // clamped on storing, so very wide grids do not wrap round.
        if (GridColumn* column = drawnColumn(pos, scrollPos, freezeAtCol)) {
            column->LeftPx = clampToLong(x);
            x += column->WidthPx;
        }
    }
    return clampToLong(m_look.rowNumberWidth + x);
}

int32_t HeaderBand::drawHeaders(QPainter& surface, int32_t scrollPos, int32_t freezeAtCol, bool singleLine) {
    const int32_t right = layOutColumns(scrollPos, freezeAtCol);
    if (m_colOrder.empty()) return right;
    if (m_look.showRowNumbers) drawHeader(surface, -1, kHeaderNormal, false, true);
    for (int32_t pos = 0; pos < static_cast<int32_t>(m_colOrder.size()); ++pos)
        if (drawnColumn(pos, scrollPos, freezeAtCol)) drawHeader(surface, pos, kHeaderNormal, singleLine, false);
    return right;
}

void HeaderBand::drawHeader(QPainter& surface, int32_t col, int32_t state, bool singleLine, bool rowNumberBox) const {
    if (!m_look.columnHeaders || (col < 0 && !rowNumberBox)) return;
    const int32_t rnw = m_look.rowNumberWidth;
    const int32_t top = m_look.captionHeight, bottom = m_look.headerBandHeight;
    if (rowNumberBox) {
        HeaderPen pen(surface, m_look);
        paintBackground(surface, PixelRect{-1, top, rnw, bottom}, kHeaderNormal, false);
        return;
    }
    if (col >= static_cast<int32_t>(m_colOrder.size())) return;
    const int32_t index = m_colOrder[col];
    if (index < 0 || index >= m_model.Cols()) return;
    const GridColumn& column = m_model.column(index);
    // A header that starts past the right edge would not show.
    if (int64_t(column.LeftPx) + rnw > surface.device()->width()) return;

    // A column being moved looks pressed whatever state was asked for, but the next check has the
    // last word: without columnsMove every header is normal.
    if (col == m_look.swapCol || col == m_look.dragCol) state = kHeaderPressed;
    if (!m_look.columnsMove) state = kHeaderNormal;
    HeaderPen pen(surface, m_look);
    const int32_t L = column.LeftPx, W = PaintedExtent(column.WidthPx);
    // Starts one pixel early so that neighbours overlap: with a row-number band of 30, L 100 and W
    // 80 the header spans 129 to 210, and the next one begins at 209.
    paintBackground(surface, PixelRect{L + rnw - 1, top, L + W + rnw, bottom}, state, false);

    if (showsSortArrow(W, index)) {
        const bool first = index == m_look.sortCol1;
        DrawSortArrow(surface, L + W + rnw - 12, top + 6, first ? 9 : 6, first ? 5 : 3, column.SortState);
    }
    PixelRect text{L + 5 + rnw, top, textEnd(column, index) + rnw, bottom};
    if (state == kHeaderHot) text.top -= 1;
    if (state == kHeaderPressed) text.top += 1;
    drawHeading(surface, column, text, singleLine);
}

int32_t HeaderBand::textEnd(const GridColumn& column, int32_t index) const {
    const int32_t W = PaintedExtent(column.WidthPx);
    // The sort arrow starts 12 pixels before the right edge, so a heading beside it stops at 13.
    // The result leaves out the row-number band.
    return column.LeftPx + W - (showsSortArrow(W, index) ? 13 : 6);
}

bool HeaderBand::showsSortArrow(int32_t width, int32_t index) const {
    return width > 8 && (index == m_look.sortCol1 || index == m_look.sortCol2);
}

HeaderBand::Heading HeaderBand::headingOf(const GridColumn& column, int32_t width, bool singleLine) const {
    const int common = m_look.extraTextFlags | dt::kNoPrefix;
    if (m_look.columnHeaderLines <= 1 || singleLine)
        return {column.Heading, column.Alignment | dt::kSingleLine | common};
    // Small headers give each line asked for a third of a line of height: a heading gets no more lines than
    // its band holds, or its last line would be cut off at the band's edge.
    const int lineHeight = std::max(m_look.headerMeasurer->lineHeight(), 1);
    const int bandLines = std::max((m_look.headerBandHeight - m_look.captionHeight) / lineHeight, 1);
    // A band 40 pixels high with lines of 16 holds two lines, so a heading allowed three gets two.
    const int maxLines = std::min<int>(m_look.columnHeaderLines, bandLines);
    const int flags = column.Alignment | dt::kWordBreak | dt::kWordEllipsis | common;
    const std::optional<QString> fitted = FitText(column.Heading, width, maxLines, *m_look.headerMeasurer);
    // A heading that cannot be fitted (too little room for the dots) is drawn as it is.
    if (!fitted) return {column.Heading, flags};
    return {HyphenateBrokenWords(column.Heading, *fitted, width, *m_look.headerMeasurer), flags};
}

TextLayout HeaderBand::headingLayout(int32_t index, bool singleLine) const {
    if (index < 0 || index >= m_model.Cols()) return {};
    const GridColumn& column = m_model.column(index);
    // LeftPx cancels out, so this is the width drawHeader leaves for the text, even before the
    // column has been laid out.
    const int32_t width = textEnd(column, index) - (column.LeftPx + 5);
    const Heading heading = headingOf(column, width, singleLine);
    return LayoutText(heading.text, heading.flags, width, *m_look.headerMeasurer);
}

void HeaderBand::drawHeading(QPainter& surface, const GridColumn& column, PixelRect text, bool singleLine) const {
    const Heading heading = headingOf(column, text.width(), singleLine);
    if (!(heading.flags & dt::kSingleLine)) {
        const TextMeasurer& measurer = *m_look.headerMeasurer;
        const int lines = static_cast<int>(heading.text.count(QStringLiteral("\r\n"))) + 1;
        // Centres the block of lines by moving its top: two lines of 13 in a band of 40 leave 14
        // spare, so the text starts 7 lower. Lines that need more than the band give a negative
        // spare and start above it.
        const double spare = m_look.headerBandHeight - m_look.captionHeight - lines * measurer.lineHeight();
        text.top += static_cast<int32_t>(std::nearbyint(spare / 2));
    }
    RenderText(surface, *m_look.headerMeasurer, heading.text, -1, text, heading.flags);
}

} // namespace grid
