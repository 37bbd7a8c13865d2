#include "document/key_index.h"

#include "document/item_keys.h"

int32_t* KeyIndex::find(const QString& key) const {
    if (key.isEmpty() || m_asAdded.isEmpty()) return nullptr;
    Remembered& remembered = m_remembered[qHash(key) % kRememberedPlaces];
    if (remembered.slot && remembered.key == key) return remembered.slot;
    int32_t* slot = m_asAdded.value(key, nullptr);
    if (!slot) slot = search(key);
    if (slot) remembered = {key, slot};
    return slot;
}

int32_t* KeyIndex::search(const QString& key) const {
    if (!m_collated) {
        if (const std::optional<QString> folded = item_keys::plainFold(key)) {
            const auto found = m_folded.find(*folded);
            return found == m_folded.end() ? nullptr : &found->second;
        }
        collate();
    }
    const auto found = m_collated->find(item_keys::sortKey(key));
    return found == m_collated->end() ? nullptr : &found->second;
}

void KeyIndex::insert(const QString& key, int32_t position) {
    if (!m_collated && !item_keys::plainFold(key)) collate();
    m_asAdded.insert(key, store(key, position));
}

int32_t* KeyIndex::store(const QString& key, int32_t position) const {
    if (m_collated) return &m_collated->emplace(item_keys::sortKey(key), position).first->second;
    return &m_folded.emplace(*item_keys::plainFold(key), position).first->second;
}

void KeyIndex::collate() const {
    m_collated.emplace();
    for (auto slot = m_asAdded.begin(); slot != m_asAdded.end(); ++slot)
        *slot = &m_collated->emplace(item_keys::sortKey(slot.key()), **slot).first->second;
    FoldedIndex().swap(m_folded);
    forgetRemembered();
}

void KeyIndex::erase(const QString& keyAsAdded) {
    if (m_collated)
        m_collated->erase(item_keys::sortKey(keyAsAdded));
    else
        m_folded.erase(*item_keys::plainFold(keyAsAdded));
    m_asAdded.remove(keyAsAdded);
    forgetRemembered();
}

void KeyIndex::clear() {
    FoldedIndex().swap(m_folded);
    m_collated.reset();
    m_asAdded.clear();
    forgetRemembered();
}

// The slots remembered may be gone.
void KeyIndex::forgetRemembered() const {
    for (Remembered& remembered : m_remembered)
        remembered = {};
}

void KeyIndex::shiftFrom(int32_t position, int32_t by) {
    for (int32_t* slot : std::as_const(m_asAdded))
        if (*slot >= position) *slot += by;
}
