#pragma once

#include "document/key_index.h"
#include "document/qcItem.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <optional>
#include <variant>

// Where Add puts an item: a 1-based position, or the key of an item already in the collection. The two
// are told apart by type, never by reading a key as a number, so a key made of digits is a key like any other.
class qcFormatBlock;
class qcImage;
class qcTextBlock;

class ItemPlace {
public:
    ItemPlace(int32_t position) : m_place(position) {}
    ItemPlace(const QString& key) : m_place(key) {}

    const int32_t* position() const { return std::get_if<int32_t>(&m_place); }
    const QString* key() const { return std::get_if<QString>(&m_place); }

private:
    std::variant<int32_t, QString> m_place;
};

// The ordered, optionally keyed collection a document keeps its items in: its flowing items in print order,
// its absolute items, its templates and its header and footer blocks. Positions run from 1 to Count; keys
// are unique without regard to case and found by hash (document/key_index.h). It also remembers
// where the item most recently added of each kind stands (text block, format block or template, picture),
// so a report builder can style what it has just added without knowing its position.
//
// Refusals raise ObjectError before anything changes: 29101 (source "qColClass") for a position or key
// that names no item, 29102 ("DocumentItems") for a Recent member with nothing marked, 29103
// ("qColClass") for a key already present.
// An item as the class its ItemType says; an item of another class raises VbError 13 (type mismatch).
std::shared_ptr<qcTextBlock> asTextBlock(const std::shared_ptr<qcItem>& item);
std::shared_ptr<qcFormatBlock> asFormatBlock(const std::shared_ptr<qcItem>& item);
std::shared_ptr<qcImage> asPicture(const std::shared_ptr<qcItem>& item);

class qcolDocItems {
public:
    using ItemRef = std::shared_ptr<qcItem>;

    qcolDocItems();
    // The key index points into its own nodes: a copy would point into the original.
    qcolDocItems(const qcolDocItems&) = delete;
    qcolDocItems& operator=(const qcolDocItems&) = delete;

    // Stores the item under `sKey` (empty: no key). The before place, when given, is the place the item takes;
    // otherwise it goes after the after place. A place before the first or past the last position, a key not
    // found, or no place at all appends. Does not touch LayoutDirty: the document's adders decide that.
    void Add(ItemRef oItem, const QString& sKey = QString(), std::optional<ItemPlace> BeforeObject = std::nullopt,
             std::optional<ItemPlace> AfterObject = std::nullopt);

    // The collection's own reference, valid until the item is removed or another is put before it: a caller that
    // keeps the item copies it. Walking a long document touches no reference counts, each a write to memory the
    // walk would otherwise only read.
    const ItemRef& Item(int32_t position) const;
    const ItemRef& Item(const QString& key) const;

    // The item most recently added of each kind, followed as insertions and removals move it. Removing it
    // clears the mark until the next Add of that kind, even when others of the kind remain.
    ItemRef RecentText() const;
    ItemRef RecentFormat() const; // format blocks and templates alike
    ItemRef RecentImage() const;
    // The same as the classes they are, for builders that style what they have just added.
    std::shared_ptr<qcTextBlock> RecentTextBlock() const;
    std::shared_ptr<qcFormatBlock> RecentFormatBlock() const;
    std::shared_ptr<qcImage> RecentPicture() const;

    // Removes the entry and sets LayoutDirty.
    void Remove(int32_t position);
    void Remove(const QString& key);
    // Empties the collection, its storage going back to the collection's memory; LayoutDirty stays as it is.
    void Clear();

    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }
    bool KeyExists(const QString& sKey) const; // false for an empty text
    // Raises the duplicate-key refusal Add would raise for `sKey`, so a caller can refuse before it builds.
    void CheckKeyFree(const QString& sKey) const;

    // Which collection this is and how often it has changed: equal stamps mean the same collection holding the
    // same items under the same keys, so a caller may keep what it looked up until the stamp moves.
    struct Stamp {
        uint64_t collection = 0;
        uint64_t changes = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const { return m_stamp; }

private:
    struct Entry {
        ItemRef item;
        QString key;
    };
    enum Kind { kText, kFormat, kImage, kKinds };

    static std::optional<Kind> kindOf(const ItemRef& item);
    int32_t targetPosition(const std::optional<ItemPlace>& before, const std::optional<ItemPlace>& after,
                           int32_t end) const;
    int32_t positionOfKey(const QString& key) const; // 0 when absent
    void shiftPositionsFrom(int32_t position, int32_t by);
    void removeAt(int32_t position);
    ItemRef recent(Kind kind) const;

    // A deque, so a collection of hundreds of thousands of cells grows without moving the entries it holds, its
    // blocks (one for every dozen entries) taken from memory the collection keeps rather than from the heap each time.
    std::pmr::unsynchronized_pool_resource m_entryMemory;
    std::pmr::deque<Entry> m_entries{&m_entryMemory};
    KeyIndex m_keys;
    int32_t m_recent[kKinds] = {0, 0, 0};
    Stamp m_stamp;
};

// SizeTextBlock (document/qcTextBlock.h) with the template found in `templates` by the block's Template key; a key
// that names no template raises the collection's ObjectError 29101.
void SizeTextBlock(qcTextBlock& block, const qcolDocItems& templates);
