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
    // Painting suspended by operations under way (CellGrid::SuspendRedraw); they nest.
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

    // --- Properties, lifecycle, layout, headers, painting, themes and scroll bars ---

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
