#include "grid/grid_sort.h"

#include "grid/grid_types.h"
#include "platform/sort_keys.h"

#include <QCollatorSortKey>
#include <QHash>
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

// Hands `use` the key a rule reads from a record and the order of two such keys.
template <class Use> void withRuleKey(SortRule rule, const SortCells& cells, const QCollator& collator, Use use) {
    switch (rule) {
    case SortRule::Number:
        return use([&](int32_t record) { return numberKey(cells.number(record)); }, std::less<double>());
    case SortRule::Date:
        // std::optional orders "no value" before every value: the texts that are not dates come first.
        return use([&](int32_t record) { return sort_keys::cellDateKey(cells.text(record)); },
                   std::less<std::optional<int64_t>>());
    case SortRule::Boolean:
        return use([&](int32_t record) { return booleanKey(cells.checked(record)); }, std::less<int>());
    case SortRule::Text:
    case SortRule::Custom: // host comparisons go through partitionSort; text order is the fallback
        return use([&](int32_t record) { return collator.sortKey(cells.text(record)); },
                   [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; });
    }
}

// The rank of each of `count` keys, equal keys sharing one; reversed for a descending order, so that ascending
// ranks give the order either way.
template <class KeyOf, class Less>
std::vector<int32_t> ranksOf(int32_t count, KeyOf keyOf, Less less, bool descending) {
    std::vector<std::pair<decltype(keyOf(0)), int32_t>> keys;
    keys.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        keys.emplace_back(keyOf(i), i);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    std::vector<int32_t> ranks(count);
    int32_t rank = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0 && less(keys[i - 1].first, keys[i].first)) ++rank;
        ranks[keys[i].second] = rank;
    }
    if (descending) {
        for (int32_t& each : ranks)
            each = rank - each;
    }
    return ranks;
}

// Where a row stands under the first key of a two-key sort: the rank of its key and, among the rows of that
// rank in the order they come, the number of its run of exactly equal texts. The rows of one rank keep their
// order under a stable sort, so the runs are those equalTextRuns finds after sorting by the first key alone.
struct FirstKeyPlace {
    int32_t rank = 0;
    int32_t run = 0;
    auto operator<=>(const FirstKeyPlace&) const = default;
};

std::vector<FirstKeyPlace> firstKeyPlaces(std::span<const int32_t> order, const SortKey& first,
                                          const QCollator& collator) {
    const auto count = static_cast<int32_t>(order.size());
    // The exact texts numbered as they first come, each with the first record that has it.
    QHash<QString, int32_t> textNumbers;
    std::vector<int32_t> textAt(count);
    std::vector<int32_t> recordOfText;
    for (int32_t i = 0; i < count; ++i) {
        const QString text = first.cells.text(order[i]);
        auto known = textNumbers.constFind(text);
        if (known == textNumbers.constEnd()) {
            known = textNumbers.insert(text, static_cast<int32_t>(recordOfText.size()));
            recordOfText.push_back(order[i]);
        }
        textAt[i] = *known;
    }

    // The key is read from the text alone, so each distinct text is keyed once.
    std::vector<int32_t> rankOfText;
    withRuleKey(first.rule, first.cells, collator, [&](auto keyOf, auto less) {
        rankOfText = ranksOf(
            static_cast<int32_t>(recordOfText.size()), [&](int32_t text) { return keyOf(recordOfText[text]); }, less,
            first.descending);
    });
    std::vector<int32_t> rankAt(count);
    for (int32_t i = 0; i < count; ++i)
        rankAt[i] = rankOfText[textAt[i]];

    std::vector<FirstKeyPlace> places(count);
    // For each rank, the text of the last row seen and the number of the run it belongs to.
    std::vector<std::pair<int32_t, int32_t>> lastTextAndRun(count, {-1, -1});
    for (int32_t i = 0; i < count; ++i) {
        auto& [lastText, run] = lastTextAndRun[rankAt[i]];
        if (textAt[i] != lastText) {
            lastText = textAt[i];
            ++run;
        }
        places[i] = {rankAt[i], run};
    }
    return places;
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
    : m_rule(rule), m_descending(descending), m_cells(cells), m_collator(sort_keys::textCollator()) {}

void RuleSorter::sort(std::span<int32_t> order) const {
    withRuleKey(m_rule, m_cells, m_collator,
                [&](auto keyOf, auto less) { sortByKey<decltype(keyOf(0))>(order, m_descending, keyOf, less); });
}

void sortByTwoKeys(std::span<int32_t> order, const SortKey& first, const SortKey& second) {
    if (first.rule == SortRule::Boolean) {
        // The check is no function of the text: a run of equal texts may reach from the last checked row into
        // the first unchecked one, and then the second key mixes the two. The two steps keep that.
        RuleSorter(first.rule, first.descending, first.cells).sort(order);
        const auto runs = equalTextRuns(order, [&](int32_t record) { return first.cells.text(record); });
        const RuleSorter sorter(second.rule, second.descending, second.cells);
        for (const auto& [lo, hi] : runs)
            sorter.sort(order.subspan(lo, hi - lo + 1));
        return;
    }
    const QCollator collator = sort_keys::textCollator();
    const std::vector<FirstKeyPlace> places = firstKeyPlaces(order, first, collator);
    withRuleKey(second.rule, second.cells, collator, [&](auto keyOf, auto less) {
        struct Row {
            FirstKeyPlace place;
            decltype(keyOf(0)) key;
            int32_t record;
        };
        std::vector<Row> rows;
        rows.reserve(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            rows.push_back({places[i], keyOf(order[i]), order[i]});
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            if (a.place != b.place) return a.place < b.place;
            return second.descending ? less(b.key, a.key) : less(a.key, b.key);
        });
        std::transform(rows.begin(), rows.end(), order.begin(), [](const Row& row) { return row.record; });
    });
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
