/*
 * Searches the cells for text, hides and shows rows by it, and serves the column totals. FilterOn
 * and FilterOff each hand SetRowsVisible a test that says which records to hide, and recompute the
 * scroll bars when it reports a change. FindItem and FilterOn share CellMatches, which expects a
 * search text already put through comparedForm. TotalsLineValue gives the figure of a column's
 * total or average.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/grid_search.h"

template <class Hide> bool CellGridPrivate::SetRowsVisible(int32_t from, Hide&& hide) {
    bool changed = false;
    // setRecordVisible stands left of the || on purpose: with changed first, the short circuit
    // would skip every record after the first change.
    const auto update = [&](int32_t record) { changed = m_model.setRecordVisible(record, !hide(record)) || changed; };
    // From the first row on, every record is visited: in storage order, which reads memory in sequence
    // however the rows are sorted. That keeps the filter-as-you-type quick on large lists.
    if (from == 0) {
        for (int32_t record = 0; record <= m_model.LastRow(); ++record)
            update(record);
    } else {
        // A later start counts displayed rows, which may lie anywhere in storage. With RowOrder 3,
        // 0, 2, 1 and from 2, records 2 and 1 are updated.
        for (int32_t row = from; row <= m_model.LastRow(); ++row)
            update(m_model.RowOrder()[row]);
    }
    return changed;
}

// comparedSearch must come from comparedForm with the same matchCase. Just the cell is converted
// here, so a pass over many rows converts the search text once.
bool CellGridPrivate::CellMatches(int32_t record, int32_t col, const QString& comparedSearch, int32_t mode,
                                  bool matchCase) const {
    const QString cellText = grid_search::comparedForm(m_model.RowRecords()[record].Cells[col].Text, matchCase);
    return grid_search::cellMatches(cellText, comparedSearch, mode);
}

int32_t CellGrid::FindItem(const QString& SearchText, int32_t SearchColumn, int32_t SearchMode, bool MatchCase,
                           int32_t StartingRow) const {
    if (d->m_model.LastRow() < 0 || SearchText.isEmpty()) return -1;
    if (StartingRow < 0 || StartingRow > d->m_model.LastRow()) StartingRow = 0;
    if (SearchColumn == -1) SearchColumn = this->SearchColumn();
    if (SearchColumn < 0) return -1;
    if (SearchColumn >= Cols()) throw GridError::subscriptOutOfRange();

    const QString search = grid_search::comparedForm(SearchText, MatchCase);
    for (int32_t row = StartingRow; row <= d->m_model.LastRow(); ++row) {
        // The result is a row position, not a record index, and hidden rows are found too.
        if (d->CellMatches(d->m_model.RowOrder()[row], SearchColumn, search, SearchMode, MatchCase)) return row;
    }
    return -1;
}

void CellGrid::FilterOn(const QString& FilterText, int32_t SearchColumn, int32_t SearchMode, bool MatchCase,
                        int32_t StartingRow) {
    if (d->m_model.LastRow() < 0 || StartingRow < 0 || StartingRow > d->m_model.LastRow()) return;
    if (SearchColumn < 0 || SearchColumn >= Cols()) throw GridError::subscriptOutOfRange();

    bool changed = false;
    {
        const CellGridPrivate::SuspendRedraw suspended(*d);
        const QString filter = grid_search::comparedForm(FilterText, MatchCase);
        changed = d->SetRowsVisible(StartingRow, [&](int32_t record) {
            // A row already hidden stays hidden, so filters add up: one on column 0 and then one
            // on column 1 leave the rows that match both. A looser filter brings nothing back
            // without FilterOff.
            return !d->m_model.RowRecords()[record].Visible ||
                   !d->CellMatches(record, SearchColumn, filter, SearchMode, MatchCase);
        });
    }
    // Hiding rows one by one would recompute the scroll bars once per row; once for all of them is the same.
    if (changed) d->SetScrollBars();
    d->DrawGrid(d->PaintEnabled());
}

void CellGrid::FilterOff(int32_t StartingRow) {
    if (d->m_model.LastRow() < 0) return;
    // Unlike FilterOn, which ignores a start out of range, this clamps it: with LastRow 9, -5
    // becomes 0 and 99 becomes 9.
    StartingRow = std::clamp(StartingRow, 0, d->m_model.LastRow());

    bool changed = false;
    {
        const CellGridPrivate::SuspendRedraw suspended(*d);
        // Nothing is to be hidden, so every row from the start on is shown, whatever had hidden
        // it.
        changed = d->SetRowsVisible(StartingRow, [](int32_t) { return false; });
    }
    if (changed) d->SetScrollBars();
    d->SBSetValue(1, d->m_selection.row());
    d->DrawGrid(d->PaintEnabled());
}

double CellGrid::TotalsCol(int32_t vCol) const {
    return vCol >= 0 && vCol < Cols() ? d->m_model.Total(vCol) : 0.0;
}

QString CellGrid::TotalsLineCaption(int32_t Index) const {
    if (Index < 0 || Index >= Cols()) throw GridError::subscriptOutOfRange();
    return d->m_model.TotalsSettings()[Index].Caption;
}

void CellGrid::setTotalsLineCaption(int32_t Index, const QString& Caption) {
    // An index out of range is ignored here, while the getter throws for it.
    if (Index >= 0 && Index < Cols()) d->m_model.totalsSetting(Index).Caption = Caption;
    d->DrawGrid(d->PaintEnabled());
}

bool CellGrid::TotalsLineColAvg(int32_t Index) const {
    if (Index < 0 || Index >= Cols()) throw GridError::subscriptOutOfRange();
    return d->m_model.TotalsSettings()[Index].Average;
}

void CellGrid::setTotalsLineColAvg(int32_t Index, bool Average) {
    if (Index >= 0 && Index < Cols()) d->m_model.totalsSetting(Index).Average = Average;
    d->DrawGrid(d->PaintEnabled());
}

double CellGridPrivate::TotalsLineValue(int32_t col) const {
    // The average is over every row summed, hidden rows included as they are in the total.
    const double total = m_model.Total(col);
    if (!m_model.TotalsSettings()[col].Average) return total;
    // A total of 30 over 4 rows gives 7.5; a grid without rows gives 0 instead of a division by
    // zero.
    return q->Rows() > 0 ? total / q->Rows() : 0.0;
}
