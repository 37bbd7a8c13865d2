#pragma once

#include "grid/grid_types.h"

#include <QString>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

// What a cell shares with other cells through the format table.
struct CellLook {
    int32_t BackColor = 0;
    int32_t ForeColor = 0;
    QString FontName;
    bool HandPointer = false;
    int16_t ImageIndex = 0;

    bool operator==(const CellLook&) const = default;
};

struct CellLookHash {
    size_t operator()(const CellLook& look) const noexcept;
};

// The grid's shared, reference-counted cell formats. Cells hold an entry index; an entry whose count
// falls to 0 keeps its values and is the first candidate for the next new look.
//
// Which entry a look lands on is fixed: the lowest entry that either already holds the look or is
// free. Both candidates are kept in indexes, so finding it does not scan the table, and a grid with
// thousands of looks stays fast.
class CellFormatTable {
public:
    // Indexes are 16-bit in the cells; the table stops one short of 32768 entries so that its size
    // fits the same type.
    static constexpr int kMaxEntries = 32767;
    static constexpr int kGrowStep = 10;

    CellFormatTable() { reset(); }

    // One free entry, as after the grid's Clear.
    void reset();

    int size() const { return static_cast<int>(m_entries.size()); }
    const GridCellFormat& operator[](int index) const { return m_entries.at(index); }
    CellLook look(int index) const;

    // Moves `count` cells from entry `from` (-1: none) to the entry for `wanted` and answers that entry.
    // Raises GridError(6) before changing anything when the look needs an entry the table cannot have.
    int16_t acquire(int16_t from, const CellLook& wanted, int32_t count = 1);
    // Gives back `count` references to an entry (nothing for -1).
    void release(int16_t index, int32_t count = 1);

private:
    int16_t findOrMake(const CellLook& wanted);
    void grow();
    void setRefCount(int index, int32_t count);
    void rewrite(int index, const CellLook& look);

    std::vector<GridCellFormat> m_entries;
    std::set<int> m_free;                                               // entries with count 0
    std::unordered_map<CellLook, std::set<int>, CellLookHash> m_byLook; // entries holding each look
};
