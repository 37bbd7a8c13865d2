#include "document/key_index.h"

#include "document/item_keys.h"

#include <QHashFunctions>
#include <QVarLengthArray>
#include <algorithm>

size_t KeyIndex::FoldedHash::operator()(const QString& key) const {
    // Folded into the stack for keys of up to 64 characters, which the program's all are.
    QVarLengthArray<char16_t, 64> folded(key.size());
    std::transform(key.utf16(), key.utf16() + key.size(), folded.begin(), item_keys::foldPlain);
    return qHash(QStringView(folded.data(), folded.size()), QHashSeed::globalSeed());
}

bool KeyIndex::FoldedEqual::operator()(const QString& a, const QString& b) const {
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16(), [](char16_t x, char16_t y) {
               return item_keys::foldPlain(x) == item_keys::foldPlain(y);
           });
}

int32_t* KeyIndex::find(const QString& key) const {
    if (key.isEmpty() || empty()) return nullptr;
    Remembered& remembered = m_remembered[qHash(key) % kRememberedPlaces];
    if (remembered.slot && remembered.key == key) return remembered.slot;
    int32_t* slot = search(key);
    if (slot) remembered = {key, slot};
    return slot;
}

int32_t* KeyIndex::search(const QString& key) const {
    if (!m_collated) {
        if (item_keys::isPlain(key)) {
            const auto found = m_plain.find(key);
            return found == m_plain.end() ? nullptr : &found->second;
        }
        collate();
    }
    const auto found = m_collated->find(item_keys::sortKey(key));
    return found == m_collated->end() ? nullptr : &found->second;
}

int32_t* KeyIndex::insert(const QString& key, int32_t position) {
    if (!m_collated && !item_keys::isPlain(key)) collate();
    const auto slotOf = [](const auto& tried) { return tried.second ? &tried.first->second : nullptr; };
    return m_collated ? slotOf(m_collated->try_emplace(item_keys::sortKey(key), position))
                      : slotOf(m_plain.try_emplace(key, position));
}

void KeyIndex::collate() const {
    m_collated.emplace();
    for (const auto& [key, position] : m_plain)
        m_collated->emplace(item_keys::sortKey(key), position);
    PlainIndex().swap(m_plain);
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
    PlainIndex().swap(m_plain);
    m_collated.reset();
    forgetRemembered();
}

// The slots remembered may be gone.
void KeyIndex::forgetRemembered() const {
    for (Remembered& remembered : m_remembered)
        remembered = {};
}

void KeyIndex::shiftFrom(int32_t position, int32_t by) {
    const auto shift = [&](auto& index) {
        for (auto& [key, stored] : index)
            if (stored >= position) stored += by;
    };
    if (m_collated)
        shift(*m_collated);
    else
        shift(m_plain);
}
