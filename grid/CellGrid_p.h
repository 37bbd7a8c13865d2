#pragma once

#include "grid/CellGrid.h"
#include "grid/grid_edit_session.h"
#include "grid/grid_image_list.h"
#include "grid/grid_input_controller.h"
#include "grid/grid_layout.h"
#include "grid/grid_model.h"
#include "grid/grid_painter.h"
#include "grid/grid_property_table.h"
#include "grid/grid_scroll_bars.h"
#include "grid/grid_selection.h"
#include "grid/grid_sort.h"
#include "grid/text_measure.h"

#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <cstdint>
#include <memory>

// The state behind CellGrid's public face, as Qt keeps a view's state in its private class. The data and the
// settings are plain values; the current cell, the input, the in-cell edit and the painting each have one owner
// (GridSelection, GridInputController, GridEditSession, GridPainter), which the CellGrid_*.cpp files drive.
class CellGridPrivate {
public:
    explicit CellGridPrivate(CellGrid& control) : q(&control) {}
    CellGridPrivate(const CellGridPrivate&) = delete;
    CellGridPrivate& operator=(const CellGridPrivate&) = delete;

    // A measurer of text in `font`: the real font, unless a test installed fixed widths.
    std::unique_ptr<grid::TextMeasurer> measurer(const QFont& font) const;

    CellGrid* const q; // the control whose state this is

    GridModel m_model;
    GridSelection m_selection{m_model};
    GridInputController m_input;
    GridEditSession m_edit;
    GridViewState m_view;
    bool m_anyCellChanged = false; // a cell's text was changed since the last Clear
    grid_sort::SortKeys m_sortKeys;
    GridSettings m_settings;
    grid::LayoutMetrics m_metrics;
    std::shared_ptr<const grid::TextMeasureSource> m_textMeasure;
    int16_t m_expandRowImage = 0; // the image of the mark that expands or shrinks a row
    GridImageListRef m_imageList;
    int32_t m_hostScaleMode = 0; // scale mode images are drawn in; never 0 once a list was attached
    GridPainter m_painter{{m_model, m_metrics, m_settings, m_selection, m_input.mouse(), m_view, m_imageList,
                           m_expandRowImage, [this](const QFont& font) { return measurer(font); }}};
    CellGrid::DrawCalls m_drawCalls;
    // Painting suspended by operations under way (SuspendRedraw); they nest.
    int m_redrawSuspensions = 0;

    bool m_englishLocale = false;
    // Scroll bars attached and the hand pointer loaded: the host runs, it is not being designed.
    bool m_running = false;
    bool m_ended = false;
    QString m_themeScheme; // the desktop's colour-scheme name as last read

    grid::GridScrollBars m_bars;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    bool m_useStandardBars = false;
    int32_t m_flatBarStyle = 0;
    QPointer<QObject> m_wheelForwarder;
    QPointer<QScrollBar> m_listenedBars[2]; // the bars whose actions reach HandleScroll

    // ------------------------------------------------------------------------------------------------
    // The control's working members, defined in the CellGrid_*.cpp file of their concern.

    // --- Data, rows, cells, selection, columns, sorting, search and CSV ---

    // Data model and view state (CellGrid.cpp).
    // Row -1 becomes the current row (or 0), a row past the end the last one, column -1 the current
    // column (or 0). False on an empty grid or for a column past the last.
    bool CheckRowCol(int32_t& Row, int32_t& Col) const;
    bool IsGridEditable() const;
    // The look a new cell gets: the grid's background, text colour and font.
    CellLook DefaultCellLook() const;

    // Painting switch (CellGrid.cpp).
    // Painting is on when the host's Redraw is on and no operation has suspended it. Suspensions nest,
    // so an operation inside another never turns painting back on early, and an error that leaves an
    // operation never leaves painting off.
    class SuspendRedraw {
    public:
        explicit SuspendRedraw(CellGridPrivate& grid) : m_grid(grid) { ++m_grid.m_redrawSuspensions; }
        ~SuspendRedraw() { --m_grid.m_redrawSuspensions; }
        SuspendRedraw(const SuspendRedraw&) = delete;
        SuspendRedraw& operator=(const SuspendRedraw&) = delete;

