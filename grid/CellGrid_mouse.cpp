// Mouse handling: selecting rows by clicking and dragging, check boxes, clicks on cell images and
// buttons, the edit triggers, the hand pointer and the drop of a file name into a cell.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_editor.h"
#include "grid/grid_keys.h"
#include "grid/grid_layout.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <cmath>

using grid_mouse::kLeftButton;

namespace {

constexpr int16_t kPointerHand = 99;

// The first file of a drop, when the drop carries files.
QString firstDroppedFile(const QMimeData& data) {
    if (!data.hasUrls() || data.urls().isEmpty()) return QString();
    return data.urls().first().toLocalFile();
}

} // namespace

void CellGridPrivate::SetUpMouse() {
    q->setMouseTracking(true);
    q->setAcceptDrops(true);
    m_input.toolTip().timer.setSingleShot(true);
    QObject::connect(&m_input.toolTip().timer, &QTimer::timeout, q, &CellGrid::tmrToolTip_Timer);
    m_input.autoScroll().timer.setInterval(CellGrid::kAutoScrollStepMs);
    QObject::connect(&m_input.autoScroll().timer, &QTimer::timeout, q, &CellGrid::tmrAutoScroll_Timer);
}

void CellGridPrivate::ClearMouseState() {
    StopAutoScroll();
    CancelToolTip();
    EndOfReleaseResets();
    m_input.header().hotCol = -1;
}

// --- Qt's events -----------------------------------------------------------------------------------

void CellGrid::mousePressEvent(QMouseEvent* event) {
    d->RunMouseSteps(d->m_input.mouseSteps().press(), *event);
}

void CellGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    d->RunMouseSteps(d->m_input.mouseSteps().doubleClick(), *event);
}

void CellGrid::mouseReleaseEvent(QMouseEvent* event) {
    d->RunMouseSteps(d->m_input.mouseSteps().release(), *event);
}

void CellGrid::mouseMoveEvent(QMouseEvent* event) {
    int16_t button = grid_mouse::buttonsHeld(event->buttons());
    int16_t shift = grid_keys::shiftStateFromQt(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    d->UserControl_MouseMove(button, shift, x, y);
}

void CellGridPrivate::RunMouseSteps(grid_mouse::MouseStepOrder::Steps steps, const QMouseEvent& event) {
    int16_t button = grid_mouse::buttonCode(event.button());
    int16_t shift = grid_keys::shiftStateFromQt(event.modifiers());
    float x = static_cast<float>(event.position().x());
    float y = static_cast<float>(event.position().y());
    // A host may close the window holding the grid from any of its handlers.
    const QPointer<CellGrid> alive(q);
    switch (steps.first) {
    case grid_mouse::MouseStep::Down:
        UserControl_MouseDown(button, shift, x, y);
        break;
    case grid_mouse::MouseStep::Up:
        UserControl_MouseUp(button, shift, x, y);
        break;
    case grid_mouse::MouseStep::DblClick:
        UserControl_DblClick();
        break;
    case grid_mouse::MouseStep::Click:
        UserControl_Click();
        break;
    }
    if (steps.clickFollows && alive) UserControl_Click();
}

void CellGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (AllowEdit() && !firstDroppedFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CellGrid::dropEvent(QDropEvent* event) {
    d->UserControl_OLEDragDrop(*event->mimeData(), static_cast<float>(event->position().x()),
                               static_cast<float>(event->position().y()));
    event->acceptProposedAction();
}

// --- Button down -----------------------------------------------------------------------------------

void CellGridPrivate::UserControl_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y) {
    // A press ends a tooltip wait as well: the tooltip would only come up over what was just clicked.
    CancelToolTip();
    m_input.lockedHit().row = false;
    m_input.lockedHit().col = false;
    m_input.typing().lastShift = Shift;
    bool selectionChanged = false;
    if (Button != 0 && m_model.LastRow() >= 0) {
        if (!PressOnGrid(Button, Shift, X, Y, selectionChanged)) return;
        if (selectionChanged) emit q->SelectionChanged();
    }
    emit q->MouseDown(Button, Shift, X, Y);
}

void CellGrid::UserControl_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y) {
    d->UserControl_MouseDown(Button, Shift, X, Y);
}

