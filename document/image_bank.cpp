/*
 * Pictures stay in one vector in the order they were added, and Add, Contains and Item by key
 * share the front-to-back walk in find, so keyed access slows as the bank grows.
 */
#include "document/image_bank.h"

#include "document/item_keys.h"
#include "platform/vb_error.h"

namespace {

constexpr int32_t kKeyAlreadyPresent = 457;

} // namespace

const ImageBank::Entry* ImageBank::find(const QString& key) const {
    for (const Entry& entry : m_entries)
        if (item_keys::same(entry.key, key)) return &entry;
    return nullptr;
}

void ImageBank::Add(EntryRef entry, const QString& key) {
    // Checked before anything is stored, so a refused key leaves the bank unchanged.
    if (find(key))
        throw VbError(kKeyAlreadyPresent,
                      QStringLiteral("This key is already associated with an element of this collection"));
    m_entries.push_back(Entry{key, std::move(entry)});
}

ImageBank::EntryRef ImageBank::Item(const QString& key) const {
    const Entry* entry = find(key);
    if (!entry) throw VbError(vb_errors::kInvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    return entry->picture;
}

ImageBank::EntryRef ImageBank::Item(int32_t position) const {
    // Positions count from 1: with three pictures, 3 reads element 2.
    if (position < 1 || position > Count())
        throw VbError(vb_errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return m_entries[position - 1].picture;
}

bool ImageBank::Contains(const QString& key) const {
    return find(key) != nullptr;
}
