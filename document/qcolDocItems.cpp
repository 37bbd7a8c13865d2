/*
 * Holds a document's items in order, with optional unique keys and, for each kind, a marker on the
 * item added last. The vector m_entries gives the order, while m_keys and m_recent refer to it by
 * positions counted from 1. Add and removeAt therefore have to shift keys and markers in step with
 * the vector, and each change, Clear included, increments the count in m_stamp. Lookups that miss
 * raise an error, and the typed accessors also raise when the item is of another class.
 */
#include "document/qcolDocItems.h"

#include "document/object_error.h"
#include "document/page_values.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "platform/vb_error.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr int32_t kNotFound = 29101;
constexpr int32_t kNoRecent = 29102;
constexpr int32_t kDuplicateKey = 29103;

ObjectError notFound() {
    return ObjectError(kNotFound, QStringLiteral("qColClass"), QStringLiteral("Index or Key not found in collection"));
}

ObjectError duplicateKey(const QString& key) {
    return ObjectError(kDuplicateKey, QStringLiteral("qColClass"),
                       QStringLiteral("The Key %1 already exists in the collection").arg(key));
}

// A null item fails the cast too and raises the same error.
template <class Item> std::shared_ptr<Item> itemAs(const std::shared_ptr<qcItem>& item) {
    std::shared_ptr<Item> typed = std::dynamic_pointer_cast<Item>(item);
    if (!typed) throw VbError(vb_errors::kTypeMismatch, QStringLiteral("Type mismatch"));
    return typed;
}

} // namespace

std::shared_ptr<qcTextBlock> asTextBlock(const std::shared_ptr<qcItem>& item) {
    return itemAs<qcTextBlock>(item);
}

std::shared_ptr<qcFormatBlock> asFormatBlock(const std::shared_ptr<qcItem>& item) {
    return itemAs<qcFormatBlock>(item);
}

std::shared_ptr<qcImage> asPicture(const std::shared_ptr<qcItem>& item) {
    return itemAs<qcImage>(item);
}

// Never the number of a collection made before, even one that stood at the same address.
qcolDocItems::qcolDocItems() {
    // The counter is atomic so that collections made on different threads get different numbers;
    // the first gets 1.
    static std::atomic<uint64_t> collectionsMade{0};
    m_stamp.collection = ++collectionsMade;
}

std::optional<qcolDocItems::Kind> qcolDocItems::kindOf(const ItemRef& item) {
    // Null items and unknown types have no kind; Add stores them without marking them as recent.
    if (!item) return std::nullopt;
    switch (item->ItemType()) {
    case item_type::kTextBlock:
        return kText;
    case item_type::kFormatBlock:
    case item_type::kTemplate:
        return kFormat;
    case item_type::kPicture:
        return kImage;
    default:
        return std::nullopt;
    }
}

void qcolDocItems::Add(ItemRef oItem, const QString& sKey, std::optional<ItemPlace> BeforeObject,
                       std::optional<ItemPlace> AfterObject) {
    const int32_t end = Count() + 1;
    const int32_t target = targetPosition(BeforeObject, AfterObject, end);
    // The key is checked and stored in one look; its slot holds no position while the others move.
    int32_t* keySlot = nullptr;
    // A duplicate key raises here, before anything has moved. Were the target stored at once, the
    // shift below would push the new key one place too far. The slot must stay at its address
    // during that shift, as it is written afterwards.
    if (!sKey.isEmpty() && !(keySlot = m_keys.insert(sKey, 0))) throw duplicateKey(sKey);
    // Inserting at 2 among three items turns positions 2 and 3 into 3 and 4; appending moves
    // nothing.
    if (target != end) shiftPositionsFrom(target, 1);
    if (keySlot) *keySlot = target;
    // The kind is read before oItem is moved from, and the marker is set after the shift, which
    // would otherwise move it as well.
    if (const std::optional<Kind> kind = kindOf(oItem)) m_recent[*kind] = target;

    m_entries.insert(m_entries.begin() + (target - 1), Entry{std::move(oItem), sKey});
    ++m_stamp.changes;
}

