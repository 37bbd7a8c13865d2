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
// Whether a key is plain: made only of printable ASCII and the accented letters of Portuguese. Two plain keys are
// the same key exactly when their texts folded character by character (foldPlain) are equal, so plain keys can be
// found by hash. Any other key only the collator can compare (it passes over control characters, takes a letter and
// its accent written apart for the letter written whole, a superscript for its digit, and so on).
bool isPlain(QStringView key);
// A character of a plain key as the key's folded text has it.
constexpr char16_t foldPlain(char16_t unit) {
    // Among plain characters the capitals are A to Z and the accented ones from À to Ü, each 0x20 below its small.
    const bool capital = (unit >= u'A' && unit <= u'Z') || (unit >= u'\u00c0' && unit <= u'\u00dc');
    return capital ? static_cast<char16_t>(unit + 0x20) : unit;
}

} // namespace item_keys
