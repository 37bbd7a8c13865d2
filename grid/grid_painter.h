#pragma once

#include "grid/draw_primitives.h"
#include "grid/grid_image_list.h"
#include "grid/grid_layout.h"
#include "grid/grid_model.h"
#include "grid/grid_property_table.h"
#include "grid/grid_view_state.h"
#include "grid/text_width_cache.h"

#include <QFont>
#include <QImage>
#include <cstdint>

class GridSelection;
struct GridMouseState;
class QPainter;

// The look a cell without an entry of its own in the format table shows: the grid's background, text colour
// and font.
CellLook DefaultCellLookOf(const GridSettings& settings);

// What a paint reads, all owned by the grid: its data, layout and settings, the current cell, the mouse
// (a button cell under a held button is drawn pressed), the image list and the text measuring.
struct GridPaintSources {
    const GridModel& model;
    const grid::LayoutMetrics& metrics;
    const GridSettings& settings;
    const GridSelection& selection;
    const GridMouseState& mouse;
    const GridViewState& view;
    const GridImageListRef& imageList;
    const int16_t& expandRowImage; // the image of the mark that expands a wrapped row
    grid::TextWidthCache::Source measure;
};

// What the cell pass needs of the row being painted.
struct GridRowPaint {
    int32_t displayRow = 0;
    const GridRow* row = nullptr;
    int32_t top = 0;
    int32_t height = 0;
    bool selected = false;
    int32_t scrollCol = 0; // horizontal scroll position
    QFont cellFont;        // the grid's own font, built once per paint
};

// Paints the grid's rows, from the sources, into any QPainter, and keeps what a paint leaves for the next: the
// off-screen surface the window shows, the measured text widths and the count of rows painted above the top.
class GridPainter {
public:
    explicit GridPainter(GridPaintSources sources) : m_src(std::move(sources)) {}

    // The drawing surface: an image of the client area, cleared and painted in full by every paint and shown only
    // when finished, so the window never shows half a paint.
    QImage& surface() { return m_surface; }
    const QImage& surface() const { return m_surface; }
    void resizeSurface(QSize client);
    // The painter on the surface while a paint runs, so the bands and cells drawn meanwhile share it.
    QPainter* activePainter() const { return m_activePainter; }
    void setActivePainter(QPainter* painter) { m_activePainter = painter; }
    // Set while a paint runs, and for good once the grid has ended.
    bool busy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

    // Measures text in a font, remembering widths from paint to paint.
    const grid::TextMeasurer& measurer(const QFont& font);
    // Forgets every width, as when the measuring itself changes.
    void forgetWidths() { m_widths.clear(); }

    // Whether the first row painted from display row `topRow` on is an odd one, counting the painted rows from
    // the top of the grid.
    bool firstPaintedRowIsOdd(int32_t topRow);
    // Display position `position` is drawn at horizontal scroll position `scrollCol`: frozen ones, then those
    // from the scroll position on, when shown.
    bool positionPainted(int32_t position, int32_t scrollCol) const;

    // Whether a row is painted: hidden group headers are too.
    static bool rowIsPainted(const GridRow& row) { return row.Visible || row.GroupHeader; }

    // One row: its number (with ShowRowNumbers), its background or selection bar up to `totalRight`, and its
    // cells. headerColour is the OLE colour of the row-number cells; `even` the row's place in the alternation.
    void paintRow(QPainter& painter, GridRowPaint& row, int32_t totalRight, int32_t headerColour, bool even);
    // The cell pass over one row.
    void paintCells(QPainter& painter, const GridRowPaint& row);
    // The lines between the columns painted from horizontal position scrollCol, from the header band down to
    // `bottom`, in the RGB colour gridColour; the first column after the frozen ones gets a double line.
    void paintVerticalGridLines(QPainter& painter, int32_t bottom, int32_t scrollCol, int32_t gridColour) const;
    // The focus rectangle of the current row (FocusRectMode 1) or cell (2) in FocusRectStyle, over rows painted from
    // the view's first visible row; barPosition is the horizontal bar's, which places the current cell's column.
    void paintFocusRect(QPainter& painter, int32_t totalRight, int32_t barPosition) const;

private:
    void paintRowNumber(QPainter& painter, const GridRowPaint& row, int32_t headerColour);
    int32_t normalRowBackground(bool even) const;
    void paintSelectionBar(QPainter& painter, const GridRowPaint& row, int32_t totalRight, int32_t normalBackground);
    int32_t selectionColour(const GridRow& row) const;
    int32_t paintedRowsBetween(int32_t from, int32_t to) const;
    void paintCell(QPainter& painter, const GridRowPaint& row, int32_t position, int32_t x);
    void paintCellText(QPainter& painter, const GridRowPaint& row, int32_t position, int32_t cellImage,
                       grid::PixelRect textRect);
    // Answers the rectangle the picture took; an empty one when it drew nothing.
    grid::PixelRect paintCellPicture(QPainter& painter, const GridRowPaint& row, int32_t position,
                                     const QImage& picture);
    void paintCellImage(QPainter& painter, const GridRowPaint& row, int32_t position, int32_t cellImage,
                        grid::PixelRect& textRect);
    void paintButtonCell(QPainter& painter, grid::PixelRect rect, bool pressed) const;
    void drawCheckBox(QPainter& painter, grid::PixelRect rect, bool checked) const;
    // An image of the attached image list, in the selected look or drawn transparently.
    void drawListImage(QPainter& painter, int32_t index, int32_t x, int32_t y, bool selectedLook) const;
    grid::PixelRect cellPart(int32_t row, int32_t position, int32_t rowTop, int32_t kind) const;

    GridPaintSources m_src;
    QImage m_surface;
    QPainter* m_activePainter = nullptr;
    bool m_busy = false;
    // Where the last cell image of this paint sat below its row's top.
    int32_t m_lastImageTop = 0;
    // How many rows are painted above a top row, kept from paint to paint: counting them from the first row on
    // every paint would make a paint at the end of a long grid cost what the grid stores.
    struct PaintedRowsAbove {
        uint64_t rowsGeneration = 0;
        int32_t topRow = 0;
        int32_t count = 0;
    };
    PaintedRowsAbove m_paintedAbove;
    grid::TextWidthCache m_widths;
};
