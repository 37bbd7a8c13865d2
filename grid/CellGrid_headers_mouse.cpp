// The mouse on column headers and on column and row borders: pressed and hot headers, sorting by a header
// click, moving columns by swapping or dragging their headers, resizing columns and rows, and automatic
// column widths by a double click on a border.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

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

void CellGridPrivate::HeaderPress(float X) {
    // A press on a column border starts the border drag instead.
    if (!(q->AllowColumnSort() || q->AllowColumnSwap() || q->AllowColumnDrag()) ||
        m_input.mouse().pointer == kColumnResizePointer)
        return;
    m_input.header().pressCol = ColumnFromX(X);
    if (m_input.header().pressCol != -1) DrawHeader(m_input.header().pressCol, grid::kHeaderPressed, false, false);
}

void CellGridPrivate::HeaderFeedback(int16_t Button, float Y) {
    if (!(q->AllowColumnSort() || q->AllowColumnSwap() || q->AllowColumnDrag())) return;
    const int32_t pressed = m_input.header().pressCol;
    if (pressed != -1) {
        const bool overIt = m_input.mouse().rowPos == -1 && m_input.mouse().colPos == pressed;
        DrawHeader(pressed, overIt ? grid::kHeaderPressed : grid::kHeaderNormal, false, false);
    }
    if (Button != 0 || !q->AllowColumnHover()) return;
    if (Y < m_metrics.HeaderBandHeight) {
        if (m_input.mouse().colPos == m_input.header().hotCol) return;
        DrawHeaders(false);
        DrawHeader(m_input.mouse().colPos, grid::kHeaderHot, false, false);
        m_input.header().hotCol = m_input.mouse().colPos;
    } else if (m_input.header().hotCol != -1) {
        DrawHeaders(false); // which forgets the hot header
    }
}

void CellGridPrivate::ColumnMoveFeedback(float X) {
    int32_t* moving = q->AllowColumnSwap()   ? &m_input.header().swapCol
                      : q->AllowColumnDrag() ? &m_input.header().dragCol
                                             : nullptr;
    if (!moving) return;
    if (*moving == -1) {
        // A hand that shakes a little while clicking a header still clicks it: the move starts once the
        // mouse has gone the desktop's drag distance.
        if (m_input.header().pressCol < 0 || std::abs(X - m_input.mouse().pressX) < QApplication::startDragDistance())
            return;
        *moving = m_input.header().pressCol;
    }
    // Laid out again, then the moving header is drawn where the mouse has taken it.
    DrawHeaders(true);
    GridColumn& column = m_model.column(m_model.ColOrder()[*moving]);
    column.LeftPx = rounded(column.LeftPx - (m_input.mouse().pressX - X));
    DrawHeader(*moving, grid::kHeaderPressed, true, false);
}

void CellGridPrivate::BorderScan(float X, float Y) {
    int16_t pointer = 0;
    m_input.header().resizeCol = -1;
    m_input.header().resizeRow = -1;
    if (m_input.mouse().rowPos == -1 && q->AllowColumnResizing()) {
        const int32_t col = grid::ColumnBorderAt(Strip(), X);
        if (col != -1) {
            pointer = kColumnResizePointer;
            m_input.header().resizeCol = col;
            m_input.header().resizeOriginX = rounded(X - m_model.Columns()[m_model.ColOrder()[col]].WidthPx);
        }
    }
    if (m_input.mouse().rowPos != -1 && q->AllowRowResizing()) {
        const int32_t row = grid::RowBorderAt(m_model, SBGetValue(1), m_metrics.HeaderBandHeight, Y);
        if (row != -1) {
            pointer = kRowResizePointer;
            m_input.header().resizeRow = row;
            m_input.header().resizeOriginY = rounded(Y - m_model.row(row).HeightPx);
        }
    }
    if (m_input.mouse().pointer != pointer) SetMousePointer(pointer);
}