bool CellGridPrivate::PressOnGrid(int16_t Button, int16_t Shift, float X, float Y, bool& selectionChanged) {
    m_input.typing().lastKeyCode = 0;
    StopAutoScroll();
    const int32_t col = ColumnFromX(X);
    const int32_t row = m_input.header().resizeRow != -1 ? m_input.header().resizeRow : RowFromY(Y);
    m_input.mouse().pressX = static_cast<int32_t>(std::nearbyint(X));

    if (Button != kLeftButton) {
        OtherButtonPress(row, col, selectionChanged);
        return true;
    }
    if (row != -1 && RowIsLocked(row)) {
        m_input.lockedHit().row = true;
        m_input.lockedHit().col = true;
        // No row was pressed: the click that follows the release is no click on a row.
        m_selection.setAnchorRow(-1);
        return false;
    }
    // Qt keeps sending the moves to the grid while the button is held, also outside it.
    m_selection.setAnchorRow(row);
    m_input.mouse().leftButtonDown = true;
    if (Y < m_metrics.HeaderBandHeight) {
        HeaderPress(X);
        return true;
    }
    if (m_selection.anchorRow() == -1 || !UpdateCell(false)) return true;
    LeftPressOnRow(Shift, X, Y, col, selectionChanged);
    return true;
}

// Right and middle presses make the row under the mouse the selected one, for a context action, but keep
// a multiple selection it belongs to.
void CellGridPrivate::OtherButtonPress(int32_t row, int32_t col, bool& selectionChanged) {
    m_selection.setAnchorRow(row);
    if (row == -1) return;
    if (m_selection.isSelected(row) && q->MultiSelect() != 0) return;
    if (!UpdateCell(false)) return;
    q->EnsureCellVisible(row, col, false, true);
    selectionChanged = m_selection.selectOnly(row, row);
    DrawGrid(PaintEnabled());
}

void CellGridPrivate::LeftPressOnRow(int16_t Shift, float X, float Y, int32_t col, bool& selectionChanged) {
    const int32_t row = m_selection.anchorRow();
    const GridColumn* column = col >= 0 && col < q->Cols() ? &m_model.Columns()[m_model.ColOrder()[col]] : nullptr;
    bool repaint = false;
    if (X <= m_metrics.RowNumberWidth + 15 && q->RowCheckBoxes()) {
        // The row's check box: the selection stays as it is, and no drag selection starts.
        m_input.mouse().leftButtonDown = false;
        m_model.setRowFlag(row, GridFlag::kRowChecked, !BitIsSet(m_model.row(row).Flags, GridFlag::kRowChecked));
        emit q->RowCheckToggled(row);
        repaint = true;
    } else {
        // A locked column's cells cannot be changed, so neither can its check boxes.
        if (column && IsGridEditable() && column->DataType == ColTypeBoolean && !column->Locked) {
            const grid::PixelRect box = CellRect(row, col, RowTop(row), grid::kCellCheckBox);
            const int32_t size = m_metrics.CheckBoxSize;
            if (X >= box.left && X <= box.left + size && Y >= box.top && Y <= box.top + size) {
                repaint = true;
                ToggleBooleanCell(row, m_model.ColOrder()[col]);
            }
        }
        const bool wasSelected = m_selection.isSelected(row);
        selectionChanged = m_selection.applyLeftPress(q->MultiSelect(), Shift, wasSelected);
        if (q->EnsureCellVisible(row, col, false, true)) repaint = true;
    }
    // A button cell is drawn pressed while the button is held.
    if (repaint || (column && column->DataType == ColTypeButton)) DrawGrid(PaintEnabled());
}

bool CellGridPrivate::RowIsLocked(int32_t row) const {
    return BitIsSet(m_model.row(row).Flags, GridFlag::kRowLocked);
}

// --- Mouse move ------------------------------------------------------------------------------------

