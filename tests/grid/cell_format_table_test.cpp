/*
 * Checks the table that lets cells with equal looks share one reference-counted entry. acquire
 * takes the index a cell held before, or -1 for none, moves the reference to an entry with the
 * wanted look and returns its index. An entry whose count falls to 0 keeps its look and can be
 * taken again. The search runs upwards from entry 0, and the first entry that is free or equal
 * wins.
 */
#include "grid/cell_format_table.h"
#include "grid/grid_error.h"

#include <gtest/gtest.h>

namespace {

const CellLook kWhite{0xFFFFFF, 0, "Arial", false, 0};
const CellLook kRed{0x0000FF, 0, "Arial", false, 0};
const CellLook kBlue{0xFF0000, 0, "Arial", false, 0};

TEST(CellFormatTable, AFreedEntryIsReusedForTheSameLook) {
    CellFormatTable table;
    // The third argument takes ten references at once. White then goes from 10 to 9 as a cell
    // turns red, back to 10, and to 9 again at the end.
    const int16_t white = table.acquire(-1, kWhite, 10);
    int16_t cell = table.acquire(white, kRed); // one cell turns red
    const int16_t red = cell;
    ASSERT_NE(red, white);
    cell = table.acquire(cell, kWhite); // and back
    EXPECT_EQ(cell, white);
    EXPECT_EQ(table[red].RefCount, 0);
    const int sizeBefore = table.size();

    EXPECT_EQ(table.acquire(white, kRed), red); // the next red cell takes the old red entry
    EXPECT_EQ(table.size(), sizeBefore);
    EXPECT_EQ(table[red].RefCount, 1);
    EXPECT_EQ(table[white].RefCount, 9);
}

TEST(CellFormatTable, TheLowestFreeEntryWinsOverAnEqualOneFurtherOn) {
    CellFormatTable table;
    int16_t first = table.acquire(-1, kWhite); // entry 0
    int16_t second = table.acquire(-1, kRed);  // entry 1
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    table.release(first);                          // entry 0 free, still white
    const int16_t again = table.acquire(-1, kRed); // free entry 0 comes before red entry 1
    EXPECT_EQ(again, 0);
    EXPECT_EQ(table.look(0), kRed);
    EXPECT_EQ(table.look(1), kRed);        // two equal entries now
    EXPECT_EQ(table.acquire(-1, kRed), 0); // the lowest equal entry is the match
}

TEST(CellFormatTable, AnEqualEntryWithNoCellsIsStillTheMatch) {
    CellFormatTable table;
    const int16_t white = table.acquire(-1, kWhite);
    const int16_t red = table.acquire(-1, kRed);
    table.acquire(-1, kBlue);
    table.release(red);
    table.release(white); // entries 0 and 1 free; 1 still red
    // White takes entry 0. Red then passes over it, now in use with another look, and finds its
    // old entry 1.
    EXPECT_EQ(table.acquire(-1, kWhite), 0);
    EXPECT_EQ(table.acquire(-1, kRed), 1);
}

TEST(CellFormatTable, GrowsTenEntriesAtATime) {
    CellFormatTable table;
    // A new table has one entry. Two looks need a second, so a step of ten brings the size to 11.
    EXPECT_EQ(table.size(), 1);
    table.acquire(-1, kWhite);
    table.acquire(-1, kRed);
    EXPECT_EQ(table.size(), 11);
}

TEST(CellFormatTable, TheLookPastTheLimitFailsBeforeChangingAnything) {
    CellFormatTable table;
    // Each i is a different look, so entry i holds look i and the table ends up full.
    for (int i = 0; i < CellFormatTable::kMaxEntries; ++i)
        table.acquire(-1, CellLook{i, 0, "Arial", false, 0});
    EXPECT_EQ(table.size(), CellFormatTable::kMaxEntries);
    try {
        // The caller's reference to entry 0 must survive the failure. Releasing it before looking
        // for room would leave its count at 0 instead of 1.
        table.acquire(0, CellLook{-7, 0, "Arial", false, 0});
        FAIL() << "expected an overflow";
    } catch (const GridError& error) {
        EXPECT_EQ(error.number(), 6);
    }
    EXPECT_EQ(table[0].RefCount, 1);
    EXPECT_EQ(table.size(), CellFormatTable::kMaxEntries);
    // A look that exists still works.
    EXPECT_EQ(table.acquire(-1, CellLook{5, 0, "Arial", false, 0}), 5);
}

} // namespace
