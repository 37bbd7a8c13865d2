#pragma once

#include "grid/CellGrid.h"
#include "grid/cell_editor.h"
#include "grid/grid_draw_calls.h"
#include "grid/grid_edit_session.h"
#include "grid/grid_error.h"
#include "grid/grid_image_list.h"
#include "grid/grid_input_controller.h"
#include "grid/grid_layout.h"
#include "grid/grid_model.h"
#include "grid/grid_painter.h"
#include "grid/grid_property_table.h"
#include "grid/grid_scroll_bars.h"
#include "grid/grid_selection.h"
#include "grid/grid_sort.h"
#include "grid/grid_view_state.h"
#include "grid/text_measure.h"

#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <cstdint>
#include <memory>

namespace grid_csv {
struct CsvTable;
}
namespace grid {
struct HeaderBandLook;
}

// The state behind CellGrid's public face, as Qt keeps a view's state in its private class. The data and the
// settings are plain values; the current cell, the input, the in-cell edit and the painting each have one owner
// (GridSelection, GridInputController, GridEditSession, GridPainter), which the CellGrid_*.cpp files drive.
class CellGridPrivate {
public:
    explicit CellGridPrivate(CellGrid& control) : q(&control) {}
    CellGridPrivate(const CellGridPrivate&) = delete;
    CellGridPrivate& operator=(const CellGridPrivate&) = delete;

    // The state behind a control, for the accessors of the tests (grid/CellGrid_testing.h).
    static CellGridPrivate& get(const CellGrid& control) { return *control.d; }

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
    CellGrid::CustomSortHandler m_customSort;
    GridSettings m_settings;
    grid::LayoutMetrics m_metrics;
    std::shared_ptr<const grid::TextMeasureSource> m_textMeasure;
    int16_t m_expandRowImage = 0; // the image of the mark that expands or shrinks a row
    GridImageListRef m_imageList;
    int32_t m_hostScaleMode = 0; // scale mode images are drawn in; never 0 once a list was attached
    GridPainter m_painter{{m_model, m_metrics, m_settings, m_selection, m_input.mouse(), m_view, m_imageList,
                           m_expandRowImage, [this](const QFont& font) { return measurer(font); }}};
    GridDrawCalls m_drawCalls;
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
    // Refresh when painting is on, else mark layout and repaint as pending.
    void RequestRefresh();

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
    // The host's comparison through its CustomSort handler, on the range's texts taken once.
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
    // Whether a display column's text starts after the row indent (column 0, when the grid has one).
    bool ColHasRowIndent(int32_t col) const;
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
    // The heading of column index `index` as its header draws it.
    grid::TextLayout HeadingLayout(int32_t index);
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

    // Keyboard (CellGrid_keyboard.cpp).
    // The key handlers behind CellGrid's public ones of the same names.
    void UserControl_KeyDown(int16_t& KeyCode, int16_t& Shift);
    void UserControl_KeyPress(int16_t& KeyAscii);
    void UserControl_KeyUp(int16_t& KeyCode, int16_t& Shift);
    // Where a key-down moves the current cell, and what its common ending does.
    struct KeyMove {
        int32_t row;
        int32_t col;
        bool clearOthers = true;
        bool repaint = false;
    };
    void EnterEscapeKey(int16_t& KeyCode, KeyMove& move);
    void InsertKey(int16_t& KeyCode, KeyMove& move);
    void DeleteKey(KeyMove& move);
    bool SpaceKey(KeyMove& move);
    void SelectAllKey(int16_t& KeyCode, int16_t Shift, KeyMove& move);
    void UpDownKey(int16_t& KeyCode, int16_t Shift, KeyMove& move);
    void LeftRightKey(int16_t& KeyCode, KeyMove& move);
    void PageKey(int16_t& KeyCode, KeyMove& move);
    void HomeEndKey(int16_t& KeyCode, int16_t Shift, KeyMove& move);
    void FinishKeyMove(bool consumed, const KeyMove& move);
    // The next shown, unlocked row up or down from the current row; the first or last row at the ends.
    int32_t ClampToUnlockedRow(bool up);
    void IncrementalSearch(int16_t KeyAscii);
    // Inverts a Boolean cell as a click on its check box does, unless the host cancels. Answers false when
    // BeforeEdit cancelled.
    bool ToggleBooleanCell(int32_t row, int32_t col);

