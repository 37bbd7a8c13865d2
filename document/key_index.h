#pragma once

#include <QCollatorSortKey>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

// The positions of a collection's keys, found without regard to letter case as item_keys compares them. A key is
// found by hash: first as it was added (the builders ask for a key as they wrote it), then by its case-folded text,
// which for plain keys (item_keys::plainFold) is equal exactly when the keys are. The first key that is not plain,
// added or asked for, turns the index to collation sort keys for every key, as the collator alone can tell such keys
// apart; the program's own keys are all plain. The order of the keys is never used, so nothing keeps them sorted.
class KeyIndex {
public:
    KeyIndex() = default;
    // The slots point into the index's own nodes.
    KeyIndex(const KeyIndex&) = delete;
    KeyIndex& operator=(const KeyIndex&) = delete;

    // The position stored for the key equal to `key`; nullptr when there is none or `key` is empty. The slot stays
    // valid until that key is erased or the index cleared.
    int32_t* find(const QString& key) const;
    // Stores `key`, which must not be present, at `position`.
    void insert(const QString& key, int32_t position);
    // Erases the key stored as `keyAsAdded`.
    void erase(const QString& keyAsAdded);
    void clear();
    bool empty() const { return m_asAdded.isEmpty(); }
    // Every stored position at or after `position` moves by `by`.
    void shiftFrom(int32_t position, int32_t by);

private:
    struct SortKeyOrder {
        bool operator()(const QCollatorSortKey& a, const QCollatorSortKey& b) const { return a.compare(b) < 0; }
    };
    // Not noexcept on purpose: libstdc++ then keeps each key's hash in its node, and a search compares hashes along
    // a bucket instead of hashing every key it passes, whose texts lie all over a big document's memory.
    struct FoldedHash {
        size_t operator()(const QString& key) const { return qHash(key); }
    };
    using FoldedIndex = std::unordered_map<QString, int32_t, FoldedHash>;
    using CollatedIndex = std::map<QCollatorSortKey, int32_t, SortKeyOrder>;

    int32_t* search(const QString& key) const;
    // Moves every key into the collated index.
    void collate() const;
    int32_t* store(const QString& key, int32_t position) const;
    void forgetRemembered() const;

    mutable FoldedIndex m_folded;
    mutable std::optional<CollatedIndex> m_collated;
    mutable QHash<QString, int32_t*> m_asAdded; // each key as added, to its slot
    // The keys found last, each in the place a few bits of its hash choose, so a key asked again is answered without
    // a search. The cells of a long table, laid out one after another, ask for their dozen column templates over and
    // over among thousands of keys; these few places stay in the cache where the big index's nodes would not.
    struct Remembered {
        QString key;
        int32_t* slot = nullptr; // none: the place is free
    };
    static constexpr size_t kRememberedPlaces = 64;
    mutable std::array<Remembered, kRememberedPlaces> m_remembered;
};