    private:
        CellGridPrivate& m_grid;
    };
    bool PaintEnabled() const;

    // Adding and removing rows (CellGrid_rows.cpp).
    // Keeps the current row on the row the user had when another row goes.
    void FollowCurrentRowAfterRemoval(int32_t removedRow);

    // Cells and the shared format table (CellGrid_cells.cpp).
    // Attribute codes of ApplyCellFormat and FormatCells.
    enum CellFormatKind : int32_t {
        kFormatBackColor = 1,
        kFormatForeColor = 4,
        kFormatImage = 8,
        kFormatFontName = 16,
        kFormatBold = 32,
        kFormatItalic = 64,
        kFormatUnderline = 128,
        kFormatHandPointer = 256,
        kFormatAlignment = 512,
    };
    // Moves a cell (record index, column index) to the shared entry of its look with one attribute
    // (background, text colour, image, font name or hand pointer) changed.
    void ApplyCellFormat(int32_t record, int32_t col, int32_t kind, const QVariant& value);
    // Marks a cell, its row and the grid as changed.
    void setCellChanged(int32_t Row, int32_t Col, bool on);
    // Stores a text (keeping totals and Boolean checks), re-measures the row and marks the cell changed.
    void StoreCellText(int32_t row, int32_t col, const QString& text);
    // The cell at a display row and column index, or GridError 9.
    const GridCell& CellAt(int32_t vRow, int32_t vCol) const;
    // GridError 9 unless the indexes name a cell.
    void RequireCell(int32_t vRow, int32_t vCol) const;
    // The look of a cell: its format entry's, or the grid's defaults while it has none.
    CellLook LookOf(const GridCell& cell) const;
    // One flag of a cell (unchecked indexes).
    bool CellFlag(int32_t vRow, int32_t vCol, int16_t mask) const;
    // Sets or clears one flag of a checked cell, then repaints.
    void setCellFlag(int32_t vRow, int32_t vCol, int16_t mask, bool on);
    // One look attribute of a checked cell through the format table, then repaints.
    void setCellLook(int32_t vRow, int32_t vCol, int32_t kind, const QVariant& value);
    // The image number a value names: a number as it is, any other value as an image-list key.
    // Nothing when the key cannot be resolved (no list, unknown key).
    std::optional<int32_t> ImageNumberOf(const QVariant& value) const;

    // Rows, current cell and selection (CellGrid_selection.cpp).
    // The row check of the row members: -1 the current row, past the end the last; false on an empty grid.
    bool CheckRow(int32_t& vRow) const;
    // The record shown at a checked row; none on an empty grid.
    const GridRow* CheckedRow(int32_t vRow) const;
    bool RowFlag(int32_t vRow, int16_t mask) const;
    // Sets or clears a flag of a checked row, then repaints.
    void setRowFlag(int32_t vRow, int16_t mask, bool on);
    // The same look attribute on every cell of a row, then one repaint.
    void setRowLook(int32_t vRow, int32_t kind, const QVariant& value);

    // Columns and column layout (CellGrid_columns.cpp; ScaleUnitsToPixelsX in CellGrid.cpp).
    const GridColumn& ColumnAt(int32_t vCol) const;
    GridColumn& ColumnAt(int32_t vCol);
    // Stores a column field and repaints.
    template <class Change> void ChangeColumn(int32_t vCol, Change&& change, bool repaint = true);
    void AutoSizeColumn(int32_t vCol);
    // A length in ScaleUnits as pixels (96 dots per inch, 15 twips per pixel), not yet rounded.
    double ScaleUnitsToPixelsX(double value) const;

    // Sorting (CellGrid_sort.cpp).
    // The steps work on a copy of RowOrder that Sort hands to the model when they are done.
    // Sorts display rows lo..hi of `order` by column `col` in GridSortState `state`, by the rule of the column's
    // type.
    void SortRange(std::vector<int32_t>& order, int32_t lo, int32_t hi, int32_t col, int32_t state);
    // Sorts every run of equal first-column texts by the second sort column.
    void SortSecondKey(std::vector<int32_t>& order);
    void SortRanges(std::vector<int32_t>& order, const std::vector<std::pair<int32_t, int32_t>>& ranges, int32_t col,
                    int32_t state);
    // The host's comparison through CustomSort, on copies of the texts.
    void SortCustom(std::vector<int32_t>& order, int32_t lo, int32_t hi, int32_t col, int32_t state);