    // In-cell editing (CellGrid_edit.cpp).
    // The work of CellGrid's BindControl and UpdateCell.
    void BindControl(int32_t vCol, QWidget* Ctrl, int32_t MoveControl);
    bool UpdateCell(bool bAllowMove);
    // At creation: the grid takes the keyboard focus and sees every mouse move, and the built-in editor
    // hands its keys, characters and focus changes to the grid.
    void SetUpInput();
    void EditCell(int32_t row, int32_t col);
    void PositionEditor();
    // Commits the open edit or opens one on the current cell; false when the grid is not editable.
    bool ToggleEdit(bool allowMove);
    // Every character typed into the built-in editor: the column's input filter, then EditKeyPress.
    void txtEdit_KeyPress(int16_t& KeyAscii);
    void txtEdit_DblClick();
    // Replaces the text in the open editor (a blank start for ForceCellEdit).
    void SetEditorText(const QString& text);
    // Escape: the editor goes away and nothing is stored.
    void CancelEdit();
    void HideEditor();
    void EditorFocusLost(Qt::FocusReason reason);
    QWidget* BoundEditorOf(int32_t colIndex) const;
    QFont EditorFont(const GridCell& cell, const GridColumn& column) const;
    void StartBuiltInEditor(const GridCell& cell, const GridColumn& column);
    void StartBoundEditor(QWidget& editor, const GridCell& cell, const GridColumn& column);
    void PlaceBoundEditor(QWidget& editor, const GridColumn& column, int32_t left, int32_t right, int32_t top,
                          int32_t height);
    // Clear's reset of the input markers and hiding of the editor and tooltip boxes.
    void ClearInputState();

    // Window messages (CellGrid_messages.cpp).
    // The message handlers behind CellGrid's public ones of the same names.
    void HandleSetFocus();
    void HandleKillFocus();
    void HandleScroll(int32_t bar, int32_t code, bool wheel, int32_t trackPosition = 0);
    void HandleMouseInside();
    void HandleMouseLeave();
    void HandleThemeChange();
    int32_t ScrollLineTarget(int32_t bar, int32_t position, bool down, bool wheel);
    void ScrollBarAction(int32_t bar, int action);

    // Mouse (CellGrid_mouse.cpp).
    // The mouse handlers and the automatic scroll's timer behind CellGrid's public ones of the same names.
    void UserControl_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void UserControl_MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void UserControl_MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y);
    void UserControl_Click();
    void UserControl_DblClick();
    void UserControl_OLEDragDrop(const QMimeData& Data, float X, float Y);
    void tmrAutoScroll_Timer();
    // Mouse tracking, file drops and the timers of the mouse handling; run once at creation.
    void SetUpMouse();
    // Clear's reset of the mouse state: gestures, automatic scroll and tooltip.
    void ClearMouseState();
    void RunMouseSteps(grid_mouse::MouseStepOrder::Steps steps, const QMouseEvent& event);
    // The press of a button on a grid with rows; false when a locked row refuses it (no MouseDown then).
    bool PressOnGrid(int16_t Button, int16_t Shift, float X, float Y, bool& selectionChanged);
    void OtherButtonPress(int32_t row, int32_t col, bool& selectionChanged);
    void LeftPressOnRow(int16_t Shift, float X, float Y, int32_t col, bool& selectionChanged);
    // The trigger (a GridEditTrigger bit) is set and the row under the mouse can be edited.
    bool EditTriggerOnMouseRow(int32_t trigger) const;
    bool RowIsLocked(int32_t row) const;
    // The release of the left button; false when it ends on a locked row (no MouseUp then).
    bool LeftRelease(int16_t Shift, float X, float Y);
    // A release on the cell under the mouse: its image, the mark that expands its row, ColumnClick.
    void ReleaseOnCell(float X, float Y);
    void DragSelect(int16_t Shift, float Y);
    void AutoScrollSelect(int16_t direction);
    // One row of the automatic scroll; false when the end is reached.
    bool AutoScrollPass();
    void StopAutoScroll();
    // The hand pointer over cells that ask for it.
    void HandPointerFollowsMouse();
    void SetHandPointer(bool on);
    void SetMousePointer(int16_t code);

    // Header and border gestures (CellGrid_headers_mouse.cpp).
    // Pressed and hot headers, sorting by a header click, moving columns by swapping or dragging their
    // headers, resizing columns and rows on their borders, and automatic widths by a double click.
    void HeaderPress(float X);
    void HeaderFeedback(int16_t Button, float Y);
    void ColumnMoveFeedback(float X);
    void LiveResize(float X, float Y);
    // Sets the resize pointer and marker when the mouse is on a column or row border.
    void BorderScan(float X, float Y);
    bool HeaderGestureRunning() const;
    // The end of a header or border gesture at the left button's release over display position col.
    void EndHeaderGesture(int16_t Shift, int32_t col, int32_t row);
    void SortByHeaderClick(int16_t Shift);
    // Makes the column at display position col current on the current row, keeping the horizontal scroll.
    void MakeColumnCurrentInPlace(int32_t col);
    void EndOfReleaseResets();
    void BorderDoubleClick();

    // Cell tooltip (CellGrid_tooltip.cpp).
    // The tooltip timer's handler behind CellGrid's public one.
    void tmrToolTip_Timer();
    // Starts the wait for a cell (display row and position) unless one runs or the cell shows no tooltip.
    void ToolTipDelay(int32_t row, int32_t col);
    // Shows picToolTip for a cell whose text does not fit, else leaves it hidden.
    void ShowCellToolTip(int32_t row, int32_t col);
    // A cell that can have a tooltip: it exists, has a text and no check box, and no edit is open.
    bool CellHasToolTipText(int32_t row, int32_t col) const;
    // Hides the tooltip; a running wait goes on.
    void HideToolTip();
    // Hides the tooltip and ends a running wait without one.
    void CancelToolTip();
};
