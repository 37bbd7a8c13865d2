// Rows, current cell and selection.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"

// Moves the current cell and the selection, and reads or writes the properties of single rows.
// RowColSet drives a move: it checks the target, has EnsureCellVisible make it current, marks the
// row selected and redraws. The row properties go through CheckRow or CheckedRow, so a rejected
// row gives a neutral answer or no change, while RowAdded and RowChanged throw instead. Columns
// are passed around as display positions and turned into column indexes through ColOrder.
bool CellGrid::RowLocked(int32_t vRow) const {
    if (!d->CheckRow(vRow) || d->m_input.lockedHit().row) return true;
    return BitIsSet(d->m_model.row(vRow).Flags, GridFlag::kRowLocked);
}

// A column of -1 skips the column part. The column is handled first and takes effect on its own:
// if the row is then refused, the new column position and its scrolling remain.
void CellGrid::RowColSet(int32_t lNewRow, int32_t lNewCol) {
    // The column is a display position: the grid's own callers pass one, and the Col property converts
    // its column index first, so the visibility check and the new current column always agree.
    int32_t col = -1;
    if (lNewCol != -1) {
        if (lNewCol < 0 || lNewCol >= Cols()) return;
        // ColOrder maps the display position to the column's index; with an order of 2, 0, 1,
        // position 0 tests the visibility of column 2.
        if (!d->m_model.Columns()[d->m_model.ColOrder()[lNewCol]].Visible) return;
        d->m_selection.setColPos(lNewCol);
        d->SBSetValue(0, lNewCol);
        col = lNewCol;
    }

    if (!d->CheckRow(lNewRow) || !d->m_model.row(lNewRow).Visible) return;

    bool changed = false;
    // The earlier selection is touched only when the row really changes, so a move along the same
    // row keeps it.
    if (lNewRow != d->m_selection.row()) {
        int32_t from = -1, to = -1;
        changed = d->m_selection.selectRange(false, from, to);
    }
    EnsureCellVisible(lNewRow, col, false, true);
    // The model reports whether the flag changed, so selecting a row that is already selected
    // raises no SelectionChanged.
    if (d->m_model.setRowFlag(lNewRow, GridFlag::kRowSelected, true)) {
        emit SelectionChanged();
        changed = true;
    }
    // EnsureCellVisible returns false for a cell that is already current, so changed is needed to
    // get the redraw when only the selection moved.
    if (EnsureCellVisible(lNewRow, col, true, true) || changed) {
        d->m_selection.setRow(lNewRow);
        // The bar moves only for a row outside the visible range: with rows 10 to 20 showing, row
        // 15 leaves it alone, while row 25 is set as the new top row.
        if (lNewRow < d->m_view.FirstVisibleRow || lNewRow > d->m_view.LastVisibleRow) d->SBSetValue(1, lNewRow);
        d->DrawGrid(d->PaintEnabled());
    }
}

// Returns false, with nothing changed, for a locked row or for the cell that is already current.
// Otherwise an unusable column or row is swapped for the current one and the swap is noted in
// lockedHit(); makeCurrent and scroll then act on the resulting pair.
bool CellGrid::EnsureCellVisible(int32_t row, int32_t col, bool scroll, bool makeCurrent) {
    ++d->m_drawCalls.EnsureCellVisible;
    if (RowLocked(row)) return false;
    if (col == d->m_selection.colPos() && row == d->m_selection.row()) return false;
    if (col != -1) {
        const bool shown = col >= 0 && col < Cols();
        const GridColumn* column = shown ? &d->m_model.Columns()[d->m_model.ColOrder()[col]] : nullptr;
        if (!column || !column->Visible || column->Locked) {
            col = d->m_selection.colPos();
            d->m_input.lockedHit().col = true;
        }
    }
    if (row != -1) {
        const bool exists = row >= 0 && row <= d->m_model.LastRow();
        if (!exists || d->m_model.row(row).Flags == GridFlag::kRowLocked || !d->m_model.row(row).Visible) {
            row = d->m_selection.row();
            // While this flag is set, RowLocked answers true for every row, so further calls stop
            // at the first check.
            d->m_input.lockedHit().row = true;
        }
    }
    if (makeCurrent) {
        d->m_selection.setCurrent(row, col);
        emit RowColChanged();
    }
    if (scroll) d->ScrollCellIntoView(row, col);
    return true;
}

// The row is taken by reference, so callers must go on with the value it holds after the call. The
// column handed along is a throwaway -1, as only the row matters here.
bool CellGridPrivate::CheckRow(int32_t& vRow) const {
    int32_t anyCol = -1;
    return CheckRowCol(vRow, anyCol);
}