    // Search, filter and totals line (CellGrid_filter.cpp).
    // What a number column shows in the totals line: its total, or its average over all rows.
    double TotalsLineValue(int32_t col) const;
    // Whether the cell of record `record` in column `col` matches a search text already in compared form.
    bool CellMatches(int32_t record, int32_t col, const QString& comparedSearch, int32_t mode, bool matchCase) const;
    // Hides the display rows from..LastRow whose record `hide` answers true for, and shows the others;
    // answers whether any changed.
    template <class Hide> bool SetRowsVisible(int32_t from, Hide&& hide);

    // CSV export (CellGrid_csv.cpp).
    // The desktop folder; empty, after telling the user, when there is none.
    QString DesktopPath() const;
    void ShellOpenFile(const QString& path) const;
    grid_csv::CsvTable CsvTableOf(bool visibleColsOnly, bool visibleRowsOnly, bool booleanAsText) const;

    // --- Properties, lifecycle, layout, headers, painting, themes and scroll bars ---

    // Whole-control properties (CellGrid_properties.cpp): what a setter does after storing its value.
    enum class FollowUp { None, Repaint, Refresh, MetricsRepaint, MetricsRefresh };
    template <class T> void SetProperty(T GridSettings::*field, T value, const char* key, FollowUp followUp);
    void DoFollowUp(FollowUp followUp);
    QString GridFontName() const;
    // The window takes its background from BackColorBkg.
    void ApplyWindowBackground();

    // Persisted property set and lifecycle (CellGrid_lifecycle.cpp).
    void UserControl_Initialize();
    // The font of the host window the grid sits on, as the default of its fonts.
    GridFont HostFont() const;
    GridSettings StoredSettings() const;
    void ApplyStoredSettings(const GridSettings& settings);
    void endControl(bool letEventsRun);

    // Layout and hit testing (CellGrid_layout.cpp).
    std::unique_ptr<grid::TextMeasurer> Measurer(const QFont& font) const;
    QFont CellFont() const;
    QFont HeaderFont() const;
    void ComputeMetrics();
    // The columns across the surface at the current horizontal scroll position.
    grid::ColumnStrip Strip() const;
    // Edges of a display column; a column scrolled off gets left = RowNumberWidth - 1 and right 0.
    grid::ColumnEdges ColumnBounds(int32_t col) const;
    // The display column (position) or row under a point of the client area, -1 for none.
    int32_t ColumnFromX(float x) const;
    int32_t RowFromY(float y) const;
    // The top row of the page that ends at `row` (PageUp), -1 when everything up to row 0 fits.
    int32_t PageTopRow(int32_t row) const;
    // The cell (kind grid::kCellArea), its check box or its image, for a row whose top is rowTop.
    grid::PixelRect CellRect(int32_t row, int32_t col, int32_t rowTop, int32_t kind) const;
    // The next acceptable row `step` rows below or above display row `from`; allowMask 512 accepts locked rows.
    int32_t StepRowDown(int32_t from, int32_t step, int16_t allowMask) const;
    int32_t StepRowUp(int32_t from, int32_t step, int16_t allowMask) const;
    // The previous or next shown, unlocked display column from position `from`, wrapping; both remember it as
    // LastChosenCol.
    int32_t PrevEditableCol(int32_t from, bool fromEnd);
    int32_t NextEditableCol(int32_t from, bool fromStart);
    // Recomputes the height of a display row from its word-wrapped cells (only with AllowWordWrap).
    void RowAutoHeight(int32_t row);
    // Display position last chosen by column navigation or a click.
    int32_t LastChosenCol() const;

