#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"
#include "grid/grid_sort.h"
#include "platform/ui_host.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace {

// The cells of one column as the orderings read them.
class ColumnCells : public grid_sort::SortCells {
public:
    ColumnCells(const GridModel& model, int32_t col) : m_model(model), m_col(col) {}

    QString text(int32_t record) const override { return cell(record).Text; }
    double number(int32_t record) const override { return grid::rVal(cell(record).Text); }
    bool checked(int32_t record) const override { return (cell(record).Flags & GridFlag::kCellChecked) != 0; }

private:
    const GridCell& cell(int32_t record) const { return m_model.RowRecords()[record].Cells[m_col]; }

    const GridModel& m_model;
    int32_t m_col;
};

constexpr int32_t kNoColumn = std::numeric_limits<int32_t>::min();

void checkState(int32_t state) {
    if (!std::in_range<int16_t>(state)) throw GridError::overflow();
}

// Two built-in orderings sort together, with one composite key per row; a column the host compares keeps the
// two steps, since its events come in the order of those steps.
bool sortByBothKeysAtOnce(const GridModel& model, std::vector<int32_t>& order, int32_t col1, int32_t state1,
                          int32_t col2) {
    if (col2 == -1) return false;
    const grid_sort::SortRule rule1 = grid_sort::sortRuleFor(model.Columns()[col1].DataType);
    const grid_sort::SortRule rule2 = grid_sort::sortRuleFor(model.Columns()[col2].DataType);
    if (rule1 == grid_sort::SortRule::Custom || rule2 == grid_sort::SortRule::Custom) return false;
    const ColumnCells first(model, col1);
    const ColumnCells second(model, col2);
    grid_sort::sortByTwoKeys(order, {rule1, grid_sort::sortsDescending(state1), first},
                             {rule2, grid_sort::sortsDescending(model.Columns()[col2].SortState), second});
    return true;
}

} // namespace

void CellGrid::Sort(int32_t vCol1, int32_t vCol1SortType, int32_t vCol2, int32_t vCol2SortType) {
    if (d->m_model.LastRow() < 0) return;
    if (!UpdateCell(false)) {
        uiHost().processEvents();
        return;
    }

    // Work out both sort columns before anything changes, so a bad argument leaves the grid as it was.
    int32_t col1 = vCol1 != -1 ? vCol1 : d->m_sortKeys.first;
    int32_t col2 = vCol2 != -1 ? vCol2 : d->m_sortKeys.second;
    if (col1 == -1 && col2 != -1) {
        col1 = col2;
        col2 = -1;
    } else if (col1 == col2) {
        col2 = -1;
    }
    const auto isColumn = [this](int32_t col) { return col >= 0 && col < Cols(); };
    const auto columnShownAt = [&](int32_t position) {
        return isColumn(position) ? d->m_model.ColOrder()[position] : kNoColumn;
    };
    if (vCol1 == -1) col1 = columnShownAt(col1);
    if (vCol2 == -1 && col2 != -1) col2 = columnShownAt(col2);
    if (!isColumn(col1) || (col2 != -1 && !isColumn(col2))) throw GridError::subscriptOutOfRange();
    if (vCol1SortType != -1) checkState(vCol1SortType);
    if (vCol2SortType != -1) checkState(vCol2SortType);

    d->m_sortKeys.first = col1;
    d->m_sortKeys.second = col2;
    const int32_t state1 =
        vCol1SortType == -1 ? grid_sort::nextSortState(d->m_model.Columns()[col1].SortState) : vCol1SortType;
    d->m_model.column(col1).SortState = state1;
    if (col2 != -1) d->m_model.column(col2).SortState = vCol2SortType == -1 ? state1 : vCol2SortType;

    const int32_t keptRecord = d->m_selection.row() >= 0 ? d->m_model.RowOrder()[d->m_selection.row()] : 0;
    std::vector<int32_t> order = d->m_model.RowOrder();
    if (state1 != SortNone) {
        if (!sortByBothKeysAtOnce(d->m_model, order, col1, state1, col2)) {
            d->SortRange(order, 0, d->m_model.LastRow(), col1, state1);
            d->SortSecondKey(order);
        }
    } else {
        std::iota(order.begin(), order.end(), 0);
        d->m_sortKeys.clear();
    }
    // Refused when a CustomSort handler added or removed rows meanwhile: the order it left stands.
    d->m_model.applyRowOrder(order);

    const auto kept = std::find(d->m_model.RowOrder().begin(), d->m_model.RowOrder().end(), keptRecord);
    if (kept != d->m_model.RowOrder().end()) RowColSet(static_cast<int32_t>(kept - d->m_model.RowOrder().begin()), -1);
    emit SortComplete();
    uiHost().processEvents();
}

