#pragma once

#include "platform/vb_error.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The line table a measure leaves: the heights and the starts of lines 1 to n (element 0 of each stays 0). A table
// is never changed once made, so blocks whose measures agree share one: the cells of a long table, measured one
// after another through their column's template, all point at the few tables the template made, rather than each
// keeping copies of its own.
struct LineTable {
    std::vector<float> heights;
    std::vector<int32_t> starts;
};
using SharedLineTable = std::shared_ptr<const LineTable>;

// `kept` when it holds `heights` and `starts` already, else a new table of them.
SharedLineTable lineTableOf(const SharedLineTable& kept, std::span<const float> heights,
                            std::span<const int32_t> starts);

// Element n of a block's line heights or line starts (line n is element n; element 0 stays 0). An n outside
// the table, or no table before the first measuring, raises VbError 9, as reading past an array did.
template <class Element> Element lineTableElement(const std::vector<Element>& table, int32_t n) {
    if (n < 0 || static_cast<size_t>(n) >= table.size())
        throw VbError(vb_errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return table[static_cast<size_t>(n)];
}
