#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

// The positions of a collection's keys, found without regard to letter case as item_keys compares them. Plain keys
// (item_keys::plainFold) are kept as added in one hash table whose hash and equality fold the letters as they go,
// so a key is checked, found or stored with a single look and no folded copy. The first key that is not plain,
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
    // Stores `key`, which must not be empty, at `position` and answers its slot; nullptr, with nothing changed,
    // when a key equal to it is already stored.
    int32_t* insert(const QString& key, int32_t position);
    // Erases the key equal to `key`.
    void erase(const QString& key);
    void clear();
    bool empty() const { return m_collated ? m_collated->empty() : m_plain.empty(); }
    // Every stored position at or after `position` moves by `by`.
    void shiftFrom(int32_t position, int32_t by);

private:
    // Not noexcept on purpose: libstdc++ then keeps each key's hash in its node, and a search compares hashes along
    // a bucket instead of folding every key it passes, whose texts lie all over a big document's memory.
    struct FoldedHash {
        size_t operator()(const QString& key) const;
    };
    struct FoldedEqual {
        bool operator()(const QString& a, const QString& b) const;
    };
    using PlainIndex = std::unordered_map<QString, int32_t, FoldedHash, FoldedEqual>;
    struct SortKeyOrder {
        bool operator()(const QCollatorSortKey& a, const QCollatorSortKey& b) const { return a.compare(b) < 0; }
    };
    using CollatedIndex = std::map<QCollatorSortKey, int32_t, SortKeyOrder>;

    int32_t* search(const QString& key) const;
    // Moves every key into the collated index.
    void collate() const;
    void forgetRemembered() const;

    mutable PlainIndex m_plain;
    mutable std::optional<CollatedIndex> m_collated;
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
