/*
 * Hands out shared format entries by look and counts the cells that use each one. Two indexes run
 * beside the entry vector: the free entries and the entries holding each look. acquire has
 * findOrMake pick an entry, growing the table or rewriting a free entry if needed, and only then
 * moves the counts. Later changes to counts go through setRefCount and changes to looks through
 * rewrite, as these keep the indexes in step.
 */
#include "grid/cell_format_table.h"

#include "grid/grid_error.h"

#include <QHash>
#include <algorithm>

size_t CellLookHash::operator()(const CellLook& look) const noexcept {
    size_t seed = qHash(look.FontName);
    seed = qHashMulti(seed, look.BackColor, look.ForeColor, look.HandPointer, look.ImageIndex);
    return seed;
}

namespace {
CellLook lookOf(const GridCellFormat& entry) {
    return {entry.BackColor, entry.ForeColor, entry.FontName, entry.HandPointer, entry.ImageIndex};
}
} // namespace

void CellFormatTable::reset() {
    m_entries.assign(1, GridCellFormat{});
    m_free = {0};
    m_byLook.clear();
    m_byLook[lookOf(m_entries[0])].insert(0);
}

CellLook CellFormatTable::look(int index) const {
    return lookOf(m_entries.at(index));
}

int16_t CellFormatTable::acquire(int16_t from, const CellLook& wanted, int32_t count) {
    // This runs before the counts move because it can throw, which then leaves both entries'
    // counts untouched.
    const int16_t match = findOrMake(wanted);
    if (match != from && count > 0) {
        setRefCount(match, m_entries[match].RefCount + count);
        release(from, count);
    }
    return match;
}

void CellFormatTable::release(int16_t index, int32_t count) {
    if (index < 0) return;
    setRefCount(index, std::max(0, m_entries.at(index).RefCount - count));
}

int16_t CellFormatTable::findOrMake(const CellLook& wanted) {
    // size() stands for "none" in both candidates. If entry 5 holds the look but entry 2 is free,
    // entry 2 is rewritten and both then hold it, hence a set per look.
    int equal = size();
    if (auto it = m_byLook.find(wanted); it != m_byLook.end() && !it->second.empty()) equal = *it->second.begin();
    const int free = m_free.empty() ? size() : *m_free.begin();
    if (equal <= free && equal < size()) return static_cast<int16_t>(equal);
    int chosen = free;
    if (chosen == size()) {
        if (size() >= kMaxEntries) throw GridError::overflow();
        grow();
    }
    rewrite(chosen, wanted);
    return static_cast<int16_t>(chosen);
}

void CellFormatTable::grow() {
    const int first = size();
    const int last = std::min(first + kGrowStep, kMaxEntries);
    m_entries.resize(last);
    // Blank entries are filed under CellLook{}, so a default GridCellFormat must have that same
    // look: rewrite finds an entry's set by its current values.
    auto& blank = m_byLook[CellLook{}];
    for (int i = first; i < last; ++i) {
        m_free.insert(i);
        blank.insert(i);
    }
}

void CellFormatTable::setRefCount(int index, int32_t count) {
    GridCellFormat& entry = m_entries[index];
    if (entry.RefCount == 0 && count > 0) m_free.erase(index);
    if (entry.RefCount > 0 && count == 0) m_free.insert(index);
    entry.RefCount = count;
}

void CellFormatTable::rewrite(int index, const CellLook& look) {
    GridCellFormat& entry = m_entries[index];
    // Copied before the fields change, since it is the key the entry is still filed under.
    const CellLook old = lookOf(entry);
    if (old == look) return;
    auto it = m_byLook.find(old);
    it->second.erase(index);
    if (it->second.empty()) m_byLook.erase(it);
    entry.BackColor = look.BackColor;
    entry.ForeColor = look.ForeColor;
    entry.FontName = look.FontName;
    entry.HandPointer = look.HandPointer;
    entry.ImageIndex = look.ImageIndex;
    m_byLook[look].insert(index);
}
