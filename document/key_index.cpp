/*
 * Maps keys to positions in one of two forms. Plain keys live in an open-addressed hash table; the
 * first key that is not plain, searched or inserted, makes collate move everything into a map of
 * sort keys, which stays in use until clear. Lookups go first through a small memory of slots
 * found lately, which must be emptied whenever slots can vanish.
 */
#include "document/key_index.h"

#include "document/item_keys.h"

#include <QHashFunctions>
#include <QVarLengthArray>
#include <algorithm>

namespace {

// Folded into the stack for keys of up to 64 characters, which the program's all are.
uint32_t foldedHash(const QString& key) {
    QVarLengthArray<char16_t, 64> folded(key.size());
    std::transform(key.utf16(), key.utf16() + key.size(), folded.begin(), item_keys::foldPlain);
    const size_t hash = qHash(QStringView(folded.data(), folded.size()), QHashSeed::globalSeed());
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

bool foldedEqual(const QString& a, const QString& b) {
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16(), [](char16_t x, char16_t y) {
               return item_keys::foldPlain(x) == item_keys::foldPlain(y);
           });
}

// A power of two, as doubling must keep it, since a hash is reduced to a place by masking.
constexpr size_t kFirstPlaces = 16;

} // namespace

std::optional<size_t> KeyIndex::PlainIndex::placeOf(const QString& key, uint32_t hash) const {
    if (m_places.empty()) return std::nullopt;
    // Linear probing that wraps at the end; it stops because growFor leaves at least half the
    // places free.
    for (size_t at = hash & mask();; at = (at + 1) & mask()) {
        const Place& place = m_places[at];
        if (place.entry == kFree) return std::nullopt;
        if (holds(place, key, hash)) return at;
    }
}

// For a place that is not free.
bool KeyIndex::PlainIndex::holds(const Place& place, const QString& key, uint32_t hash) const {
    // Entry numbers start at 1, hence the - 1; the erased mark is ruled out first because it
    // numbers no entry.
    return place.entry != kErased && place.hash == hash && foldedEqual(m_entries[place.entry - 1].key, key);
}

int32_t* KeyIndex::PlainIndex::find(const QString& key) {
    const std::optional<size_t> at = placeOf(key, foldedHash(key));
    return at ? &m_entries[m_places[*at].entry - 1].position : nullptr;
}

int32_t* KeyIndex::PlainIndex::insert(const QString& key, int32_t position) {
    // Must come before probing: it may replace the table, and it gives an empty index its first
    // places.
    growFor(m_taken + 1);
    const uint32_t hash = foldedHash(key);
    size_t at = hash & mask();
    std::optional<size_t> firstErased;
    // An erased place does not end the walk, as the same key may lie beyond it; a free one proves
    // the key absent.
    for (; m_places[at].entry != kFree; at = (at + 1) & mask()) {
        if (holds(m_places[at], key, hash)) return nullptr;
        if (m_places[at].entry == kErased && !firstErased) firstErased = at;
    }
    // A reused erased place is already counted in m_taken, which covers live and erased places
    // alike.
    if (firstErased)
        at = *firstErased;
    else
        ++m_taken;
    const uint32_t entry = storeEntry(key, position);
    m_places[at] = {hash, entry};
    ++m_count;
    return &m_entries[entry - 1].position;
}

// An entry erased before is used again, so a collection that removes and adds keys does not grow.
uint32_t KeyIndex::PlainIndex::storeEntry(const QString& key, int32_t position) {
    if (m_reusable.empty()) {
        m_entries.push_back({key, position});
        return static_cast<uint32_t>(m_entries.size());
    }
    const uint32_t entry = m_reusable.back();
    m_reusable.pop_back();
    m_entries[entry - 1] = {key, position};
    return entry;
}

