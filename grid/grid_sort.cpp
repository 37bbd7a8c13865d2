#include "grid/grid_sort.h"

#include "grid/grid_sort_keys.h"
#include "grid/grid_types.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <cmath>
#include <compare>
#include <optional>

namespace grid_sort {

namespace {

// Keys are computed once per row and sorted with the record beside them, then written back to `order`.
template <class Key, class KeyOf, class Compare>
void sortByKey(std::span<int32_t> order, bool descending, KeyOf keyOf, Compare compare) {
    std::vector<std::pair<Key, int32_t>> rows;
    rows.reserve(order.size());
    for (const int32_t record : order)
        rows.emplace_back(keyOf(record), record);
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        return descending ? compare(b.first, a.first) : compare(a.first, b.first);
    });
    std::transform(rows.begin(), rows.end(), order.begin(), [](const auto& row) { return row.second; });
}

// Checked counts as -1 and unchecked as 0, so ascending puts the checked rows first.
int booleanKey(bool checked) {
    return checked ? -1 : 0;
}

// A NaN would break the ordering the sort relies on; no cell text should give one, but count it as 0.
double numberKey(double value) {
    return std::isnan(value) ? 0.0 : value;
}

// One partition step over lo..hi; answers the pivot's final position.
int32_t partition(std::span<int32_t> order, int32_t lo, int32_t hi, const GoesBefore& goesBefore) {
    std::swap(order[lo], order[partitionMiddle(lo, hi)]);
    int32_t last = lo;
    for (int32_t i = lo + 1; i <= hi; ++i) {
        if (goesBefore(order[i], order[lo])) std::swap(order[++last], order[i]);
    }
    std::swap(order[lo], order[last]);
    return last;
}

} // namespace

SortRule sortRuleFor(int32_t dataType) {
    switch (dataType) {
    case ColTypeNumber:
        return SortRule::Number;
    case ColTypeDate:
        return SortRule::Date;
    case ColTypeBoolean:
        return SortRule::Boolean;
    case ColTypeCustom:
        return SortRule::Custom;
    default:
        return SortRule::Text;
    }
}

int32_t nextSortState(int32_t sortState) {
    switch (sortState) {
    case 0:
        return 2;
    case 2:
        return 1;
    case 1:
        return 0;
    default:
        return sortState;
    }
}

RuleSorter::RuleSorter(SortRule rule, bool descending, const SortCells& cells)
    : m_rule(rule), m_descending(descending), m_cells(cells), m_collator(textCollator()) {}

void RuleSorter::sort(std::span<int32_t> order) const {
    switch (m_rule) {
    case SortRule::Number:
        return sortByKey<double>(
            order, m_descending, [&](int32_t record) { return numberKey(m_cells.number(record)); },
            std::less<double>());
    case SortRule::Date:
        // std::optional orders "no value" before every value: the texts that are not dates come first.
        return sortByKey<std::optional<int64_t>>(
            order, m_descending, [&](int32_t record) { return cellDateKey(m_cells.text(record)); },
            std::less<std::optional<int64_t>>());
    case SortRule::Boolean:
        return sortByKey<int>(
            order, m_descending, [&](int32_t record) { return booleanKey(m_cells.checked(record)); }, std::less<int>());
    case SortRule::Text:
    case SortRule::Custom: // host comparisons go through partitionSort; text order is the fallback
        return sortByKey<QCollatorSortKey>(
            order, m_descending, [&](int32_t record) { return m_collator.sortKey(m_cells.text(record)); },
            [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; });
    }
}

int32_t partitionMiddle(int32_t lo, int32_t hi) {
    const int64_t sum = int64_t{lo} + hi;
    const int64_t half = sum / 2;
    if (sum % 2 == 0) return static_cast<int32_t>(half);
    return static_cast<int32_t>(half % 2 == 0 ? half : half + 1);
}

void partitionSort(std::span<int32_t> order, const GoesBefore& goesBefore) {
    // Each step leaves the pivot in place and works on strictly smaller ranges, so the loop ends and the
    // result is a permutation whatever the comparison answers. The larger part waits on the stack, which
    // therefore never holds more than about log2(n) ranges.
    std::vector<std::pair<int32_t, int32_t>> pending;
    if (!order.empty()) pending.emplace_back(0, static_cast<int32_t>(order.size()) - 1);
    while (!pending.empty()) {
        auto [lo, hi] = pending.back();
        pending.pop_back();
        while (lo < hi) {
            const int32_t pivot = partition(order, lo, hi, goesBefore);
            if (pivot - lo < hi - pivot) {
                pending.emplace_back(pivot + 1, hi);
                hi = pivot - 1;
            } else {
                pending.emplace_back(lo, pivot - 1);
                lo = pivot + 1;
            }
        }
    }
}

std::vector<std::pair<int32_t, int32_t>> equalTextRuns(std::span<const int32_t> order,
                                                       const std::function<QString(int32_t record)>& textOf) {
    std::vector<std::pair<int32_t, int32_t>> runs;
    const auto count = static_cast<int32_t>(order.size());
    int32_t first = 0;
    QString runText = count > 0 ? textOf(order[0]) : QString();
    for (int32_t i = 1; i <= count; ++i) {
        QString text = i < count ? textOf(order[i]) : QString();
        if (i < count && text == runText) continue;
        if (i - 1 > first) runs.emplace_back(first, i - 1);
        first = i;
        runText = std::move(text);
    }
    return runs;
}

} // namespace grid_sort