void CellGridPrivate::LiveResize(float X, float Y) {
    if (m_input.header().resizeRow != -1) {
        // A row lower than the default could no longer show a line of text.
        const int32_t height = rounded(Y - m_input.header().resizeOriginY);
        if (height > m_view.DefaultRowHeight) {
            m_model.setRowHeight(m_input.header().resizeRow, height);
            DrawGrid(PaintEnabled());
        }
    }
    if (m_input.header().resizeCol != -1) {
        const int32_t width = rounded(X - m_input.header().resizeOriginX);
        if (width >= grid::kMinDraggedWidthPx) {
            const int32_t index = m_model.ColOrder()[m_input.header().resizeCol];
            GridColumn& column = m_model.column(index);
            column.WidthPx = width;
            column.Width = static_cast<float>(width / ScaleUnitsToPixelsX(1.0));
            DrawGrid(PaintEnabled());
            emit q->ColumnSizeChanged(index, column.MoveControl);
            if (m_edit.isOpen()) PositionEditor();
        }
    }
}

bool CellGridPrivate::HeaderGestureRunning() const {
    return m_input.header().swapCol != -1 || m_input.header().dragCol != -1 || m_input.header().resizeCol != -1 ||
           m_input.header().resizeRow != -1;
}

void CellGridPrivate::EndHeaderGesture(int16_t Shift, int32_t col, int32_t row) {
    if (col >= q->Cols()) col = -1;
    // A column released outside every column stays where it was, and no move is reported.
    if (m_input.header().swapCol != -1) {
        if (col >= 0) m_model.swapColumns(m_input.header().swapCol, col);
        DrawGrid(PaintEnabled());
        if (col >= 0) emit q->ColumnOrderChanged(col, m_input.header().swapCol);
    } else if (m_input.header().dragCol != -1) {
        if (col >= 0 && col != m_input.header().dragCol) m_model.moveColumn(m_input.header().dragCol, col);
        q->RowColSet(m_selection.row(), LastChosenCol());
        DrawGrid(PaintEnabled());
        if (col >= 0) emit q->ColumnOrderChanged(col, m_input.header().dragCol);
    } else if (m_input.header().resizeCol != -1 || m_input.header().resizeRow != -1) {
        SetScrollBars();
        DrawGrid(PaintEnabled());
    } else if (row == -1) {
        if (col != -1 && col == m_input.header().pressCol) {
            if (q->AllowColumnSort())
                SortByHeaderClick(Shift);
            else
                DrawHeaders(false); // the pressed look goes
        }
        if (col != -1) emit q->ColumnClick(m_model.ColOrder()[col]);
    }
}

void CellGridPrivate::SortByHeaderClick(int16_t Shift) {
    const int32_t clicked = m_model.ColOrder()[m_input.header().pressCol];
    const int32_t first = m_sortKeys.first;
    if ((Shift & grid_keys::kCtrlMask) && first != -1) {
        // Ctrl adds a second sort column, sorted the way the first one is.
        if (clicked != m_sortKeys.second) m_model.column(clicked).SortState = SortNone;
        q->Sort(first, m_model.column(first).SortState, clicked, -1);
    } else {
        if (clicked != first) {
            m_model.column(clicked).SortState = SortNone;
            m_sortKeys.second = -1;
        }
        const int32_t second = m_sortKeys.second;
        q->Sort(clicked, -1, second, second != -1 ? m_model.Columns()[second].SortState : -1);
    }
    MakeColumnCurrentInPlace(m_input.header().pressCol);
}

void CellGridPrivate::MakeColumnCurrentInPlace(int32_t col) {
    // The clicked column becomes current where it stands: making a column current scrolls it to the left edge,
    // which after a click on a heading would leave only that column and those right of it in view. The sort has
    // already brought the current row into view; the columns stay as the user scrolled them.
    const int32_t left = m_bars.position(grid::GridScrollBars::kHorizontal);
    q->RowColSet(m_selection.row(), col);
    if (m_bars.position(grid::GridScrollBars::kHorizontal) == left) return;
    m_bars.setPosition(grid::GridScrollBars::kHorizontal, left);
    SetScrollBars();
    DrawGrid(PaintEnabled());
}

void CellGridPrivate::EndOfReleaseResets() {
    m_input.header().pressCol = -1;
    m_input.header().swapCol = -1;
    m_input.header().dragCol = -1;
    m_input.header().resizeCol = -1;
    m_input.header().resizeRow = -1;
}

void CellGridPrivate::BorderDoubleClick() {
    // The zone of a column reaches past its right border, so near a border this is the column left of it.
    if (m_input.mouse().pointer != kColumnResizePointer || !q->AllowColumnResizing()) return;
    const int32_t index = q->MouseCol();
    if (index >= 0) q->ColWidthAutoSize(index);
}