    // Caption and headers (CellGrid_headers.cpp).
    grid::HeaderBandLook HeaderLook(const grid::TextMeasurer& headerMeasurer) const;
    // The caption band, when there is a caption.
    void DrawCaption();
    // Lays out the columns (their LeftPx) and paints every drawn header normal; answers RowNumberWidth plus
    // the widths of the drawn columns. singleLine: headings on one line (while a column is moved).
    int32_t DrawHeaders(bool singleLine);
    // One header at display position col in state 1 normal, 2 hot or 3 pressed, or the box over the
    // row-number band.
    void DrawHeader(int32_t col, int32_t state, bool singleLine, bool rowNumberBox);
    // Header backgrounds in the theme's colours, for the totals band too.
    void DrawXPHeader(QPainter& surface, const grid::PixelRect& rect, int32_t state, bool captionBand,
                      bool themeColors) const;
    void DrawGradientHeader(QPainter& surface, const grid::PixelRect& rect, int32_t state, bool captionBand,
                            bool systemColors) const;
    // Hot and pressed buttons end a pixel further left, and `rect` with them.
    void DrawOfficeButton(QPainter& surface, grid::PixelRect& rect, int32_t state) const;

    // Painting (CellGrid_paint.cpp; the rows and cells in GridPainter).
    // Paints the whole grid when `paint`, else only marks a repaint as pending.
    void DrawGrid(bool paint, bool noFocusRect = false);
    // Runs `draw` on the drawing surface: with the paint's own painter while a paint runs, else with one of
    // its own, showing the result afterwards (a header lit by the mouse, a new caption).
    void WithSurface(const std::function<void(QPainter&)>& draw);
    // Clears the drawing surface to the background colour.
    void ClearSurface();
    void ResizeSurfaceToClientArea();
    struct PaintColours;
    // One paint into the surface; answers whether the host should be asked for more rows.
    bool PaintSurface(QPainter& painter, bool noFocusRect);
    int32_t KeepCurrentRowInView(int32_t lastIndex, int32_t visRows);
    void ComputeRowNumberWidth(int32_t lastIndex);
    void PaintTotalsLine(QPainter& painter, int32_t y, int32_t totalRight, int32_t scrollCol);
    QString TotalsLineText(int32_t col) const;

    // Themes (CellGrid_theme.cpp).
    // The preset in force: the one the desktop's scheme calls for under ThemeAuto, else ThemeColor's own.
    void ApplyThemeColor();
    void DetectThemeColor();
    void ThemeSchemeName();
    bool AppThemed() const;
    void SetDefaultThemeColor(int32_t preset);

    // Scroll bars and scrolling into view (CellGrid_scroll.cpp).
    // Binds the bars to the window once the grid runs; until then no bar is touched.
    void SBAttach();
    void FlatScrollBarsOff();
    void FlatScrollBarsOn();
    void SBSetStyle(int32_t style);
    int32_t SBGetMax(int32_t bar) const;
    void SBSetMax(int32_t bar, int32_t v);
    int32_t SBGetMin(int32_t bar) const;
    void SBSetMin(int32_t bar, int32_t v);
    int32_t SBGetValue(int32_t bar) const;
    void SBSetValue(int32_t bar, int32_t v);
    // The lowest horizontal position the frozen columns leave: FreezeAtCol + 1, which stops at the largest Long
    // when every column is frozen (SBSetValue then moves nothing).
    int32_t FirstScrollableCol() const;
    bool SBGetVisible(int32_t bar) const;
    void SBSetVisible(int32_t bar, bool show);
    // The client area in pixels: the window less the bars shown (the grid's ScaleWidth and ScaleHeight).
    int32_t ScaleWidth() const;
    int32_t ScaleHeight() const;
    // Gives the bars their places along the right and bottom edges.
    void PlaceScrollBars();
    // The top edge of a display row when `topRow` (-1: the vertical position) is drawn first; -1 above it.
    int32_t RowTop(int32_t row, int32_t topRow = -1) const;
    // Rows of the default height that fit below the header band.
    int32_t VisibleRowCount() const;
    void SetScrollBars();
    void RecalculateScrollBars();
    // The scrolling steps of EnsureCellVisible: bring display row `row` and display position `col` into
    // view, raising Scroll.
    void ScrollCellIntoView(int32_t row, int32_t col);

    // --- Keyboard, in-cell editing, window messages, mouse, header gestures and tooltip ---
};

// Lets CellGrid members still write `SuspendRedraw suspended(*this);`.
class CellGrid::SuspendRedraw : public CellGridPrivate::SuspendRedraw { // transitional forward
public:
    explicit SuspendRedraw(CellGrid& grid) : CellGridPrivate::SuspendRedraw(*grid.d) {}
};
