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

void CellGrid::HeaderPress(float X) {
    // A press on a column border starts the border drag instead.
    if (!(AllowColumnSort() || AllowColumnSwap() || AllowColumnDrag()) ||
        d->m_input.mouse().pointer == kColumnResizePointer)
        return;
    d->m_input.header().pressCol = ColumnFromX(X);
    if (d->m_input.header().pressCol != -1)
        DrawHeader(d->m_input.header().pressCol, grid::kHeaderPressed, false, false);
}

void CellGrid::HeaderFeedback(int16_t Button, float Y) {
    if (!(AllowColumnSort() || AllowColumnSwap() || AllowColumnDrag())) return;
    const int32_t pressed = d->m_input.header().pressCol;
    if (pressed != -1) {
        const bool overIt = d->m_input.mouse().rowPos == -1 && d->m_input.mouse().colPos == pressed;
        DrawHeader(pressed, overIt ? grid::kHeaderPressed : grid::kHeaderNormal, false, false);
    }
    if (Button != 0 || !AllowColumnHover()) return;
    if (Y < d->m_metrics.HeaderBandHeight) {
        if (d->m_input.mouse().colPos == d->m_input.header().hotCol) return;
        DrawHeaders(false);
        DrawHeader(d->m_input.mouse().colPos, grid::kHeaderHot, false, false);
        d->m_input.header().hotCol = d->m_input.mouse().colPos;
    } else if (d->m_input.header().hotCol != -1) {
        DrawHeaders(false); // which forgets the hot header
    }
}

void CellGrid::ColumnMoveFeedback(float X) {
    int32_t* moving = AllowColumnSwap()   ? &d->m_input.header().swapCol
                      : AllowColumnDrag() ? &d->m_input.header().dragCol
                                          : nullptr;
    if (!moving) return;
    if (*moving == -1) {
        // A hand that shakes a little while clicking a header still clicks it: the move starts once the
        // mouse has gone the desktop's drag distance.
        if (d->m_input.header().pressCol < 0 ||
            std::abs(X - d->m_input.mouse().pressX) < QApplication::startDragDistance())
            return;
        *moving = d->m_input.header().pressCol;
    }
    // Laid out again, then the moving header is drawn where the mouse has taken it.
    DrawHeaders(true);
    GridColumn& column = d->m_model.column(d->m_model.ColOrder()[*moving]);
    column.LeftPx = rounded(column.LeftPx - (d->m_input.mouse().pressX - X));
    DrawHeader(*moving, grid::kHeaderPressed, true, false);
}

void CellGrid::BorderScan(float X, float Y) {
    int16_t pointer = 0;
    d->m_input.header().resizeCol = -1;
    d->m_input.header().resizeRow = -1;
    if (d->m_input.mouse().rowPos == -1 && AllowColumnResizing()) {
        const int32_t col = grid::ColumnBorderAt(Strip(), X);
        if (col != -1) {
            pointer = kColumnResizePointer;
            d->m_input.header().resizeCol = col;
            d->m_input.header().resizeOriginX = rounded(X - d->m_model.Columns()[d->m_model.ColOrder()[col]].WidthPx);
        }
    }
    if (d->m_input.mouse().rowPos != -1 && AllowRowResizing()) {
        const int32_t row = grid::RowBorderAt(d->m_model, SBGetValue(1), d->m_metrics.HeaderBandHeight, Y);
        if (row != -1) {
            pointer = kRowResizePointer;
            d->m_input.header().resizeRow = row;
            d->m_input.header().resizeOriginY = rounded(Y - d->m_model.row(row).HeightPx);
        }
    }
    if (d->m_input.mouse().pointer != pointer) SetMousePointer(pointer);
}

