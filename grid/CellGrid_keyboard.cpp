// Keyboard handling: moving the current cell and the selection, paging, inserting and deleting rows,
// check boxes, the edit keys and the incremental search. The host's key events come last and cannot undo
// what the grid did.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"
#include "platform/clock.h"

#include <QKeyEvent>

using namespace grid_keys;

// Turns Qt key events into grid actions in two passes. A press first goes to UserControl_KeyDown,
// where one handler per key fills a KeyMove with the target cell and sets KeyCode to 0 if it used
// the key; FinishKeyMove then selects, scrolls and paints in one go. The character of the same
// press goes to UserControl_KeyPress, which opens or closes the editor or feeds the incremental
// search. The passes share m_input.typing(): lastKeyCode tells later steps which key came last,
// and searchBlocked keeps a command key's character out of the search until a key is released.
void CellGrid::keyPressEvent(QKeyEvent* event) {
    // Keys belong to the grid: none travels on to the window around it.
    event->accept();
    int16_t keyCode = keyCodeFromQt(event->key());
    int16_t shift = shiftStateFromQt(event->modifiers());
    if (keyCode != 0) d->UserControl_KeyDown(keyCode, shift);
    // The character is worked out from the event and not from keyCode, so it is handled even when
    // the key-down pass has used the key.
    int16_t keyAscii = keyAsciiFromEvent(event->text(), event->modifiers());
    if (keyAscii != 0) d->UserControl_KeyPress(keyAscii);
}

void CellGrid::keyReleaseEvent(QKeyEvent* event) {
    // Accepted before the repeat test, so the releases that are dropped do not reach the parent
    // window either.
    event->accept();
    // A held key repeats its key-down only; its key-up comes once, when it is let go.
    if (event->isAutoRepeat()) return;
    int16_t keyCode = keyCodeFromQt(event->key());
    int16_t shift = shiftStateFromQt(event->modifiers());
    if (keyCode != 0) d->UserControl_KeyUp(keyCode, shift);
}