// The pointer refers to the model's own row and is meant for immediate reading; null means the row
// was rejected, which the getters turn into 0, false or an empty value.
const GridRow* CellGridPrivate::CheckedRow(int32_t vRow) const {
    return CheckRow(vRow) ? &m_model.row(vRow) : nullptr;
}

bool CellGridPrivate::RowFlag(int32_t vRow, int16_t mask) const {
    const GridRow* row = CheckedRow(vRow);
    return row && BitIsSet(row->Flags, mask);
}

void CellGridPrivate::setRowFlag(int32_t vRow, int16_t mask, bool on) {
    if (!CheckRow(vRow)) return;
    m_model.setRowFlag(vRow, mask, on);
    DrawGrid(PaintEnabled());
}

int32_t CellGrid::RowData(int32_t vRow) const {
    const GridRow* row = d->CheckedRow(vRow);
    return row ? row->RowData : 0;
}

void CellGrid::setRowData(int32_t vRow, int32_t vNewValue) {
    if (d->CheckRow(vRow)) d->m_model.setRowData(vRow, vNewValue);
}

QString CellGrid::RowTag(int32_t vRow) const {
    const GridRow* row = d->CheckedRow(vRow);
    return row ? row->Tag : QString();
}

void CellGrid::setRowTag(int32_t vRow, const QString& vNewValue) {
    if (d->CheckRow(vRow)) d->m_model.setRowTag(vRow, vNewValue);
}

bool CellGrid::RowChecked(int32_t vRow) const {
    return d->RowFlag(vRow, GridFlag::kRowChecked);
}

void CellGrid::setRowChecked(int32_t vRow, bool vNewValue) {
    d->setRowFlag(vRow, GridFlag::kRowChecked, vNewValue);
}

bool CellGrid::RowSelected(int32_t vRow) const {
    return d->RowFlag(vRow, GridFlag::kRowSelected);
}

void CellGrid::setRowSelected(int32_t vRow, bool vNewValue) {
    d->setRowFlag(vRow, GridFlag::kRowSelected, vNewValue);
}

void CellGrid::setRowLocked(int32_t vRow, bool vNewValue) {
    d->setRowFlag(vRow, GridFlag::kRowLocked, vNewValue);
}

bool CellGrid::RowVisible(int32_t vRow) const {
    const GridRow* row = d->CheckedRow(vRow);
    return row && row->Visible;
}

void CellGrid::setRowVisible(int32_t vRow, bool vNewValue) {
    // The model's answer decides whether anything follows. Hidden rows count as height 0 in the
    // scroll range, so the bars are worked out again before the redraw.
    if (!d->CheckRow(vRow) || !d->m_model.setRowVisible(vRow, vNewValue)) return;
    d->SetScrollBars();
    d->DrawGrid(d->PaintEnabled());
}

bool CellGrid::RowGroupHeader(int32_t vRow) const {
    const GridRow* row = d->CheckedRow(vRow);
    return row && row->GroupHeader;
}

void CellGrid::setRowGroupHeader(int32_t vRow, bool vNewValue) {
    if (d->CheckRow(vRow)) d->m_model.setRowGroupHeader(vRow, vNewValue);
}

float CellGrid::RowHeight(int32_t vRow) const {
    const GridRow* row = d->CheckedRow(vRow);
    return row ? static_cast<float>(row->HeightPx) : 0.0f;
}

void CellGrid::setRowHeight(int32_t vRow, float vNewValue) {
    if (!d->CheckRow(vRow)) return;
    // -1 asks for an automatic height, which is applied only with word wrap on; without it the row
    // keeps its height.
    if (vNewValue == -1) {
        if (AllowWordWrap()) d->RowAutoHeight(vRow);
    } else {
        // Rounded and checked first, so a height that does not fit throws before the row is
        // changed.
        const std::optional<int32_t> height = grid::roundToLong(vNewValue);
        if (!height) throw GridError::overflow();
        d->m_model.setRowHeight(vRow, *height);
    }
    d->SetScrollBars();
    d->DrawGrid(d->PaintEnabled());
}

QVariant CellGrid::RowImage(int32_t vRow) const {
    const GridRow* row = d->CheckedRow(vRow);
    if (!row) return {};
    // The sign tells how the image was given: 3 is returned as the number 3, while -3 is looked up
    // as the key of image 3. 0 means no image and is returned as a number.
    if (row->Image >= 0) return row->Image;
    return d->m_imageList ? d->m_imageList->KeyOf(-row->Image) : QString();
}