void CellGrid::LiveResize(float X, float Y) {
    if (d->m_input.header().resizeRow != -1) {
        // A row lower than the default could no longer show a line of text.
        const int32_t height = rounded(Y - d->m_input.header().resizeOriginY);
        if (height > d->m_view.DefaultRowHeight) {
            d->m_model.setRowHeight(d->m_input.header().resizeRow, height);
            DrawGrid(PaintEnabled());
        }
    }
    if (d->m_input.header().resizeCol != -1) {
        const int32_t width = rounded(X - d->m_input.header().resizeOriginX);
        if (width >= grid::kMinDraggedWidthPx) {
            const int32_t index = d->m_model.ColOrder()[d->m_input.header().resizeCol];
            GridColumn& column = d->m_model.column(index);
            column.WidthPx = width;
            column.Width = static_cast<float>(width / ScaleUnitsToPixelsX(1.0));
            DrawGrid(PaintEnabled());
            emit ColumnSizeChanged(index, column.MoveControl);
            if (d->m_edit.isOpen()) PositionEditor();
        }
    }
}

bool CellGrid::HeaderGestureRunning() const {
    return d->m_input.header().swapCol != -1 || d->m_input.header().dragCol != -1 ||
           d->m_input.header().resizeCol != -1 || d->m_input.header().resizeRow != -1;
}

void CellGrid::EndHeaderGesture(int16_t Shift, int32_t col, int32_t row) {
    if (col >= Cols()) col = -1;
    // A column released outside every column stays where it was, and no move is reported.
    if (d->m_input.header().swapCol != -1) {
        if (col >= 0) d->m_model.swapColumns(d->m_input.header().swapCol, col);
        DrawGrid(PaintEnabled());
        if (col >= 0) emit ColumnOrderChanged(col, d->m_input.header().swapCol);
    } else if (d->m_input.header().dragCol != -1) {
        if (col >= 0 && col != d->m_input.header().dragCol) d->m_model.moveColumn(d->m_input.header().dragCol, col);
        RowColSet(d->m_selection.row(), LastChosenCol());
        DrawGrid(PaintEnabled());
        if (col >= 0) emit ColumnOrderChanged(col, d->m_input.header().dragCol);
    } else if (d->m_input.header().resizeCol != -1 || d->m_input.header().resizeRow != -1) {
        SetScrollBars();
        DrawGrid(PaintEnabled());
    } else if (row == -1) {
        if (col != -1 && col == d->m_input.header().pressCol) {
            if (AllowColumnSort())
                SortByHeaderClick(Shift);
            else
                DrawHeaders(false); // the pressed look goes
        }
        if (col != -1) emit ColumnClick(d->m_model.ColOrder()[col]);
    }
}

void CellGrid::SortByHeaderClick(int16_t Shift) {
    const int32_t clicked = d->m_model.ColOrder()[d->m_input.header().pressCol];
    const int32_t first = d->m_sortKeys.first;
    if ((Shift & grid_keys::kCtrlMask) && first != -1) {
        // Ctrl adds a second sort column, sorted the way the first one is.
        if (clicked != d->m_sortKeys.second) d->m_model.column(clicked).SortState = SortNone;
        Sort(first, d->m_model.column(first).SortState, clicked, -1);
    } else {
        if (clicked != first) {
            d->m_model.column(clicked).SortState = SortNone;
            d->m_sortKeys.second = -1;
        }
        const int32_t second = d->m_sortKeys.second;
        Sort(clicked, -1, second, second != -1 ? d->m_model.Columns()[second].SortState : -1);
    }
    RowColSet(d->m_selection.row(), d->m_input.header().pressCol);
}

void CellGrid::EndOfReleaseResets() {
    d->m_input.header().pressCol = -1;
    d->m_input.header().swapCol = -1;
    d->m_input.header().dragCol = -1;
    d->m_input.header().resizeCol = -1;
    d->m_input.header().resizeRow = -1;
}

void CellGrid::BorderDoubleClick() {
    // The zone of a column reaches past its right border, so near a border this is the column left of it.
    if (d->m_input.mouse().pointer != kColumnResizePointer || !AllowColumnResizing()) return;
    const int32_t index = MouseCol();
    if (index >= 0) ColWidthAutoSize(index);
}
