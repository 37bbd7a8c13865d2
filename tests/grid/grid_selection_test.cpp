// The current cell and the selected rows without a widget.
#include "grid/grid_selection.h"

#include "grid/grid_keys.h"
#include "grid/grid_model.h"
#include "tests/grid/grid_builders.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// One column and rows 0 to 4, so the last row is 4, or 3 after a removal.
GridModel fiveRows() {
    return grid_builders::modelOf({grid_builders::ColumnSpec{}}, grid_builders::numberedRows(5));
}

// Reads the selection from the row flags in the model, not from GridSelection, so the tests see
// what was really stored.
std::set<int32_t> selected(const GridModel& model) {
    std::set<int32_t> rows;
    for (int32_t r = 0; r <= model.LastRow(); ++r)
        if (model.row(r).Flags & GridFlag::kRowSelected) rows.insert(r);
    return rows;
}

// Sets or clears the flag on every row, so a selection from before does not linger.
void select(GridModel& model, const std::set<int32_t>& rows) {
    for (int32_t r = 0; r <= model.LastRow(); ++r)
        model.setRowFlag(r, GridFlag::kRowSelected, rows.count(r) > 0);
}

} // namespace

TEST(GridSelection, CurrentRowFollowsARemovedRow) {
    struct Case {
        const char* name;
        int32_t current;
        int32_t removed;
        int32_t expectedRow;
        bool currentWent;
    };
    // With row 3 current, removing row 1 makes it row 2. Removing the current row 2 keeps the
    // number 2, which now names the former row 3. Removing the current row 4 leaves rows 0 to 3,
    // so the current row drops to 3.
    const Case cases[] = {
        {"a row above moves the current row up", 3, 1, 2, false},
        {"a row below leaves it", 1, 3, 1, false},
        {"the current row itself: the next takes its place", 2, 2, 2, true},
        {"the last row itself: the new last row", 4, 4, 3, true},
        {"no current row stays none", -1, 0, -1, false},
    };
    for (const Case& c : cases) {
        GridModel model = fiveRows();
        GridSelection selection(model);
        selection.setRow(c.current);
        // The row leaves the model first and the selection follows afterwards, when the model
        // already has its new last row.
        model.removeRow(c.removed);
        // The result tells whether the current row itself was removed, not whether its number
        // changed: the first case moves from 3 to 2 and still gives false.
        EXPECT_EQ(selection.followRemoval(c.removed), c.currentWent) << c.name;
        EXPECT_EQ(selection.row(), c.expectedRow) << c.name;
    }
}

TEST(GridSelection, SelectOnlyLeavesExactlyTheRangeInEitherDirection) {
    GridModel model = fiveRows();
    GridSelection selection(model);
    // Rows 0 and 4 lie outside the range selected next, so they show that selectOnly also
    // deselects.
    select(model, {0, 4});
    EXPECT_TRUE(selection.selectOnly(3, 1));
    EXPECT_EQ(selected(model), (std::set<int32_t>{1, 2, 3}));
    EXPECT_FALSE(selection.selectOnly(1, 3)) << "nothing changes the second time";

    // Both bounds are passed by reference, and the call replaces -1 with the row it stands for.
    int32_t from = -1, to = -1;
    EXPECT_TRUE(selection.selectRange(true, from, to));
    EXPECT_EQ(from, 0) << "-1 reads as the first row and is written back";
    EXPECT_EQ(to, 4) << "-1 reads as the last row and is written back";
    selection.clearSelected();
    EXPECT_TRUE(selected(model).empty());
}

TEST(GridSelection, LeftPressFollowsTheMultiSelectMode) {
    struct Case {
        const char* name;
        int32_t multiSelect;
        int16_t shift;
        std::set<int32_t> before;
        std::set<int32_t> after;
        bool changed;
    };
    const int16_t ctrl = grid_keys::kCtrlMask;
    const int16_t shift = grid_keys::kShiftMask;
    // Row 1 is current; the press is on row 3.
    const Case cases[] = {
        {"single: only the pressed row", 0, 0, {1}, {3}, true},
        {"single: a press on the selected row keeps it", 0, 0, {3}, {3}, false},
        {"single with Ctrl: the pressed row inverted alone", 0, ctrl, {1, 3}, {}, true},
        {"extended: only the pressed row", 1, 0, {0, 1}, {3}, true},
        {"extended with Shift: current to pressed", 1, shift, {0}, {1, 2, 3}, true},
        {"extended with Ctrl: the pressed row inverted", 1, ctrl, {0}, {0, 3}, true},
        {"toggle: the pressed row inverted", 2, 0, {3, 4}, {4}, true},
    };
    for (const Case& c : cases) {
        GridModel model = fiveRows();
        GridSelection selection(model);
        select(model, c.before);
        selection.setCurrent(1, 0);
        // The anchor holds the pressed row, while the current row stays at 1 as the other end of a
        // Shift range.
        selection.setAnchorRow(3);
        // The third argument says whether the pressed row was selected before the press. The
        // result is false only in the case where the selection stays as it was.
        EXPECT_EQ(selection.applyLeftPress(c.multiSelect, c.shift, c.before.count(3) > 0), c.changed) << c.name;
        EXPECT_EQ(selected(model), c.after) << c.name;
        EXPECT_EQ(selection.row(), 1) << c.name << ": the press does not move the current row";
    }
}

TEST(GridSelection, ResetForgetsCurrentCellAndAnchor) {
    GridModel model = fiveRows();
    GridSelection selection(model);
    selection.setCurrent(2, 0);
    selection.setAnchorRow(2);
    selection.reset();
    // -1 means none for the row, the column position and the anchor alike.
    EXPECT_EQ(selection.row(), -1);
    EXPECT_EQ(selection.colPos(), -1);
    EXPECT_EQ(selection.anchorRow(), -1);
}
