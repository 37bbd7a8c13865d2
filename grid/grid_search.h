#pragma once

#include <QString>
#include <cstdint>

// The text matching of FindItem and FilterOn, apart from the grid.
namespace grid_search {

// SearchMode codes. 3 and every code not listed never match.
constexpr int32_t kModeEquals = 0;
constexpr int32_t kModeAtLeast = 1; // the text is greater than or equal to the search text
constexpr int32_t kModeContains = 2;
constexpr int32_t kModeTypingSearch = 4; // same first character, and at least the search text
constexpr int32_t kModeStartsWith = 5;
constexpr int32_t kModeEndsWith = 6;

// The form in which a text takes part in a comparison: as it is when the case must match, else upper-cased
// under the user's locale.
QString comparedForm(const QString& text, bool matchCase);

// Whether a cell text matches the search text by `mode`. Both must already be in compared form. "Greater"
// orders by character codes, not by the locale.
bool cellMatches(const QString& cellText, const QString& searchText, int32_t mode);

} // namespace grid_search
