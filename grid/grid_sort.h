#pragma once

#include <QCollator>
#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

// The row orderings of the grid, on the row-order index alone: every function here permutes a span of
// record indexes and never touches a record.
namespace grid_sort {

enum class SortRule { Text, Number, Date, Boolean, Custom };

// The rule for a column's GridColType: 1 number, 2 date, 3 Boolean, 5 custom, anything else text.
SortRule sortRuleFor(int32_t dataType);

// GridSortState 1 is descending; 2, and any other value but 0, sorts ascending.
inline bool sortsDescending(int32_t sortState) {
    return sortState == 1;
}

// The state a column steps to when the caller names none: 0 -> 2 -> 1 -> 0; any other value stays.
int32_t nextSortState(int32_t sortState);

// The columns the rows were last sorted by: the first key and the one that orders its runs of equal texts
// (-1 when none). A header click or Sort sets them; Clear and a sort by no column drop them.
struct SortKeys {
    int32_t first = -1;
    int32_t second = -1;

    void clear() { *this = SortKeys{}; }
};

// What the orderings read of the sort column, by record index.
class SortCells {
public:
    virtual ~SortCells() = default;
    virtual QString text(int32_t record) const = 0;
    virtual double number(int32_t record) const = 0; // the number the text reads as (0 when none)
    virtual bool checked(int32_t record) const = 0;
};

// Sorts ranges of the row order by one of the built-in rules (not Custom). One key per row is computed first
// and the sort is stable, so rows with equal keys keep the order they had. One sorter serves many ranges
// (the runs of a second sort key) with one collator.
//   Text: collation order, case ignored; an empty text first.
//   Number: by value.
//   Date: ascending puts the texts that are not dates first, then the dates from earliest to latest;
//         descending is the exact reverse.
//   Boolean: ascending puts the checked rows first.
class RuleSorter {
public:
    RuleSorter(SortRule rule, bool descending, const SortCells& cells);
    void sort(std::span<int32_t> order) const;

private:
    SortRule m_rule;
    bool m_descending;
    const SortCells& m_cells;
    QCollator m_collator;
};

// One column as a key of the two-key sort: a built-in rule (not Custom), its direction and its cells.
struct SortKey {
    SortRule rule;
    bool descending;
    const SortCells& cells;
};

// Sorts by `first` and then each run of consecutive rows whose first texts are exactly equal (case counts) by
// `second`: the order RuleSorter on the first key followed by RuleSorter on each of equalTextRuns gives, reached
// with one composite key per row (the first key's rank, the run, the second key) and one stable sort; the first
// key is computed once per distinct text. A Boolean first key reads the checks, not the texts, and sorts in the
// two steps.
void sortByTwoKeys(std::span<int32_t> order, const SortKey& first, const SortKey& second);

// True when record `candidate` goes before record `pivot`. Custom comparisons come from the host and may be
// anything, not even a consistent order.
using GoesBefore = std::function<bool(int32_t candidate, int32_t pivot)>;

// The partition sort for host comparisons: the middle row is the pivot, and each row that goes before it moves
// to its left. Iterative, the smaller part first, so its depth stays small on any input; the result is always a
// permutation of `order`, whatever the comparison answers.
void partitionSort(std::span<int32_t> order, const GoesBefore& goesBefore);

// The pivot position of the range lo..hi: their mean rounded to the nearest whole number, halves to even.
int32_t partitionMiddle(int32_t lo, int32_t hi);

// The runs of two or more consecutive positions of `order` whose texts are exactly equal (case counts), as
// first and last position.
std::vector<std::pair<int32_t, int32_t>> equalTextRuns(std::span<const int32_t> order,
                                                       const std::function<QString(int32_t record)>& textOf);

} // namespace grid_sort
