#pragma once

#include "document/qcImageBank.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// A document's picture bank: its shared pictures in the order they were added, each under a key unique
// without regard to case. Refusals raise VbError as a plain keyed collection would: 457 for a key already
// present, 5 for a key not present, 9 for a position outside 1 to Count.
class ImageBank {
public:
    using EntryRef = std::shared_ptr<qcImageBank>;
    struct Entry {
        QString key;
        EntryRef picture;
    };

    void Add(EntryRef entry, const QString& key);
    EntryRef Item(const QString& key) const;
    EntryRef Item(int32_t position) const;
    bool Contains(const QString& key) const;
    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    const Entry* find(const QString& key) const;

    std::vector<Entry> m_entries;
};
