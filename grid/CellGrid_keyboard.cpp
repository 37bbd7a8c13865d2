// Keyboard handling: moving the current cell and the selection, paging, inserting and deleting rows,
// check boxes, the edit keys and the incremental search. The host's key events come last and cannot undo
// what the grid did.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"
#include "platform/clock.h"

#include <QKeyEvent>

using namespace grid_keys;

void CellGrid::keyPressEvent(QKeyEvent* event) {
    // Keys belong to the grid: none travels on to the window around it.
    event->accept();
    int16_t keyCode = keyCodeFromQt(event->key());
    int16_t shift = shiftStateFromQt(event->modifiers());
    if (keyCode != 0) UserControl_KeyDown(keyCode, shift);
    int16_t keyAscii = keyAsciiFromEvent(event->text(), event->modifiers());
    if (keyAscii != 0) UserControl_KeyPress(keyAscii);
}

void CellGrid::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // A held key repeats its key-down only; its key-up comes once, when it is let go.
    if (event->isAutoRepeat()) return;
    int16_t keyCode = keyCodeFromQt(event->key());
    int16_t shift = shiftStateFromQt(event->modifiers());
    if (keyCode != 0) UserControl_KeyUp(keyCode, shift);
}

void CellGrid::UserControl_KeyDown(int16_t& KeyCode, int16_t& Shift) {
    HideToolTip();
    d->m_input.lockedHit().row = false;
    d->m_input.lockedHit().col = false;
    d->m_input.typing().lastShift = Shift;
    int16_t incomingKey = KeyCode;
    KeyMove move{d->m_selection.row(), d->m_selection.colPos()};
    bool spaceConsumed = false;
    {
        SuspendRedraw suspended(*this);
        // Keys act on rows; on an empty grid only Insert has something to do.
        if (d->m_model.LastRow() >= 0 || KeyCode == kInsert) {
            switch (KeyCode) {
            case kReturn:
            case kEscape:
                EnterEscapeKey(KeyCode, move);
                break;
            case kInsert:
                InsertKey(KeyCode, move);
                break;
            case kDelete:
                if (AllowDelete() && !d->m_edit.isOpen()) {
                    DeleteKey(move);
                    KeyCode = 0;
                }
                break;
            case kF2:
                move.clearOthers = false;
                d->m_input.typing().lastKeyCode = kF2;
                if ((EditTrigger() & GridEditTrigger::kF2) && ToggleEdit(false)) KeyCode = 0;
                break;
            case kSpace:
                move.clearOthers = false;
                spaceConsumed = SpaceKey(move);
                if (spaceConsumed) KeyCode = 0;
                break;
            case kA:
                SelectAllKey(KeyCode, Shift, move);
                break;
            case kC:
            case kV:
                if (Shift & kCtrlMask) d->m_input.typing().searchBlocked = true;
                break;
            case kUp:
            case kDown:
                UpDownKey(KeyCode, Shift, move);
                break;
            case kLeft:
            case kRight:
                LeftRightKey(KeyCode, move);
                break;
            case kPageUp:
            case kPageDown:
                PageKey(KeyCode, move);
                break;
            case kHome:
            case kEnd:
                HomeEndKey(KeyCode, Shift, move);
                break;
            default:
                break;
            }
        }
    }
    FinishKeyMove(KeyCode == 0 && incomingKey != 0, move);
    // The host sees the key as it came in; what it does to the code changes nothing here.
    emit KeyDown(incomingKey, Shift);
}

void CellGrid::EnterEscapeKey(int16_t& KeyCode, KeyMove& move) {
    move.clearOthers = false;
    d->m_input.typing().lastKeyCode = KeyCode;
    if (EditTrigger() & GridEditTrigger::kTyping) {
        KeyCode = 0; // the character handler takes them
    } else if (KeyCode == kEscape) {
        CancelEdit();
        KeyCode = 0;
    } else if (ToggleEdit(false)) {
        KeyCode = 0;
    }
}

