#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <optional>

// Keys of document items and bank pictures compare without regard to letter case ("Head1" and "HEAD1"
// are one key), in the Brazilian order the grid sorts text by, on every machine alike.
namespace item_keys {

int compare(const QString& a, const QString& b); // < 0, 0 or > 0
bool same(const QString& a, const QString& b);
// Sort keys that compare as `compare` does their texts.
QCollatorSortKey sortKey(const QString& key);
// The case-folded text of a plain key, one made only of printable ASCII and the accented letters of Portuguese:
// two plain keys are the same key exactly when their folded texts are equal, so plain keys can be found by hash.
// None for any other key, which only the collator can compare (it passes over control characters, takes a letter
// and its accent written apart for the letter written whole, a superscript for its digit, and so on).
std::optional<QString> plainFold(const QString& key);

} // namespace item_keys