// A before place wins over an after place, even when its key is unknown. Unknown keys and
// positions out of range mean the end instead of an error: with three items end is 4, so before 9
// gives 4, after 3 gives 4 and after 0 gives 1.
int32_t qcolDocItems::targetPosition(const std::optional<ItemPlace>& before, const std::optional<ItemPlace>& after,
                                     int32_t end) const {
    // Held in 64 bits because an after position at the int32_t maximum would overflow when 1 is
    // added.
    int64_t target = end;
    if (before) {
        if (const int32_t* position = before->position())
            target = *position;
        else if (const int32_t found = positionOfKey(*before->key()))
            target = found;
    } else if (after) {
        if (const int32_t* position = after->position())
            target = int64_t{*position} + 1;
        else if (const int32_t found = positionOfKey(*after->key()))
            target = int64_t{found} + 1;
    }
    return target < 1 || target > end ? end : static_cast<int32_t>(target);
}

int32_t qcolDocItems::positionOfKey(const QString& key) const {
    const int32_t* slot = m_keys.find(key);
    // Positions start at 1, which leaves 0 free to mean not found.
    return slot ? *slot : 0;
}

void qcolDocItems::shiftPositionsFrom(int32_t position, int32_t by) {
    m_keys.shiftFrom(position, by);
    // Empty markers hold 0 and stay so, as the callers pass a position of at least 1.
    for (int32_t& marker : m_recent)
        if (marker >= position) marker += by;
}

const qcolDocItems::ItemRef& qcolDocItems::Item(int32_t position) const {
    if (position < 1 || position > Count()) throw notFound();
    return m_entries[position - 1].item;
}

const qcolDocItems::ItemRef& qcolDocItems::Item(const QString& key) const {
    const int32_t position = positionOfKey(key);
    if (position == 0) throw notFound();
    return m_entries[position - 1].item;
}

qcolDocItems::ItemRef qcolDocItems::recent(Kind kind) const {
    // The marker is 0 before the first item of the kind and again once the marked item is removed;
    // it does not fall back to an earlier item.
    if (m_recent[kind] <= 0)
        throw ObjectError(kNoRecent, QStringLiteral("DocumentItems"),
                          QStringLiteral("No recent Item of specified type found in collection"));
    return m_entries[m_recent[kind] - 1].item;
}

qcolDocItems::ItemRef qcolDocItems::RecentText() const {
    return recent(kText);
}

qcolDocItems::ItemRef qcolDocItems::RecentFormat() const {
    return recent(kFormat);
}

qcolDocItems::ItemRef qcolDocItems::RecentImage() const {
    return recent(kImage);
}

std::shared_ptr<qcTextBlock> qcolDocItems::RecentTextBlock() const {
    return asTextBlock(RecentText());
}

std::shared_ptr<qcFormatBlock> qcolDocItems::RecentFormatBlock() const {
    return asFormatBlock(RecentFormat());
}

std::shared_ptr<qcImage> qcolDocItems::RecentPicture() const {
    return asPicture(RecentImage());
}

void qcolDocItems::Remove(int32_t position) {
    if (position < 1 || position > Count()) throw notFound();
    removeAt(position);
}

void qcolDocItems::Remove(const QString& key) {
    const int32_t position = positionOfKey(key);
    if (position == 0) throw notFound();
    removeAt(position);
}

void qcolDocItems::removeAt(int32_t position) {
    const Entry& entry = m_entries[position - 1];
    // The key is used before the erase below, after which entry would no longer refer to this
    // item.
    if (!entry.key.isEmpty()) m_keys.erase(entry.key);
    // Cleared before the shift, which starts one position later and would leave the marker on the
    // item that moves up. Removing 2 of four items turns 3 and 4 into 2 and 3.
    for (int32_t& marker : m_recent)
        if (marker == position) marker = 0;
    shiftPositionsFrom(position + 1, -1);
    m_entries.erase(m_entries.begin() + (position - 1));
    ++m_stamp.changes;
    pageValues().LayoutDirty = true;
}

void qcolDocItems::Clear() {
    m_entries.clear();
    // Clearing a vector keeps its capacity; this asks for the memory to be released.
    m_entries.shrink_to_fit();
    m_keys.clear();
    std::fill(std::begin(m_recent), std::end(m_recent), 0);
    ++m_stamp.changes;
}

bool qcolDocItems::KeyExists(const QString& sKey) const {
    // Add never stores an empty key, so an empty one is not found even when items without a key
    // exist.
    return m_keys.find(sKey) != nullptr;
}

void qcolDocItems::CheckKeyFree(const QString& sKey) const {
    if (KeyExists(sKey)) throw duplicateKey(sKey);
}

void SizeTextBlock(qcTextBlock& block, const qcolDocItems& templates) {
    // An unknown template name or an item that is no format block raises before the block is
    // changed.
    SizeTextBlock(block, *asFormatBlock(templates.Item(block.Template())));
}
