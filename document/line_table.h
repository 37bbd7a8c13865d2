#pragma once

#include "platform/vb_error.h"

#include <QString>
#include <cstdint>
#include <vector>

// Element n of a block's line heights or line starts (line n is element n; element 0 stays 0). An n outside
// the table, or no table before the first measuring, raises VbError 9, as reading past an array did.
template <class Element> Element lineTableElement(const std::vector<Element>& table, int32_t n) {
    if (n < 0 || static_cast<size_t>(n) >= table.size())
        throw VbError(vb_errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return table[static_cast<size_t>(n)];
}