void CellGridPrivate::UserControl_MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y) {
    m_input.lockedHit().col = false;
    if (m_model.LastRow() >= 0) {
        const int32_t col = ColumnFromX(X);
        const int32_t row = RowFromY(Y);
        if (col != m_input.mouse().colPos || row != m_input.mouse().rowPos) {
            HideToolTip();
            m_input.mouse().colPos = col;
            m_input.mouse().rowPos = row;
            if (row == -1)
                CancelToolTip();
            else
                ToolTipDelay(row, col);
        }
        HeaderFeedback(Button, Y);
        if (Button == kLeftButton) {
            if (m_input.header().resizeRow != -1 || m_input.header().resizeCol != -1)
                LiveResize(X, Y);
            else if (m_selection.anchorRow() != -1)
                DragSelect(Shift, Y);
            else if (!m_edit.isOpen())
                ColumnMoveFeedback(X);
        } else if (Button == 0) {
            BorderScan(X, Y);
        }
        HandPointerFollowsMouse();
    }
    emit q->MouseMove(Button, Shift, X, Y);
}

void CellGrid::UserControl_MouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y) {
    d->UserControl_MouseMove(Button, Shift, X, Y);
}

void CellGridPrivate::DragSelect(int16_t Shift, float Y) {
    if (!m_input.mouse().leftButtonDown) return;
    if (Y < 0) {
        AutoScrollSelect(1);
    } else if (Y > ScaleHeight()) {
        AutoScrollSelect(2);
    } else if (Shift == 0 && m_input.mouse().rowPos >= 0) {
        if (m_input.autoScroll().direction != 0) {
            // Back over the rows: the automatic scroll ends, and the next move selects again.
            StopAutoScroll();
            return;
        }
        const int32_t row = m_input.mouse().rowPos;
        m_selection.selectOnly(q->MultiSelect() == 0 ? row : m_selection.anchorRow(), row);
        if (q->EnsureCellVisible(row, m_input.mouse().colPos, false, true)) {
            emit q->SelectionChanged();
            DrawGrid(PaintEnabled());
        }
    }
}

void CellGridPrivate::HandPointerFollowsMouse() {
    if (m_input.mouse().rowPos == -1) return;
    // On a row border the resize pointer stays, so that the user sees the border can be dragged.
    if (m_input.header().resizeRow != -1 && m_input.mouse().pointer == 7) return;
    const int32_t col = m_input.mouse().colPos;
    bool hand = false;
    if (col >= 0 && col < q->Cols() && m_input.mouse().rowPos <= m_model.LastRow())
        hand = LookOf(m_model.cell(m_input.mouse().rowPos, m_model.ColOrder()[col])).HandPointer;
    SetHandPointer(hand);
}

void CellGridPrivate::SetHandPointer(bool on) {
    // Without the system's hand cursor (a grid that is being designed) the hand never shows.
    const bool haveHand = q->MouseIcon.shape() != Qt::ArrowCursor;
    if (on) {
        if (haveHand && m_input.mouse().pointer != kPointerHand) SetMousePointer(kPointerHand);
    } else if (m_input.mouse().pointer != 0) {
        SetMousePointer(0);
    }
}

void CellGridPrivate::SetMousePointer(int16_t code) {
    m_input.mouse().pointer = code;
    switch (code) {
    case 7:
        q->setCursor(Qt::SizeVerCursor);
        break;
    case 9:
        q->setCursor(Qt::SizeHorCursor);
        break;
    case kPointerHand:
        q->setCursor(q->MouseIcon);
        break;
    default:
        q->unsetCursor();
        break;
    }
}

// --- Automatic scroll of a drag selection ----------------------------------------------------------

// Every row of the scroll is a tick of the timer, each 25 ms after the one before, so the host's handlers
// that the scroll raises never run inside the mouse handler that started it.
void CellGridPrivate::AutoScrollSelect(int16_t direction) {
    // Every move outside the grid asks again; one scroll runs at a time.
    if (m_input.autoScroll().direction == direction && m_input.autoScroll().timer.isActive()) return;
    m_input.autoScroll().direction = direction;
    m_input.autoScroll().timer.start();
}

void CellGridPrivate::tmrAutoScroll_Timer() {
    const QPointer<CellGrid> alive(q);
    const bool more = m_input.autoScroll().direction != 0 && AutoScrollPass();
    if (alive && !more) m_input.autoScroll().timer.stop();
}

