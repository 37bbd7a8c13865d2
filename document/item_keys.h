#pragma once

#include <QCollatorSortKey>
#include <QString>

// Keys of document items and bank pictures compare without regard to letter case ("Head1" and "HEAD1"
// are one key), in the Brazilian order the grid sorts text by, on every machine alike.
namespace item_keys {

int compare(const QString& a, const QString& b); // < 0, 0 or > 0
bool same(const QString& a, const QString& b);
// Sort keys that compare as `compare` does their texts.
QCollatorSortKey sortKey(const QString& key);

} // namespace item_keys
