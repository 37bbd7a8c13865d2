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

    // --- Keyboard, in-cell editing, window messages, mouse, header gestures and tooltip ---
};

// Lets CellGrid members still write `SuspendRedraw suspended(*this);`.
class CellGrid::SuspendRedraw : public CellGridPrivate::SuspendRedraw { // transitional forward
public:
    explicit SuspendRedraw(CellGrid& grid) : CellGridPrivate::SuspendRedraw(*grid.d) {}
};