void CellGrid::tmrAutoScroll_Timer() {
    d->tmrAutoScroll_Timer();
}

void CellGridPrivate::StopAutoScroll() {
    m_input.autoScroll().direction = 0;
    m_input.autoScroll().timer.stop();
}

bool CellGridPrivate::AutoScrollPass() {
    constexpr int kVertical = grid::GridScrollBars::kVertical;
    const int32_t top = SBGetValue(kVertical);
    if (m_input.autoScroll().direction == 1) {
        if (SBGetMin(kVertical) >= top) return false;
        m_selection.setRow(top); // the step starts from the top row
        const int32_t newTop = StepRowUp(top, 1, 0);
        SBSetValue(kVertical, newTop);
        if (q->MultiSelect() != 0) {
            m_model.setRowFlag(newTop, GridFlag::kRowSelected, true);
        } else {
            m_selection.setRow(newTop);
            m_selection.selectOnly(newTop, newTop);
        }
    } else {
        if (top >= SBGetMax(kVertical)) return false;
        m_selection.setRow(top);
        const int32_t visible = VisibleRowCount();
        const int32_t newTop = StepRowDown(top, 1, 0);
        SBSetValue(kVertical, newTop);
        const int32_t last = m_model.LastRow();
        if (q->MultiSelect() != 0) {
            int32_t from = newTop;
            int32_t to = std::min(newTop + visible, last);
            m_selection.selectRange(true, from, to);
        } else {
            m_selection.setRow(std::min(newTop + visible - 1, last));
            m_selection.selectOnly(m_selection.row(), m_selection.row());
        }
    }
    // The host's handlers may end the grid's window; nothing of it is touched after that.
    const QPointer<CellGrid> alive(q);
    emit q->RowColChanged();
    if (!alive) return false;
    emit q->SelectionChanged();
    if (!alive) return false;
    emit q->Scroll();
    if (!alive) return false;
    DrawGrid(PaintEnabled());
    return true;
}

// --- Button up -------------------------------------------------------------------------------------

void CellGridPrivate::UserControl_MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y) {
    if (q->Cols() == 0) return;
    if (Button == kLeftButton && !LeftRelease(Shift, X, Y)) return;

    m_input.mouse().leftButtonDown = false;
    const int32_t row = m_input.mouse().rowPos;
    const int32_t col = m_input.mouse().colPos;
    if (row != -1 && col != -1 && row <= m_model.LastRow() && col < q->Cols()) {
        const int32_t index = m_model.ColOrder()[col];
        if (m_model.Columns()[index].DataType == ColTypeButton) {
            DrawGrid(PaintEnabled()); // the button comes up
            emit q->CellButtonClick(row, index);
        }
        if (q->IsHandPointer()) emit q->CellHandClick(row, index, m_input.typing().lastShift);
    } else if (m_selection.anchorRow() == -1) {
        DrawGrid(PaintEnabled());
    }
    EndOfReleaseResets();
    StopAutoScroll();
    if (m_selection.anchorRow() == -1) DrawHeaders(false);
    emit q->MouseUp(Button, Shift, X, Y);
    m_input.typing().lastShift = Shift;
}

void CellGrid::UserControl_MouseUp(int16_t& Button, int16_t& Shift, float& X, float& Y) {
    d->UserControl_MouseUp(Button, Shift, X, Y);
}

bool CellGridPrivate::LeftRelease(int16_t Shift, float X, float Y) {
    const int32_t col = ColumnFromX(X);
    const int32_t row = RowFromY(Y);
    if (row != -1 && RowIsLocked(row)) {
        m_input.lockedHit().row = true;
        m_input.lockedHit().col = true;
        m_selection.clearSelected();
        q->RowColSet(m_selection.row(), m_selection.colPos());
        if (col != -1 && col < q->Cols()) emit q->ColumnClick(m_model.ColOrder()[col]);
        return false;
    }
    if (HeaderGestureRunning() || row == -1)
        EndHeaderGesture(Shift, col, row);
    else if (m_selection.anchorRow() == -1)
        DrawHeaders(false);
    else if (m_input.mouse().rowPos >= 0 && m_input.mouse().colPos >= 0)
        ReleaseOnCell(X, Y);
    return true;
}