void CellGridPrivate::UserControl_KeyDown(int16_t& KeyCode, int16_t& Shift) {
    HideToolTip();
    m_input.lockedHit().row = false;
    m_input.lockedHit().col = false;
    m_input.typing().lastShift = Shift;
    int16_t incomingKey = KeyCode;
    // The move starts at the current cell, so a handler that changes neither row nor col leaves
    // the grid where it is.
    KeyMove move{m_selection.row(), m_selection.colPos()};
    bool spaceConsumed = false;
    {
        // This scope ends before FinishKeyMove, so the suspension is over by the time the result
        // of the key is painted.
        SuspendRedraw suspended(*this);
        // Keys act on rows; on an empty grid only Insert has something to do.
        if (m_model.LastRow() >= 0 || KeyCode == kInsert) {
            switch (KeyCode) {
            case kReturn:
            case kEscape:
                EnterEscapeKey(KeyCode, move);
                break;
            case kInsert:
                InsertKey(KeyCode, move);
                break;
            case kDelete:
                if (q->AllowDelete() && !m_edit.isOpen()) {
                    DeleteKey(move);
                    // The key counts as used even if DeleteKey refused or the host cancelled; only
                    // an open editor or AllowDelete() being off leaves it alone.
                    KeyCode = 0;
                }
                break;
            case kF2:
                move.clearOthers = false;
                // LeftRightKey reads this later: while it is kF2, the arrows stay with the
                // editor's caret.
                m_input.typing().lastKeyCode = kF2;
                if ((q->EditTrigger() & GridEditTrigger::kF2) && ToggleEdit(false)) KeyCode = 0;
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
                // The block lasts until the next key-up, so the character pass of this same press
                // cannot add to the search text.
                if (Shift & kCtrlMask) m_input.typing().searchBlocked = true;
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
    // A key is used when its handler changed a non-zero code to 0. For any other key FinishKeyMove
    // returns at once, and what the handler put into move is dropped.
    FinishKeyMove(KeyCode == 0 && incomingKey != 0, move);
    // The host sees the key as it came in; what it does to the code changes nothing here.
    emit q->KeyDown(incomingKey, Shift);
}

void CellGrid::UserControl_KeyDown(int16_t& KeyCode, int16_t& Shift) {
    d->UserControl_KeyDown(KeyCode, Shift);
}

// Enter and Esc have two routes. With the typing trigger on, only the code is cleared here and
// UserControl_KeyPress does the work; otherwise Esc cancels the edit and Enter toggles it. If
// ToggleEdit returns false, Enter stays unused and no move is finished.
void CellGridPrivate::EnterEscapeKey(int16_t& KeyCode, KeyMove& move) {
    move.clearOthers = false;
    m_input.typing().lastKeyCode = KeyCode;
    if (q->EditTrigger() & GridEditTrigger::kTyping) {
        KeyCode = 0; // the character handler takes them
    } else if (KeyCode == kEscape) {
        CancelEdit();
        KeyCode = 0;
    } else if (ToggleEdit(false)) {
        KeyCode = 0;
    }
}

void CellGridPrivate::InsertKey(int16_t& KeyCode, KeyMove& move) {
    m_input.typing().lastKeyCode = kInsert;
    // Cleared before the checks, so Insert is used up even when inserting is not allowed, an
    // editor is open or the host cancels.
    KeyCode = 0;
    if (!q->AllowInsert() || m_edit.isOpen()) return;
    bool Cancel = false;
    emit q->BeforeInsert(m_selection.row(), Cancel);
    if (Cancel) return;
    // Without a current row (-1) the new row goes in at 0.
    const int32_t at = std::max(m_selection.row(), 0);
    const int32_t inserted = q->AddItem(QString(), at, false, true, false, true, 0);
    // The old current row moved down under the new one.
    m_selection.setRow(inserted + 1);
    // With row 3 current and AddItem returning 3, the selection is first set to 4, the old row's
    // new place, and RowColSet then moves from 4 to 3. It therefore leaves the right row, not the
    // new one.
    q->RowColSet(inserted, m_selection.colPos());
    // Read back from the selection, not taken from inserted, so FinishKeyMove works with the cell
    // that RowColSet really made current.
    move.row = m_selection.row();
    move.col = m_selection.colPos();
    emit q->AfterInsert(m_selection.row());
    move.repaint = true;
}

// What is deleted depends on FocusRectMode(): with 2 the text of the current cell is emptied, with
// other values the whole row goes. Boolean and locked columns are left alone in cell mode.
// AfterDelete is raised in both cases, and only after the model has changed.
void CellGridPrivate::DeleteKey(KeyMove& move) {
    const int32_t row = m_selection.row();
    if (row < 0) return;
    if (q->FocusRectMode() == 2) {
        if (m_selection.colPos() < 0) return;
        const int32_t col = m_model.ColOrder().at(m_selection.colPos());
        const GridColumn& column = m_model.Columns()[col];
        if (column.DataType == ColTypeBoolean || column.Locked) return;
        bool Cancel = false;
        emit q->BeforeEdit(row, col, Cancel);
        emit q->BeforeDelete(row, Cancel);
        if (Cancel) return;
        // The cell is emptied without being marked changed; AfterEdit is only a notice here.
        m_model.setCellText(row, col, QString());
        QString vNewValue;
        bool ignored = false;
        emit q->AfterEdit(row, col, vNewValue, ignored);
        emit q->AfterDelete();
        move.repaint = true;
    } else {
        bool Cancel = false;
        emit q->BeforeDelete(row, Cancel);
        if (Cancel) return;
        q->RemoveItem(row);
        emit q->AfterDelete();
        move.repaint = true;
    }
    // move.row was taken before the delete. With rows 0 to 4, deleting row 2 leaves index 2 to the
    // row that moved up, which FinishKeyMove then selects. Deleting row 4 leaves 4 > 3, so it
    // becomes -1 and no row is selected.
    if (move.row > m_model.LastRow()) move.row = -1;
}

// Tries three meanings in a fixed order: the row's check box, a click on the cell under the hand
// pointer, then the current cell by its column type. It returns true only where a check box was
// handled; clicks return false, so the key stays unused and no move follows.
bool CellGridPrivate::SpaceKey(KeyMove& move) {
    const int32_t row = m_selection.row();
    const int32_t colPos = m_selection.colPos();
    if (q->RowCheckBoxes()) {
        if (row < 0) return false;
        m_input.typing().searchBlocked = true;
        move.repaint = true;
        m_model.setRowFlag(row, GridFlag::kRowChecked, !BitIsSet(m_model.row(row).Flags, GridFlag::kRowChecked));
        emit q->RowCheckToggled(row);
        return true;
    }
    if (q->IsHandPointer()) {
        // The hand shows over the cell under the mouse, so that is the cell the click is for.
        if (m_input.mouse().rowPos >= 0 && m_input.mouse().colPos >= 0 && m_input.mouse().colPos < q->Cols())
            emit q->CellHandClick(m_input.mouse().rowPos, m_model.ColOrder()[m_input.mouse().colPos],
                                  m_input.typing().lastShift);
        return false;
    }
    if (row < 0 || colPos < 0) return false;
    const int32_t col = m_model.ColOrder().at(colPos);
    const int16_t type = m_model.Columns()[col].DataType;
    if (type == ColTypeButton) {
        emit q->CellButtonClick(row, col);
        return false;
    }
    // A locked column's cells cannot be changed, so neither can its check boxes (a host may still have made
    // the column current).
    if (!IsGridEditable() || type != ColTypeBoolean || m_model.Columns()[col].Locked) return false;
    move.repaint = true;
    if (!ToggleBooleanCell(row, col)) return false;
    DrawGrid(true);
    return true;
}

// Flips a check box between two host events. A cancel in BeforeEdit returns false and leaves the
// key unused; a cancel in AfterEdit keeps the old value but still returns true, so the key is used
// up.
bool CellGridPrivate::ToggleBooleanCell(int32_t row, int32_t col) {
    bool Cancel = false;
    emit q->BeforeEdit(row, col, Cancel);
    if (Cancel) return false;
    const bool value = !BitIsSet(m_model.cell(row, col).Flags, GridFlag::kCellChecked);
    QString vNewValue = grid::booleanText(value);
    emit q->AfterEdit(row, col, vNewValue, Cancel);
    if (!Cancel) {
        // Text, checked flag and changed mark are written together, because the next toggle starts
        // from the flag and not from the text. The text is built again from value, so what a host
        // writes into vNewValue is not stored.
        m_model.setCellText(row, col, grid::booleanText(value));
        m_model.setCellFlag(row, col, GridFlag::kCellChecked, value);
        setCellChanged(row, col, true);
    }
    return true;
}

void CellGridPrivate::SelectAllKey(int16_t& KeyCode, int16_t Shift, KeyMove& move) {
    move.clearOthers = false;
    if (q->MultiSelect() == 0 || !(Shift & kCtrlMask)) return;
    m_input.typing().searchBlocked = true;
    int32_t from = -1;
    int32_t to = -1;
    // Bounds of -1 stand for all rows, as in the clearing calls of HomeEndKey and FinishKeyMove.
    m_selection.selectRange(true, from, to);
    emit q->SelectionChanged();
    KeyCode = 0;
}

void CellGridPrivate::UpDownKey(int16_t& KeyCode, int16_t Shift, KeyMove& move) {
    const bool up = KeyCode == kUp;
    m_input.typing().lastKeyCode = KeyCode;
    // A test of bits, not of truth: it holds only if MultiSelect() and Shift both contain the
    // kShiftMask bit. A MultiSelect() value without that bit lets the move clear the other rows
    // even while Shift is down.
    if (q->MultiSelect() & Shift & kShiftMask)
        move.clearOthers = false; // Shift in extended mode adds the new row to the selection
    // Up has no row to go up from without a current row; Down then starts at the first.
    if (up && m_selection.row() < 0) return;
    // If the open edit cannot be taken over, the key stays unused and the current row does not
    // change.
    if (!UpdateCell(false)) return;
    const int32_t target = ClampToUnlockedRow(up);
    move.row = target;
    // A target outside the rows shown needs the vertical bar. With rows 10 to 20 shown and 20
    // current, Down gives 21 and the bar is set to 21. Without a visible bar the move is given up
    // and the current row stays.
    if (target != -1 && (target < m_view.FirstVisibleRow || target > m_view.LastVisibleRow)) {
        if (SBGetVisible(1))
            SBSetValue(1, target);
        else
            move.row = m_selection.row();
    }
    KeyCode = 0;
}

void CellGridPrivate::LeftRightKey(int16_t& KeyCode, KeyMove& move) {
    const bool left = KeyCode == kLeft;
    if (!m_edit.isOpen()) {
        move.col = left ? PrevEditableCol(m_selection.colPos(), false) : NextEditableCol(m_selection.colPos(), false);
        // FinishKeyMove looks for a paging key here. Left after Page Down would still find
        // kPageDown without this reset, and the column would not change.
        m_input.typing().lastKeyCode = 0;
        KeyCode = 0;
        return;
    }
    // An edit opened by F2 or a double click keeps the arrows for its caret.
    if (m_input.typing().lastKeyCode == kF2 || m_edit.boundEditor()) return;
    CellEditor& editor = *q->txtEdit;
    // A selection counts from its start. With "abc" fully selected the caret is taken as 0, so
    // Left is at the edge and leaves the editor, while Right (0 < 3) stays in it.
    const int caret = editor.hasSelectedText() ? editor.selectionStart() : editor.cursorPosition();
    const bool atEdge = left ? caret == 0 : caret >= editor.text().size();
    if (!atEdge) return;
    m_input.typing().lastKeyCode = KeyCode;
    if (ToggleEdit(false)) KeyCode = 0;
}

// Page Down puts the last visible row at the bar's position: with rows 10 to 29 shown the bar goes
// to 29, so that row stays in sight. Page Up asks PageTopRow for the row that starts the page
// before. The key is used up even if nothing scrolls.
void CellGridPrivate::PageKey(int16_t& KeyCode, KeyMove& move) {
    const bool down = KeyCode == kPageDown;
    // FinishKeyMove recognises paging by this value and then only repaints, without selecting or
    // moving.
    m_input.typing().lastKeyCode = KeyCode;
    KeyCode = 0;
    if (m_edit.isOpen() || !UpdateCell(false)) return;
    // Paging scrolls the view only: the current cell and the selection stay.
    if (down) {
        if (m_selection.row() >= m_model.LastRow()) return;
        move.repaint = true;
        SBSetValue(1, std::min(m_view.LastVisibleRow, m_model.LastRow()));
    } else {
        if (m_selection.row() == -1) return;
        move.repaint = true;
        SBSetValue(1, std::max(PageTopRow(m_view.FirstVisibleRow), 0));
    }
}

// With Shift or Ctrl the key goes to the first or last row, otherwise to the first or last
// editable column.
void CellGridPrivate::HomeEndKey(int16_t& KeyCode, int16_t Shift, KeyMove& move) {
    const bool home = KeyCode == kHome;
    m_input.typing().lastKeyCode = KeyCode;
    if (Shift & (kShiftMask | kCtrlMask)) {
        if (!UpdateCell(false)) return;
        const int32_t edgeRow = home ? 0 : m_model.LastRow();
        if ((Shift & kShiftMask) && q->MultiSelect() != 0 && m_selection.row() >= 0) {
            move.clearOthers = false;
            int32_t from = -1;
            int32_t to = -1;
            // The old selection is cleared before the range is set. With row 5 current and 9 the
            // last, Shift+End leaves exactly 5 to 9 selected. clearOthers has to be off, or
            // FinishKeyMove would see 5 differ from 9 and clear the range again.
            m_selection.selectRange(false, from, to);
            from = m_selection.row();
            to = edgeRow;
            m_selection.selectRange(true, from, to);
            emit q->SelectionChanged();
        }
        move.row = edgeRow;
        SBSetValue(1, home ? SBGetMin(1) : SBGetMax(1));
        KeyCode = 0;
        return;
    }
    if (m_edit.isOpen()) return; // the editor moves its caret
    move.col = home ? NextEditableCol(m_selection.colPos(), true) : PrevEditableCol(m_selection.colPos(), true);
    SBSetValue(0, home ? SBGetMin(0) : SBGetMax(0));
    KeyCode = 0;
}

// Takes one step and then walks on over locked rows. From row 5 with 4 and 3 locked, Up gives 2.
// The walk stops at row 0 or LastRow() at the latest, which keeps it inside the list.
int32_t CellGridPrivate::ClampToUnlockedRow(bool up) {
    int32_t row = up ? StepRowUp(m_selection.row(), 1, 0) : StepRowDown(m_selection.row(), 1, 0);
    const int32_t end = up ? 0 : m_model.LastRow();
    while (row != end && q->RowLocked(row))
        row += up ? -1 : 1;
    return row;
}

void CellGridPrivate::FinishKeyMove(bool consumed, const KeyMove& move) {
    if (!consumed) return;
    bool repaint = move.repaint;
    if (m_input.typing().lastKeyCode == kPageUp || m_input.typing().lastKeyCode == kPageDown) {
        if (repaint) DrawGrid(PaintEnabled(), false);
        return;
    }
    if (move.row != -1) {
        // The selection still holds the old row here, since EnsureCellVisible comes later. A key
        // that changes only the column finds both rows equal and keeps a selection of several
        // rows.
        if (move.clearOthers && m_selection.row() != move.row) {
            int32_t from = -1;
            int32_t to = -1;
            if (m_selection.selectRange(false, from, to)) repaint = true;
        }
        // SelectionChanged is raised only if the flag really changed, so a move onto a row already
        // selected stays silent.
        if (m_model.setRowFlag(move.row, GridFlag::kRowSelected, true)) {
            repaint = true;
            emit q->SelectionChanged();
        }
    }
    const bool moved = q->EnsureCellVisible(move.row, move.col, true, true);
    if (moved || repaint) DrawGrid(PaintEnabled(), false);
}

void CellGridPrivate::UserControl_KeyPress(int16_t& KeyAscii) {
    if (!q->isEnabled()) return;
    bool handled = false;
    if (q->EditTrigger() & GridEditTrigger::kTyping) {
        if (m_edit.isOpen()) {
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
            if (ToggleEdit(false) && m_edit.isOpen() && !m_edit.boundEditor()) {
                txtEdit_KeyPress(KeyAscii);
                // txtEdit_KeyPress can refuse the character by setting it to 0. Enter only opens
                // the editor; other characters replace the old text, so typing 7 over "12" leaves
                // "7".
                if (KeyAscii != 0 && KeyAscii != kReturn) {
                    q->txtEdit->selectAll();
                    q->txtEdit->typeCharacter(KeyAscii);
                }
            }
        }
    }
    if ((KeyAscii == kEscape || KeyAscii == kReturn) && (q->EditTrigger() & GridEditTrigger::kSwallowEnterEsc)) {
        KeyAscii = 0;
        handled = true;
    } else if (!m_input.typing().searchBlocked && !m_edit.isOpen() && isSearchChar(KeyAscii)) {
        IncrementalSearch(KeyAscii);
    }
    if (!handled) emit q->KeyPress(KeyAscii);
}

void CellGrid::UserControl_KeyPress(int16_t& KeyAscii) {
    d->UserControl_KeyPress(KeyAscii);
}

void CellGridPrivate::IncrementalSearch(int16_t KeyAscii) {
    const QString& text = m_input.typing().search.feed(charFromKeyAscii(KeyAscii), appClock().tickMs());
    const int32_t row = q->FindItem(text, q->SearchColumn(), 4, false, 0);
    if (row < 0) return;
    // The bar may end before the last row: for row 95 and a maximum of 80 it is set to 80, and
    // EnsureCellVisible does the rest.
    SBSetValue(1, std::min(row, SBGetMax(1)));
    q->EnsureCellVisible(row, m_selection.colPos(), true, true);
    DrawGrid(PaintEnabled(), false);
}

void CellGridPrivate::UserControl_KeyUp(int16_t& KeyCode, int16_t& Shift) {
    // Cleared by the release of any key. Repeated releases never get here, so a held key keeps its
    // block.
    m_input.typing().searchBlocked = false;
    emit q->KeyUp(KeyCode, Shift);
    m_input.typing().lastShift = Shift;
}

void CellGrid::UserControl_KeyUp(int16_t& KeyCode, int16_t& Shift) {
    d->UserControl_KeyUp(KeyCode, Shift);
}