// The place stays marked erased, so the keys probed past it are still found.
void KeyIndex::PlainIndex::erase(const QString& key) {
    const std::optional<size_t> at = placeOf(key, foldedHash(key));
    if (!at) return;
    Place& place = m_places[*at];
    // The emptied key is how collate and shiftFrom know an entry out of use.
    m_entries[place.entry - 1] = {};
    m_reusable.push_back(place.entry);
    place.entry = kErased;
    --m_count;
}

// Keeps at most half the places taken; a larger table takes the stored hashes along without reading a key, and
// leaves the erased places behind.
void KeyIndex::PlainIndex::growFor(size_t count) {
    if (!m_places.empty() && count * 2 <= m_places.size()) return;
    // With 8 live keys in 16 places, a ninth needs (8 + 1) * 4 = 36, so the length becomes 64;
    // with 2 live and 6 erased, 12 suffices and the table is rebuilt at 16.
    size_t length = std::max(kFirstPlaces, m_places.size());
    while (length < (m_count + 1) * 4)
        length *= 2;
    std::vector<Place> places(length);
    for (const Place& place : m_places) {
        if (place.entry == kFree || place.entry == kErased) continue;
        size_t at = place.hash & (length - 1);
        while (places[at].entry != kFree)
            at = (at + 1) & (length - 1);
        places[at] = place;
    }
    m_places = std::move(places);
    m_taken = m_count;
}

int32_t* KeyIndex::find(const QString& key) const {
    if (key.isEmpty() || empty()) return nullptr;
    // Chosen and matched by exact text, so two spellings of one key are remembered apart. Misses
    // are not kept, so a later insert is not hidden by them.
    Remembered& remembered = m_remembered[qHash(key) % kRememberedPlaces];
    if (remembered.slot && remembered.key == key) return remembered.slot;
    int32_t* slot = search(key);
    if (slot) remembered = {key, slot};
    return slot;
}

int32_t* KeyIndex::search(const QString& key) const {
    if (!m_collated) {
        if (item_keys::isPlain(key)) return m_plain.find(key);
        // Even a mere search converts the index, because a key that is not plain may equal a
        // stored plain one in a way hashing cannot see.
        collate();
    }
    const auto found = m_collated->find(item_keys::sortKey(key));
    return found == m_collated->end() ? nullptr : &found->second;
}

int32_t* KeyIndex::insert(const QString& key, int32_t position) {
    if (!m_collated && !item_keys::isPlain(key)) collate();
    // In both forms a key already present keeps its position and the caller gets null.
    const auto slotOf = [](const auto& tried) { return tried.second ? &tried.first->second : nullptr; };
    return m_collated ? slotOf(m_collated->try_emplace(item_keys::sortKey(key), position))
                      : m_plain.insert(key, position);
}

void KeyIndex::collate() const {
    m_collated.emplace();
    for (const PlainIndex::Entry& entry : m_plain.entries())
        if (!entry.key.isEmpty()) m_collated->emplace(item_keys::sortKey(entry.key), entry.position);
    m_plain = PlainIndex();
    // The remembered slots pointed into the plain entries just dropped.
    forgetRemembered();
}

void KeyIndex::erase(const QString& key) {
    if (m_collated)
        m_collated->erase(item_keys::sortKey(key));
    else
        m_plain.erase(key);
    forgetRemembered();
}

void KeyIndex::clear() {
    m_plain = PlainIndex();
    m_collated.reset();
    forgetRemembered();
}

// The slots remembered may be gone.
void KeyIndex::forgetRemembered() const {
    for (Remembered& remembered : m_remembered)
        remembered = {};
}

// Positions change in place, so remembered slots stay good: from 3 by 1, a stored 2 stays and 3
// becomes 4.
void KeyIndex::shiftFrom(int32_t position, int32_t by) {
    if (m_collated) {
        for (auto& [key, stored] : *m_collated)
            if (stored >= position) stored += by;
        return;
    }
    for (PlainIndex::Entry& entry : m_plain.entries())
        if (!entry.key.isEmpty() && entry.position >= position) entry.position += by;
}
