#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <vector>

// The positions of a collection's keys, found without regard to letter case as item_keys compares them. Plain keys
// (item_keys::isPlain) are kept as added, each with its position, in the order they came; a table of open places
// holds for each a hash of its folded letters and where it lies. A key is checked, found or stored with a single
// look along that table, which touches a key's text only when the hashes agree; so a document adding thousands of
// keys among tens of thousands reads one place of a compact table for each rather than a chain of scattered nodes,
// and the table grows without reading a key again. The first key that is not plain, added or asked for, turns the
// index to collation sort keys for every key, as the collator alone can tell such keys apart; the program's own keys
// are all plain. The order of the keys is never used, so nothing keeps them sorted.
class KeyIndex {
public:
    KeyIndex() = default;
    // The slots point into the index's own entries.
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
    // Plain keys by the hash of their folded letters, in open places probed one after the other.
    class PlainIndex {
    public:
        struct Entry {
            QString key; // empty once erased
            int32_t position = 0;
        };

        int32_t* find(const QString& key);
        int32_t* insert(const QString& key, int32_t position);
        void erase(const QString& key);
        bool empty() const { return m_count == 0; }
        // The entries in the order they came, erased ones (empty keys) among them.
        std::deque<Entry>& entries() { return m_entries; }

    private:
        static constexpr uint32_t kFree = 0;
        static constexpr uint32_t kErased = std::numeric_limits<uint32_t>::max();
        struct Place {
            uint32_t hash = 0;
            uint32_t entry = kFree; // 1-based in m_entries, or kFree, or kErased
        };

        // The place holding `key`; none when it is not stored.
        std::optional<size_t> placeOf(const QString& key, uint32_t hash) const;
        bool holds(const Place& place, const QString& key, uint32_t hash) const;
        uint32_t storeEntry(const QString& key, int32_t position);
        void growFor(size_t count);
        size_t mask() const { return m_places.size() - 1; }

        std::vector<Place> m_places;      // a power of two long, at most half of them taken or erased
        size_t m_taken = 0;               // places not free, erased ones included
        size_t m_count = 0;               // keys stored
        std::deque<Entry> m_entries;      // stable, so a slot stays where it is as the table grows
        std::vector<uint32_t> m_reusable; // entries erased, 1-based
    };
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
    // over among thousands of keys; these few places stay in the cache where the big table's places would not.
    struct Remembered {
        QString key;
        int32_t* slot = nullptr; // none: the place is free
    };
    static constexpr size_t kRememberedPlaces = 64;
    mutable std::array<Remembered, kRememberedPlaces> m_remembered;
};