void CellGrid::InsertKey(int16_t& KeyCode, KeyMove& move) {
    d->m_input.typing().lastKeyCode = kInsert;
    KeyCode = 0;
    if (!AllowInsert() || d->m_edit.isOpen()) return;
    bool Cancel = false;
    emit BeforeInsert(d->m_selection.row(), Cancel);
    if (Cancel) return;
    const int32_t at = std::max(d->m_selection.row(), 0);
    const int32_t inserted = AddItem(QString(), at, false, true, false, true, 0);
    // The old current row moved down under the new one.
    d->m_selection.setRow(inserted + 1);
    RowColSet(inserted, d->m_selection.colPos());
    move.row = d->m_selection.row();
    move.col = d->m_selection.colPos();
    emit AfterInsert(d->m_selection.row());
    move.repaint = true;
}

void CellGrid::DeleteKey(KeyMove& move) {
    const int32_t row = d->m_selection.row();
    if (row < 0) return;
    if (FocusRectMode() == 2) {
        if (d->m_selection.colPos() < 0) return;
        const int32_t col = d->m_model.ColOrder().at(d->m_selection.colPos());
        const GridColumn& column = d->m_model.Columns()[col];
        if (column.DataType == ColTypeBoolean || column.Locked) return;
        bool Cancel = false;
        emit BeforeEdit(row, col, Cancel);
        emit BeforeDelete(row, Cancel);
        if (Cancel) return;
        // The cell is emptied without being marked changed; AfterEdit is only a notice here.
        d->m_model.setCellText(row, col, QString());
        QString vNewValue;
        bool ignored = false;
        emit AfterEdit(row, col, vNewValue, ignored);
        emit AfterDelete();
        move.repaint = true;
    } else {
        bool Cancel = false;
        emit BeforeDelete(row, Cancel);
        if (Cancel) return;
        RemoveItem(row);
        emit AfterDelete();
        move.repaint = true;
    }
    if (move.row > d->m_model.LastRow()) move.row = -1;
}

bool CellGrid::SpaceKey(KeyMove& move) {
    const int32_t row = d->m_selection.row();
    const int32_t colPos = d->m_selection.colPos();
    if (RowCheckBoxes()) {
        if (row < 0) return false;
        d->m_input.typing().searchBlocked = true;
        move.repaint = true;
        d->m_model.setRowFlag(row, GridFlag::kRowChecked, !BitIsSet(d->m_model.row(row).Flags, GridFlag::kRowChecked));
        emit RowCheckToggled(row);
        return true;
    }
    if (IsHandPointer()) {
        // The hand shows over the cell under the mouse, so that is the cell the click is for.
        if (d->m_input.mouse().rowPos >= 0 && d->m_input.mouse().colPos >= 0 && d->m_input.mouse().colPos < Cols())
            emit CellHandClick(d->m_input.mouse().rowPos, d->m_model.ColOrder()[d->m_input.mouse().colPos],
                               d->m_input.typing().lastShift);
        return false;
    }
    if (row < 0 || colPos < 0) return false;
    const int32_t col = d->m_model.ColOrder().at(colPos);
    const int16_t type = d->m_model.Columns()[col].DataType;
    if (type == ColTypeButton) {
        emit CellButtonClick(row, col);
        return false;
    }
    // A locked column's cells cannot be changed, so neither can its check boxes (a host may still have made
    // the column current).
    if (!IsGridEditable() || type != ColTypeBoolean || d->m_model.Columns()[col].Locked) return false;
    move.repaint = true;
    if (!ToggleBooleanCell(row, col)) return false;
    DrawGrid(true);
    return true;
}

bool CellGrid::ToggleBooleanCell(int32_t row, int32_t col) {
    bool Cancel = false;
    emit BeforeEdit(row, col, Cancel);
    if (Cancel) return false;
    const bool value = !BitIsSet(d->m_model.cell(row, col).Flags, GridFlag::kCellChecked);
    QString vNewValue = grid::booleanText(value);
    emit AfterEdit(row, col, vNewValue, Cancel);
    if (!Cancel) {
        d->m_model.setCellText(row, col, grid::booleanText(value));
        d->m_model.setCellFlag(row, col, GridFlag::kCellChecked, value);
        setCellChanged(row, col, true);
    }
    return true;
}

