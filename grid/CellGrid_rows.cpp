// Adding and removing rows and columns.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"

#include <utility>

namespace {
// Grows, shrinks and empties the grid. The methods check their input, change the row and column
// data held by the model, then bring the selection, the input state and the painting back in line
// with it. AddRow leans on AddColumn while the grid has no columns, and RemoveRow falls back on
// Clear once the last row is gone.
QString defaultInputFilter(int32_t dataType) {
    switch (dataType) {
    case ColTypeNumber:
        return QStringLiteral("1234567890.-,");
    case ColTypeDate:
        return QStringLiteral("1234567890./-");
    default:
        return {};
    }
}
} // namespace

// Both range checks throw before the model is touched, so a refused column leaves the grid as it
// was.
int32_t CellGrid::AddColumn(const QString& Caption, float Width, int32_t Alignment, int32_t DataType,
                            const QString& Format, const QString& InputFilter, int32_t ImageAlignment, bool WordWrap,
                            int32_t Index, bool bVisible, bool bLocked) {
    // The cell and column fields that hold these are 16-bit.
    if (!std::in_range<int16_t>(DataType) || (Rows() > 0 && !std::in_range<int16_t>(Alignment)))
        throw GridError::overflow();
    // One unit is added to the requested width: a Width of 100 is kept as 101, and 101 is what
    // gets scaled to pixels.
    const float width = Width + 1;
    const std::optional<int32_t> widthPx = grid::roundToLong(d->ScaleUnitsToPixelsX(width));
    if (!widthPx) throw GridError::overflow();

    GridColumn column;
    column.Heading = Caption;
    column.Width = width;
    column.WidthPx = *widthPx;
    column.Alignment = Alignment;
    column.ImageAlignment = ImageAlignment;
    column.DataType = static_cast<int16_t>(DataType);
    column.Format = Format;
    // A filter given by the caller wins; an empty one becomes the default for the data type, which
    // is itself empty for types other than number and date.
    column.InputFilter = InputFilter.isEmpty() ? defaultInputFilter(DataType) : InputFilter;
    column.Flags = WordWrap ? GridFlag::kColWordWrap : 0;
    column.Visible = bVisible;
    column.Locked = bLocked;

    int32_t shownAt;
    {
        CellGridPrivate::SuspendRedraw suspended(*d);
        shownAt = d->m_model.addColumn(column, Index, d->DefaultCellLook());
    }
    d->RequestRefresh();
    return shownAt;
}

int32_t CellGrid::AddRow(const QString& vstrItem, int32_t vRow, bool vbRowChecked, bool vbMarkAsNew, bool vbRowLocked,
                         bool vbRowVisible, int32_t vRowData) {
    // A grid without columns first gets one with an empty caption, as wide as the visible area, to
    // hold the row's text.
    if (Cols() == 0) AddColumn(QString(), static_cast<float>(VisibleWidth()));

    NewRowSettings settings;
    if (vbRowChecked) settings.Flags |= GridFlag::kRowChecked;
    if (vbRowLocked) settings.Flags |= GridFlag::kRowLocked;
    if (vbMarkAsNew) settings.Flags |= GridFlag::kRowNew;
    settings.Visible = vbRowVisible;
    settings.RowData = vRowData;
    settings.HeightPx = d->m_view.DefaultRowHeight;
    const int32_t shownAt = d->m_model.addRow(vstrItem, vRow, settings, d->DefaultCellLook());

    if (AllowWordWrap()) d->RowAutoHeight(shownAt);
    d->RequestRefresh();
    emit RowCountChanged();
    return shownAt;
}

int32_t CellGrid::AddItem(const QString& vstrItem, int32_t vRow, bool vbRowChecked, bool vbMarkAsNew, bool vbRowLocked,
                          bool vbRowVisible, int32_t vRowData) {
    return AddRow(vstrItem, vRow, vbRowChecked, vbMarkAsNew, vbRowLocked, vbRowVisible, vRowData);
}

// An empty grid is left alone without an error, even for -1, which otherwise means the current
// row; a row outside the range throws.
void CellGrid::RemoveRow(int32_t vRow) {
    const int32_t lastRow = d->m_model.LastRow();
    if (lastRow < 0) return;
    if (vRow == -1) vRow = d->m_selection.row();
    if (vRow < 0 || vRow > lastRow) throw GridError::subscriptOutOfRange();

    {
        CellGridPrivate::SuspendRedraw suspended(*d);
        // Read before the removal, because afterwards this index names another row or none.
        const bool wasSelected = BitIsSet(d->m_model.row(vRow).Flags, GridFlag::kRowSelected);
        d->m_model.removeRow(vRow);
        if (d->m_model.LastRow() < 0) {
            // Emptying the grid resets it as Clear does, but the host's Redraw stays as it was: a list
            // whose last row is deleted must go on painting.
            const bool redraw = d->m_view.RedrawSetting;
            Clear();
            d->m_view.RedrawSetting = redraw;
        } else {
            if (wasSelected) {
                if (MultiSelect() != MultiSelectSingle) {
                    emit SelectionChanged();
                } else {
                    // The row that moved up into the gap is selected, or the new last row if the
                    // end was cut off: with rows 0 to 4, removing 2 selects 2 and removing 4
                    // selects 3.
                    const int32_t next = std::min(vRow, d->m_model.LastRow());
                    d->m_model.setRowFlag(next, GridFlag::kRowSelected, true);
                }
            }
            d->FollowCurrentRowAfterRemoval(vRow);
        }
    }
    d->RequestRefresh();
    emit RowCountChanged();
}

void CellGridPrivate::FollowCurrentRowAfterRemoval(int32_t removedRow) {
    if (m_selection.followRemoval(removedRow)) emit q->RowColChanged();
}

// Leaves RedrawSetting off, so a caller that wants painting to go on must put it back, as
// RemoveRow does. The closing draw is passed true outright instead of PaintEnabled().
void CellGrid::Clear() {
    d->m_model.clear();
    d->m_anyCellChanged = false;
    d->m_view.RedrawSetting = false;
    d->m_sortKeys.clear();
    d->m_selection.reset();
    d->m_input.resetForClear();
    d->ClearInputState();
    d->ClearMouseState();
    d->DrawGrid(true);
}

void CellGrid::ClearAll() {
    d->m_model.clearAll();
    Clear();
}

void CellGrid::DeleteSelected() {
    // Single selection must stay out of the loop below: RemoveRow would select the successor of
    // each deleted row, and the loop would then delete that one too.
    if (MultiSelect() == MultiSelectSingle) {
        RemoveItem(-1);
        return;
    }
    if (d->m_model.LastRow() < 0) return;
    {
        CellGridPrivate::SuspendRedraw suspended(*d);
        int32_t row = 0;
        // The index advances only past rows that stay. With 1 and 2 selected, removing 1 brings
        // the old 2 to index 1, where the next turn tests it.
        while (row <= d->m_model.LastRow()) {
            if (BitIsSet(d->m_model.row(row).Flags, GridFlag::kRowSelected)) {
                RemoveRow(row);
            } else {
                ++row;
            }
        }
        RowColSet(0, -1);
    }
    d->DrawGrid(d->PaintEnabled());
}
