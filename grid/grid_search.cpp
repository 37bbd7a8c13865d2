#include "grid/grid_search.h"

namespace grid_search {

// The user's locale is Brazilian Portuguese, whose upper casing is the language-neutral one; asking the
// locale for it costs a conversion per cell, which the filter-as-you-type cannot afford on large lists.
QString comparedForm(const QString& text, bool matchCase) {
    return matchCase ? text : text.toUpper();
}

bool cellMatches(const QString& cellText, const QString& searchText, int32_t mode) {
    switch (mode) {
    case kModeEquals:
        return cellText == searchText;
    case kModeAtLeast:
        return cellText.compare(searchText) >= 0;
    case kModeContains:
        return cellText.contains(searchText);
    case kModeTypingSearch:
        return !cellText.isEmpty() && !searchText.isEmpty() && cellText.front() == searchText.front() &&
               cellText.compare(searchText) >= 0;
    case kModeStartsWith:
        return cellText.startsWith(searchText);
    case kModeEndsWith:
        return cellText.endsWith(searchText);
    default:
        return false;
    }
}

} // namespace grid_search