void CellGridPrivate::ReleaseOnCell(float X, float Y) {
    const int32_t row = m_input.mouse().rowPos;
    const int32_t col = m_input.mouse().colPos;
    if (row > m_model.LastRow() || col >= q->Cols()) return;
    m_metrics.LastChosenCol = col;
    const int32_t index = m_model.ColOrder()[col];
    const GridCell& cell = m_model.cell(row, index);
    const grid::PixelRect image = CellRect(row, col, RowTop(row), grid::kCellImage);
    const bool onImage = X >= image.left && X <= image.left + m_metrics.ImageWidthPx && Y >= image.top &&
                         Y <= image.top + m_metrics.ImageHeightPx;
    if (LookOf(cell).ImageIndex != 0) {
        if (onImage) emit q->CellImageClick(row, index);
    } else if (BitIsSet(cell.Flags, GridFlag::kCellWordWrap) && q->AllowWordWrap() && q->ExpandRowImage().toInt() > 0) {
        // The mark of a word-wrapped cell switches its row between one line and all its lines.
        if (onImage) {
            const int32_t oneLine = q->MinVerticalOffset() * 2 + m_metrics.HeaderTextHeight + 2;
            q->setRowHeight(row, m_model.row(row).HeightPx == oneLine ? -1.0f : static_cast<float>(oneLine));
        }
    }
    emit q->ColumnClick(index);
}

// --- Click, double click and drop ------------------------------------------------------------------

bool CellGridPrivate::EditTriggerOnMouseRow(int32_t trigger) const {
    const int32_t row = m_input.mouse().rowPos;
    return row != -1 && !q->RowLocked(row) && (q->EditTrigger() & trigger) != 0;
}

void CellGridPrivate::UserControl_Click() {
    // The press made the clicked cell current: that is the cell the editor opens on.
    if (EditTriggerOnMouseRow(GridEditTrigger::kClick)) ToggleEdit(false);
    if (m_selection.anchorRow() == -1) return;
    emit q->Click();
    const int32_t col = m_input.mouse().colPos;
    const int32_t index = col >= 0 && col < q->Cols() ? m_model.ColOrder()[col] : -1;
    emit q->CellClick(m_input.mouse().rowPos, index, m_input.typing().lastShift);
}

void CellGrid::UserControl_Click() {
    d->UserControl_Click();
}

void CellGridPrivate::UserControl_DblClick() {
    if (EditTriggerOnMouseRow(GridEditTrigger::kDoubleClick)) {
        m_input.typing().lastKeyCode = grid_keys::kF2; // Left and Right then move the caret in the editor
        ToggleEdit(false);
    }
    if (m_selection.anchorRow() != -1)
        emit q->DblClick();
    else
        BorderDoubleClick();
}

void CellGrid::UserControl_DblClick() {
    d->UserControl_DblClick();
}

void CellGridPrivate::UserControl_OLEDragDrop(const QMimeData& Data, float X, float Y) {
    if (!q->AllowEdit()) return;
    const QString text = firstDroppedFile(Data);
    if (text.isEmpty()) return;
    const int32_t col = ColumnFromX(X);
    const int32_t row = RowFromY(Y);
    if (col == -1 || row == -1 || col >= q->Cols()) return;
    const int32_t index = m_model.ColOrder()[col];
    const int16_t type = m_model.Columns()[index].DataType;
    if (type == ColTypeNumber || type == ColTypeBoolean)
        q->setCellValue(row, index, text);
    else
        q->setCellText(row, index, text);
}

void CellGrid::UserControl_OLEDragDrop(const QMimeData& Data, float X, float Y) {
    d->UserControl_OLEDragDrop(Data, X, Y);
}

int16_t CellGrid::MousePointer() const {
    return d->m_input.mouse().pointer;
}

bool CellGrid::IsHandPointer() const {
    return d->m_input.mouse().pointer == kPointerHand;
}
