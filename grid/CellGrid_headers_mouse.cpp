// The mouse on column headers and on column and row borders: pressed and hot headers, sorting by a header
// click, moving columns by swapping or dragging their headers, resizing columns and rows, and automatic
// column widths by a double click on a border.
#include "grid/CellGrid.h"

#include "grid/grid_keys.h"
#include "grid/header_gestures.h"
#include "grid/header_painter.h"

#include <QApplication>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int16_t kRowResizePointer = 7;
constexpr int16_t kColumnResizePointer = 9;

int32_t rounded(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

} // namespace

void CellGrid::HeaderPress(float X) {
    // A press on a column border starts the border drag instead.
    if (!(AllowColumnSort() || AllowColumnSwap() || AllowColumnDrag()) || m_MousePointer == kColumnResizePointer)
        return;
    m_state.HeaderPressCol = ColumnFromX(X);
    if (m_state.HeaderPressCol != -1) DrawHeader(m_state.HeaderPressCol, grid::kHeaderPressed, false, false);
}

void CellGrid::HeaderFeedback(int16_t Button, float Y) {
    if (!(AllowColumnSort() || AllowColumnSwap() || AllowColumnDrag())) return;
    const int32_t pressed = m_state.HeaderPressCol;
    if (pressed != -1) {
        const bool overIt = m_state.MouseRowPos == -1 && m_state.MouseColPos == pressed;
        DrawHeader(pressed, overIt ? grid::kHeaderPressed : grid::kHeaderNormal, false, false);
    }
    if (Button != 0 || !AllowColumnHover()) return;
    if (Y < m_metrics.HeaderBandHeight) {
        if (m_state.MouseColPos == m_HotHeaderCol) return;
        DrawHeaders(false);
        DrawHeader(m_state.MouseColPos, grid::kHeaderHot, false, false);
        m_HotHeaderCol = m_state.MouseColPos;
    } else if (m_HotHeaderCol != -1) {
        DrawHeaders(false); // which forgets the hot header
    }
}

void CellGrid::ColumnMoveFeedback(float X) {
    int32_t* moving = AllowColumnSwap() ? &m_SwapCol : AllowColumnDrag() ? &m_DragCol : nullptr;
    if (!moving) return;
    if (*moving == -1) {
        // A hand that shakes a little while clicking a header still clicks it: the move starts once the
        // mouse has gone the desktop's drag distance.
        if (m_state.HeaderPressCol < 0 || std::abs(X - PressX) < QApplication::startDragDistance()) return;
        *moving = m_state.HeaderPressCol;
    }
    // Laid out again, then the moving header is drawn where the mouse has taken it.
    DrawHeaders(true);
    GridColumn& column = m_model.column(m_model.ColOrder()[*moving]);
    column.LeftPx = rounded(column.LeftPx - (PressX - X));
    DrawHeader(*moving, grid::kHeaderPressed, true, false);
}

void CellGrid::BorderScan(float X, float Y) {
    int16_t pointer = 0;
    ResizeCol = -1;
    ResizeRow = -1;
    if (m_state.MouseRowPos == -1 && AllowColumnResizing()) {
        const int32_t col = grid::ColumnBorderAt(Strip(), X);
        if (col != -1) {
            pointer = kColumnResizePointer;
            ResizeCol = col;
            ResizeOriginX = rounded(X - m_model.Columns()[m_model.ColOrder()[col]].WidthPx);
        }
    }
    if (m_state.MouseRowPos != -1 && AllowRowResizing()) {
        const int32_t row = grid::RowBorderAt(m_model, SBGetValue(1), m_metrics.HeaderBandHeight, Y);
        if (row != -1) {
            pointer = kRowResizePointer;
            ResizeRow = row;
            ResizeOriginY = rounded(Y - m_model.row(row).HeightPx);
        }
    }
    if (m_MousePointer != pointer) SetMousePointer(pointer);
}

void CellGrid::LiveResize(float X, float Y) {
    if (ResizeRow != -1) {
        // A row lower than the default could no longer show a line of text.
        const int32_t height = rounded(Y - ResizeOriginY);
        if (height > m_state.DefaultRowHeight) {
            m_model.setRowHeight(ResizeRow, height);
            DrawGrid(PaintEnabled());
        }
    }
    if (ResizeCol != -1) {
        const int32_t width = rounded(X - ResizeOriginX);
        if (width >= grid::kMinDraggedWidthPx) {
            const int32_t index = m_model.ColOrder()[ResizeCol];
            GridColumn& column = m_model.column(index);
            column.WidthPx = width;
            column.Width = static_cast<float>(width / ScaleUnitsToPixelsX(1.0));
            DrawGrid(PaintEnabled());
            emit ColumnSizeChanged(index, column.MoveControl);
            if (m_edit.isOpen()) PositionEditor();
        }
    }
}

bool CellGrid::HeaderGestureRunning() const {
    return m_SwapCol != -1 || m_DragCol != -1 || ResizeCol != -1 || ResizeRow != -1;
}

void CellGrid::EndHeaderGesture(int16_t Shift, int32_t col, int32_t row) {
    if (col >= Cols()) col = -1;
    // A column released outside every column stays where it was, and no move is reported.
    if (m_SwapCol != -1) {
        if (col >= 0) m_model.swapColumns(m_SwapCol, col);
        DrawGrid(PaintEnabled());
        if (col >= 0) emit ColumnOrderChanged(col, m_SwapCol);
    } else if (m_DragCol != -1) {
        if (col >= 0 && col != m_DragCol) m_model.moveColumn(m_DragCol, col);
        RowColSet(m_selection.row(), LastChosenCol());
        DrawGrid(PaintEnabled());
        if (col >= 0) emit ColumnOrderChanged(col, m_DragCol);
    } else if (ResizeCol != -1 || ResizeRow != -1) {
        SetScrollBars();
        DrawGrid(PaintEnabled());
    } else if (row == -1) {
        if (col != -1 && col == m_state.HeaderPressCol) {
            if (AllowColumnSort())
                SortByHeaderClick(Shift);
            else
                DrawHeaders(false); // the pressed look goes
        }
        if (col != -1) emit ColumnClick(m_model.ColOrder()[col]);
    }
}

void CellGrid::SortByHeaderClick(int16_t Shift) {
    const int32_t clicked = m_model.ColOrder()[m_state.HeaderPressCol];
    const int32_t first = m_state.SortCol1;
    if ((Shift & grid_keys::kCtrlMask) && first != -1) {
        // Ctrl adds a second sort column, sorted the way the first one is.
        if (clicked != m_state.SortCol2) m_model.column(clicked).SortState = SortNone;
        Sort(first, m_model.column(first).SortState, clicked, -1);
    } else {
        if (clicked != first) {
            m_model.column(clicked).SortState = SortNone;
            m_state.SortCol2 = -1;
        }
        const int32_t second = m_state.SortCol2;
        Sort(clicked, -1, second, second != -1 ? m_model.Columns()[second].SortState : -1);
    }
    RowColSet(m_selection.row(), m_state.HeaderPressCol);
}

void CellGrid::EndOfReleaseResets() {
    m_state.HeaderPressCol = -1;
    m_SwapCol = -1;
    m_DragCol = -1;
    ResizeCol = -1;
    ResizeRow = -1;
}

void CellGrid::BorderDoubleClick() {
    // The zone of a column reaches past its right border, so near a border this is the column left of it.
    if (m_MousePointer != kColumnResizePointer || !AllowColumnResizing()) return;
    const int32_t index = MouseCol();
    if (index >= 0) ColWidthAutoSize(index);
}