GridSortOrder CellGrid::sortOrder() const {
    GridSortOrder order;
    order.col1 = d->m_sortKeys.first;
    order.col2 = d->m_sortKeys.second;
    if (order.col1 != -1) order.state1 = d->m_model.Columns()[order.col1].SortState;
    if (order.col2 != -1) order.state2 = d->m_model.Columns()[order.col2].SortState;
    return order;
}

void CellGrid::sortBy(const GridSortOrder& order) {
    if (!order.sorted()) return;
    Sort(order.col1, order.state1, order.col2, order.col2 != -1 ? order.state2 : -1);
}

void CellGridPrivate::SortRange(std::vector<int32_t>& order, int32_t lo, int32_t hi, int32_t col, int32_t state) {
    SortRanges(order, {{lo, hi}}, col, state);
}

void CellGridPrivate::SortSecondKey(std::vector<int32_t>& order) {
    if (m_sortKeys.second == -1) return;
    // Runs are told apart by the exact texts, whatever the first column's type: "1,0" and "1" are two runs,
    // and so are "a" and "A" although the text order takes them as equal.
    const ColumnCells firstColumn(m_model, m_sortKeys.first);
    const auto runs = grid_sort::equalTextRuns(order, [&](int32_t record) { return firstColumn.text(record); });
    SortRanges(order, runs, m_sortKeys.second, m_model.Columns()[m_sortKeys.second].SortState);
}

void CellGridPrivate::SortRanges(std::vector<int32_t>& order, const std::vector<std::pair<int32_t, int32_t>>& ranges,
                                 int32_t col, int32_t state) {
    const grid_sort::SortRule rule = grid_sort::sortRuleFor(m_model.Columns()[col].DataType);
    if (rule == grid_sort::SortRule::Custom) {
        for (const auto& [lo, hi] : ranges)
            SortCustom(order, lo, hi, col, state);
        return;
    }
    const ColumnCells cells(m_model, col);
    const grid_sort::RuleSorter sorter(rule, grid_sort::sortsDescending(state), cells);
    for (const auto& [lo, hi] : ranges)
        sorter.sort(std::span(order).subspan(lo, hi - lo + 1));
}

void CellGrid::onCustomSort(CustomSortHandler handler) {
    d->m_customSort = std::move(handler);
}

void CellGridPrivate::SortCustom(std::vector<int32_t>& order, int32_t lo, int32_t hi, int32_t col, int32_t state) {
    // The range's texts are taken once, side by side, and the sort works on a copy of the range, written back only
    // when the handler left the rows alone: a handler that adds or removes rows cannot break the order, nor take
    // away a text it is reading. Each comparison hands the handler views of two of those texts, made without
    // touching their reference counts (which on scattered texts cost more than the handler's own reading); a handler
    // that writes one gets a copy of its own.
    // A handler that added or removed rows while an earlier range was sorted leaves records that name no row.
    if (static_cast<int32_t>(order.size()) - 1 != m_model.LastRow()) return;
    const std::vector<int32_t> records(order.begin() + lo, order.begin() + hi + 1);
    std::vector<QString> texts(records.size());
    const auto takeTexts = [&](int32_t column) {
        std::transform(records.begin(), records.end(), texts.begin(),
                       [&](int32_t record) { return m_model.RowRecords()[record].Cells[column].Text; });
    };
    takeTexts(col);
    // Any row the handler inserts, removes, reorders, hides or shows moves the rows generation; one it appends
    // changes the count.
    const uint64_t generation = m_model.rowsGeneration();
    const int32_t lastRow = m_model.LastRow();
    const auto rowsUnchanged = [&] { return m_model.rowsGeneration() == generation && m_model.LastRow() == lastRow; };
    const auto view = [&texts](int32_t position) {
        const QString& text = texts[position];
        return QString::fromRawData(text.constData(), text.size());
    };

    std::vector<int32_t> positions(records.size());
    std::iota(positions.begin(), positions.end(), 0);
    // Kept by value: a handler that replaces itself keeps its own copy alive until this range is sorted.
    const CellGrid::CustomSortHandler handler = m_customSort;
    grid_sort::partitionSort(positions, [&](int32_t candidate, int32_t pivot) {
        if (!handler) return false;
        bool ascending = !grid_sort::sortsDescending(state);
        int32_t eventCol = col;
        QString value1 = view(candidate);
        QString value2 = view(pivot);
        bool swap = false;
        handler(ascending, eventCol, value1, value2, swap);
        // A handler may switch the rest of the range to another column; one that is none is ignored, and so
        // is any switch once the handler has changed the rows.
        if (eventCol != col && eventCol >= 0 && eventCol < q->Cols() && rowsUnchanged()) {
            col = eventCol;
            takeTexts(col);
        }
        return swap;
    });
    if (!rowsUnchanged()) return;
    std::transform(positions.begin(), positions.end(), order.begin() + lo,
                   [&](int32_t position) { return records[position]; });
}