void CellGrid::setRowImage(int32_t vRow, const QVariant& vNewValue) {
    if (!d->CheckRow(vRow)) return;
    // Text that reads as a number counts as a number, not a key, so the string "3" is stored as 3.
    const bool byKey = vNewValue.typeId() == QMetaType::QString && !grid::readLocaleNumber(vNewValue.toString());
    const std::optional<int32_t> image = d->ImageNumberOf(vNewValue);
    if (!image) {
        d->m_model.setRowImage(vRow, 0); // an unknown key leaves the row without an image
        return;
    }
    // An image given by key is remembered negated, so that the get can answer the key again.
    d->m_model.setRowImage(vRow, byKey ? -*image : *image);
    d->DrawGrid(d->PaintEnabled());
}

void CellGridPrivate::setRowLook(int32_t vRow, int32_t kind, const QVariant& value) {
    if (!CheckRow(vRow)) return;
    // The cells change through the format table directly rather than through their members, so that
    // the row repaints once and not once per cell.
    const int32_t record = m_model.recordOf(vRow);
    for (int32_t c = 0; c < q->Cols(); ++c) {
        if (kind == kFormatBold) {
            m_model.setCellFlag(vRow, c, GridFlag::kCellBold, value.toBool());
        } else {
            ApplyCellFormat(record, c, kind, value);
        }
    }
    DrawGrid(PaintEnabled());
}

void CellGrid::setRowBackColor(int32_t vRow, int32_t vNewValue) {
    d->setRowLook(vRow, CellGridPrivate::kFormatBackColor, vNewValue);
}

void CellGrid::setRowForeColor(int32_t vRow, int32_t vNewValue) {
    d->setRowLook(vRow, CellGridPrivate::kFormatForeColor, vNewValue);
}

void CellGrid::setRowFontBold(int32_t vRow, bool vNewValue) {
    d->setRowLook(vRow, CellGridPrivate::kFormatBold, vNewValue);
}

// Unlike RowChecked or RowSelected, this throws for a row outside the range, and -1 is outside it
// too.
bool CellGrid::RowAdded(int32_t vRow) const {
    if (vRow < 0 || vRow > d->m_model.LastRow()) throw GridError::subscriptOutOfRange();
    return BitIsSet(d->m_model.row(vRow).Flags, GridFlag::kRowNew);
}

bool CellGrid::RowChanged(int32_t vRow) const {
    if (vRow < 0 || vRow > d->m_model.LastRow()) throw GridError::subscriptOutOfRange();
    return BitIsSet(d->m_model.row(vRow).Flags, GridFlag::kRowChanged);
}

int32_t CellGrid::CheckedCount() const {
    return d->m_model.CountRowsWithFlag(GridFlag::kRowChecked);
}

int32_t CellGrid::SelectedCount() const {
    return d->m_model.CountRowsWithFlag(GridFlag::kRowSelected);
}

void CellGrid::SelectedClearAll() {
    d->m_selection.clearSelected();
}

// Turns the display position under the mouse into a column index. A grid without columns gives 0,
// and a position outside the columns gives -1.
int32_t CellGrid::MouseCol() const {
    if (Cols() == 0) return 0;
    const int32_t position = d->m_input.mouse().colPos;
    if (position < 0 || position >= Cols()) return -1;
    return d->m_model.ColOrder()[position];
}

void CellGrid::ForceCellEdit(int32_t lNewRow, int32_t lNewCol, bool bBlankCell) {
    // Without a column the current one is meant: the column -1 of RowColSet would leave none, and an
    // edit without a column cannot start.
    RowColSet(lNewRow, lNewCol == -1 ? d->m_selection.colPos() : lNewCol);
    if (d->m_model.LastRow() < 0) return;
    d->m_input.typing().lastKeyCode = 113; // F2: the editor opens as it does for that key
    // The switch itself, not the property: the property's side effects must not outlive the call. The
    // guard gives it back even when the editor cannot start.
    struct RestoreAllowEdit {
        // Holds a reference to the live setting and a copy of its value. The copy must be taken
        // before the switch is turned on below, and the destructor writes it back on a throw as
        // well.
        bool& setting;
        bool value;
        ~RestoreAllowEdit() { setting = value; }
    } restore{d->m_settings.AllowEdit, d->m_settings.AllowEdit};
    d->m_settings.AllowEdit = true;
    // RowColSet may have refused the target, so the edit starts at whatever cell is current now,
    // and having none is an error.
    if (d->m_selection.row() < 0 || d->m_selection.colPos() < 0) throw GridError::subscriptOutOfRange();
    d->EditCell(d->m_selection.row(), d->m_selection.colPos());
    // Blanking waits for an open editor, since EditCell may not have started one.
    if (bBlankCell && d->m_edit.isOpen()) d->SetEditorText(QString());
}

int32_t CellGrid::Row() const {
    return d->m_selection.row();
}

int32_t CellGrid::MouseRow() const {
    return d->m_input.mouse().rowPos;
}
