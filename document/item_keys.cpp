#include "document/item_keys.h"

#include "platform/sort_keys.h"

namespace item_keys {

namespace {

const QCollator& keyCollator() {
    static const QCollator collator = sort_keys::textCollator();
    return collator;
}

} // namespace

int compare(const QString& a, const QString& b) {
    return a == b ? 0 : keyCollator().compare(a, b);
}

bool same(const QString& a, const QString& b) {
    return compare(a, b) == 0;
}

QCollatorSortKey sortKey(const QString& key) {
    return keyCollator().sortKey(key);
}

} // namespace item_keys