void CellGrid::SelectAllKey(int16_t& KeyCode, int16_t Shift, KeyMove& move) {
    move.clearOthers = false;
    if (MultiSelect() == 0 || !(Shift & kCtrlMask)) return;
    d->m_input.typing().searchBlocked = true;
    int32_t from = -1;
    int32_t to = -1;
    d->m_selection.selectRange(true, from, to);
    emit SelectionChanged();
    KeyCode = 0;
}

void CellGrid::UpDownKey(int16_t& KeyCode, int16_t Shift, KeyMove& move) {
    const bool up = KeyCode == kUp;
    d->m_input.typing().lastKeyCode = KeyCode;
    if (MultiSelect() & Shift & kShiftMask)
        move.clearOthers = false; // Shift in extended mode adds the new row to the selection
    // Up has no row to go up from without a current row; Down then starts at the first.
    if (up && d->m_selection.row() < 0) return;
    if (!UpdateCell(false)) return;
    const int32_t target = ClampToUnlockedRow(up);
    move.row = target;
    if (target != -1 && (target < d->m_view.FirstVisibleRow || target > d->m_view.LastVisibleRow)) {
        if (SBGetVisible(1))
            SBSetValue(1, target);
        else
            move.row = d->m_selection.row();
    }
    KeyCode = 0;
}

void CellGrid::LeftRightKey(int16_t& KeyCode, KeyMove& move) {
    const bool left = KeyCode == kLeft;
    if (!d->m_edit.isOpen()) {
        move.col =
            left ? PrevEditableCol(d->m_selection.colPos(), false) : NextEditableCol(d->m_selection.colPos(), false);
        d->m_input.typing().lastKeyCode = 0;
        KeyCode = 0;
        return;
    }
    // An edit opened by F2 or a double click keeps the arrows for its caret.
    if (d->m_input.typing().lastKeyCode == kF2 || d->m_edit.boundEditor()) return;
    CellEditor& editor = *txtEdit;
    const int caret = editor.hasSelectedText() ? editor.selectionStart() : editor.cursorPosition();
    const bool atEdge = left ? caret == 0 : caret >= editor.text().size();
    if (!atEdge) return;
    d->m_input.typing().lastKeyCode = KeyCode;
    if (ToggleEdit(false)) KeyCode = 0;
}

void CellGrid::PageKey(int16_t& KeyCode, KeyMove& move) {
    const bool down = KeyCode == kPageDown;
    d->m_input.typing().lastKeyCode = KeyCode;
    KeyCode = 0;
    if (d->m_edit.isOpen() || !UpdateCell(false)) return;
    // Paging scrolls the view only: the current cell and the selection stay.
    if (down) {
        if (d->m_selection.row() >= d->m_model.LastRow()) return;
        move.repaint = true;
        SBSetValue(1, std::min(d->m_view.LastVisibleRow, d->m_model.LastRow()));
    } else {
        if (d->m_selection.row() == -1) return;
        move.repaint = true;
        SBSetValue(1, std::max(PageTopRow(d->m_view.FirstVisibleRow), 0));
    }
}

void CellGrid::HomeEndKey(int16_t& KeyCode, int16_t Shift, KeyMove& move) {
    const bool home = KeyCode == kHome;
    d->m_input.typing().lastKeyCode = KeyCode;
    if (Shift & (kShiftMask | kCtrlMask)) {
        if (!UpdateCell(false)) return;
        const int32_t edgeRow = home ? 0 : d->m_model.LastRow();
        if ((Shift & kShiftMask) && MultiSelect() != 0 && d->m_selection.row() >= 0) {
            move.clearOthers = false;
            int32_t from = -1;
            int32_t to = -1;
            d->m_selection.selectRange(false, from, to);
            from = d->m_selection.row();
            to = edgeRow;
            d->m_selection.selectRange(true, from, to);
            emit SelectionChanged();
        }
        move.row = edgeRow;
        SBSetValue(1, home ? SBGetMin(1) : SBGetMax(1));
        KeyCode = 0;
        return;
    }
    if (d->m_edit.isOpen()) return; // the editor moves its caret
    move.col = home ? NextEditableCol(d->m_selection.colPos(), true) : PrevEditableCol(d->m_selection.colPos(), true);
    SBSetValue(0, home ? SBGetMin(0) : SBGetMax(0));
    KeyCode = 0;
}

