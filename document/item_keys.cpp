#include "document/item_keys.h"

#include "platform/sort_keys.h"

#include <algorithm>
#include <iterator>
#include <string>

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

namespace {

// The accented letters of Portuguese, written whole: each differs from every other letter but its other case.
constexpr char16_t kPortugueseLetters[] = u"ÀÁÂÃÇÉÊÍÓÔÕÚÜàáâãçéêíóôõúü";

bool isPlainCharacter(QChar c) {
    const char16_t unit = c.unicode();
    if (unit >= u' ' && unit <= u'~') return true;
    return std::char_traits<char16_t>::find(kPortugueseLetters, std::size(kPortugueseLetters) - 1, unit) != nullptr;
}

} // namespace

bool isPlain(QStringView key) {
    return std::all_of(key.begin(), key.end(), isPlainCharacter);
}

} // namespace item_keys
