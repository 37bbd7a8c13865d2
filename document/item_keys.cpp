#include "document/item_keys.h"

#include "grid/grid_sort_keys.h"

namespace item_keys {

int compare(const QString& a, const QString& b) {
    static const QCollator collator = grid_sort::textCollator();
    return a == b ? 0 : collator.compare(a, b);
}

bool same(const QString& a, const QString& b) {
    return compare(a, b) == 0;
}

} // namespace item_keys