int32_t CellGrid::ClampToUnlockedRow(bool up) {
    int32_t row = up ? StepRowUp(d->m_selection.row(), 1, 0) : StepRowDown(d->m_selection.row(), 1, 0);
    const int32_t end = up ? 0 : d->m_model.LastRow();
    while (row != end && RowLocked(row))
        row += up ? -1 : 1;
    return row;
}

void CellGrid::FinishKeyMove(bool consumed, const KeyMove& move) {
    if (!consumed) return;
    bool repaint = move.repaint;
    if (d->m_input.typing().lastKeyCode == kPageUp || d->m_input.typing().lastKeyCode == kPageDown) {
        if (repaint) DrawGrid(PaintEnabled(), false);
        return;
    }
    if (move.row != -1) {
        if (move.clearOthers && d->m_selection.row() != move.row) {
            int32_t from = -1;
            int32_t to = -1;
            if (d->m_selection.selectRange(false, from, to)) repaint = true;
        }
        if (d->m_model.setRowFlag(move.row, GridFlag::kRowSelected, true)) {
            repaint = true;
            emit SelectionChanged();
        }
    }
    const bool moved = EnsureCellVisible(move.row, move.col, true, true);
    if (moved || repaint) DrawGrid(PaintEnabled(), false);
}

void CellGrid::UserControl_KeyPress(int16_t& KeyAscii) {
    if (!isEnabled()) return;
    bool handled = false;
    if (EditTrigger() & GridEditTrigger::kTyping) {
        if (d->m_edit.isOpen()) {
            if (KeyAscii == kEscape) {
                CancelEdit();
                KeyAscii = 0;
                handled = true;
            } else if (KeyAscii == kReturn && ToggleEdit(true)) {
                KeyAscii = 0;
                handled = true;
            }
        } else if (KeyAscii >= kSpace || KeyAscii == kBack || KeyAscii == kReturn) {
            // Typing opens the editor; Esc and other control keys (Ctrl+C…) do not.
            if (ToggleEdit(false) && d->m_edit.isOpen() && !d->m_edit.boundEditor()) {
                txtEdit_KeyPress(KeyAscii);
                if (KeyAscii != 0 && KeyAscii != kReturn) {
                    txtEdit->selectAll();
                    txtEdit->typeCharacter(KeyAscii);
                }
            }
        }
    }
    if ((KeyAscii == kEscape || KeyAscii == kReturn) && (EditTrigger() & GridEditTrigger::kSwallowEnterEsc)) {
        KeyAscii = 0;
        handled = true;
    } else if (!d->m_input.typing().searchBlocked && !d->m_edit.isOpen() && isSearchChar(KeyAscii)) {
        IncrementalSearch(KeyAscii);
    }
    if (!handled) emit KeyPress(KeyAscii);
}

void CellGrid::IncrementalSearch(int16_t KeyAscii) {
    const QString& text = d->m_input.typing().search.feed(charFromKeyAscii(KeyAscii), appClock().tickMs());
    const int32_t row = FindItem(text, SearchColumn(), 4, false, 0);
    if (row < 0) return;
    SBSetValue(1, std::min(row, SBGetMax(1)));
    EnsureCellVisible(row, d->m_selection.colPos(), true, true);
    DrawGrid(PaintEnabled(), false);
}

void CellGrid::UserControl_KeyUp(int16_t& KeyCode, int16_t& Shift) {
    d->m_input.typing().searchBlocked = false;
    emit KeyUp(KeyCode, Shift);
    d->m_input.typing().lastShift = Shift;
}
