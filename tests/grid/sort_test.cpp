/*
 * Checks how Sort orders the rows a CellGrid shows, for text, number, date, boolean, progress bar
 * and custom columns, with one key or two. A test typically fills the shared grid, sorts it and
 * reads a column back in display order; column 0 names the records r0, r1 and so on, which tells
 * them apart when their keys are equal. The sort is remembered both in the columns' SortState and
 * in the grid's sort keys, and a failed call must leave both untouched. Custom columns leave the
 * comparison to a host handler, so the last tests have that handler write to its arguments, switch
 * columns, answer at random and remove rows.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_error.h"
#include "grid/grid_sort.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/ui_test.h"

#include <QSignalSpy>
#include <algorithm>

namespace {

class SortTest : public UiTest {
protected:
    // Columns: 0 the row's name, 1 the key (of `keyType`), 2 a second key, 3 a text column.
    void fill(int16_t keyType, const QStringList& keys, const QStringList& secondKeys = {}) {
        // Adds the columns along with the rows, so a test that fills the grid a second time has to
        // call ClearAll first.
        grid_builders::addColumnsAndRows(
            grid, {{"Nome"}, {"Chave", 500, GridAlignment::kLeftCenter, keyType}, {"Segunda"}, {"Texto"}},
            grid_builders::rowTexts(static_cast<int>(keys.size()), [&](int i) {
                // `secondKeys` may be shorter than `keys`; rows beyond its end get an empty second
                // key.
                const QString second = i < secondKeys.size() ? secondKeys[i] : QString();
                // The two-argument arg replaces %2 and %3 in one pass, so a key that contains a
                // percent sign and a digit is not taken for a placeholder.
                return QStringLiteral("r%1\t%2\t%3").arg(i).arg(keys[i], second);
            }));
        grid.setRedraw(true);
    }

    QStringList column(int32_t col) const { return grid_builders::columnTexts(grid, col); }

    CellGrid grid;
};

TEST_F(SortTest, OrdersByTheColumnTypeBothWays) {
    struct Case {
        const char* name;
        int16_t type;
        QStringList keys;
        QStringList ascending;
        QStringList descending;
    };
    // Equal keys keep their storage order in both directions: "A" stays before "a", and the empty
    // text before "abc", also when descending. In numbers the point groups thousands and the comma
    // marks decimals, so "1.234,5" is 1234.5 and comes after "12 kg"; read as 1.234 it would come
    // before "R$ 10".
    const Case cases[] = {
        {"text ignores case", ColTypeText, {"b", "A", "a", "C"}, {"A", "a", "b", "C"}, {"C", "b", "A", "a"}},
        {"text with accents",
         ColTypeText,
         {"Zé", "eva", "Élio", "ana", "Ana"},
         {"ana", "Ana", "Élio", "eva", "Zé"},
         {"Zé", "eva", "Élio", "ana", "Ana"}},
        {"numbers, empty and non-numeric texts count 0",
         ColTypeNumber,
         {"10", "9", "", "abc"},
         {"", "abc", "9", "10"},
         {"10", "9", "", "abc"}},
        {"numbers read as the cells show them",
         ColTypeNumber,
         {"1.234,5", "R$ 10", "-3", "12 kg"},
         {"-3", "R$ 10", "12 kg", "1.234,5"},
         {"1.234,5", "12 kg", "R$ 10", "-3"}},
        {"dates after the texts that are not dates",
         ColTypeDate,
         {"31/12/2025", "x", "01/01/2025"},
         {"x", "01/01/2025", "31/12/2025"},
         {"31/12/2025", "01/01/2025", "x"}},
        {"progress bars sort as text", ColTypeProgressBar, {"b", "a"}, {"a", "b"}, {"b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.ClearAll();
        fill(c.type, c.keys);
        grid.Sort(1, SortAscending);
        EXPECT_EQ(column(1), c.ascending);
        grid.Sort(1, SortDescending);
        EXPECT_EQ(column(1), c.descending);
    }
}

TEST_F(SortTest, BooleanColumnPutsTheCheckedRowsFirst) {
    fill(ColTypeBoolean, {"0", "1", "0", "1"});
    // Ascending puts "1" before "0", the reverse of a numeric order. Rows with equal values keep
    // their storage order, so r1 stays above r3 and r0 above r2.
    grid.Sort(1, SortAscending);
    EXPECT_EQ(column(0), (QStringList{"r1", "r3", "r0", "r2"}));
    grid.Sort(1, SortDescending);
    EXPECT_EQ(column(0), (QStringList{"r0", "r2", "r1", "r3"}));
}

TEST_F(SortTest, RepeatedCallsStepAscendingDescendingAndStorageOrder) {
    fill(ColTypeText, {"b", "c", "a"});
    QSignalSpy completed(&grid, &CellGrid::SortComplete);
    grid_testing::resetDrawCalls(grid);
    // Taken after the grid is filled, so that only calls made during the three sorts are counted.
    const int eventsBefore = host.processEventsCalls();
    const QStringList expected[] = {{"a", "b", "c"}, {"c", "b", "a"}, {"b", "c", "a"}};
    for (const QStringList& order : expected) {
        grid.Sort(1);
        EXPECT_EQ(column(1), order);
    }
    EXPECT_EQ(completed.count(), 3);
    // The third step removes the sort altogether: no key column and no SortState remain, as in a
    // grid that was never sorted.
    EXPECT_EQ(grid_testing::sortKeys(grid).first, -1);
    EXPECT_EQ(grid_testing::model(grid).Columns()[1].SortState, SortNone);
    // Once at the end of each sort, besides those of the repaints.
    EXPECT_EQ(host.processEventsCalls() - eventsBefore, 3 + grid_testing::drawCalls(grid).DrawGrid);
}

TEST_F(SortTest, SecondKeyOrdersRunsOfEqualFirstTexts) {
    fill(ColTypeText, {"z", "y", "x", "z", "y", "Y"}, {"2", "2", "9", "1", "1", "0"});
    // The first key alone gives x(9), y(2), y(1), Y(0), z(2), z(1). The second key then reorders
    // inside each run only, turning the y and z runs into 1, 2 and leaving the runs themselves in
    // place.
    grid.Sort(1, SortAscending, 2);
    EXPECT_EQ(column(1), (QStringList{"x", "y", "y", "Y", "z", "z"}));
    // The runs are exact texts: "Y" is a run of its own although it sorts with "y".
    EXPECT_EQ(column(2), (QStringList{"9", "1", "2", "0", "1", "2"}));
    EXPECT_EQ(grid_testing::model(grid).Columns()[2].SortState, SortAscending);

    // Only the order inside the runs turns round, to 2, 1 for y and z; the first column still
    // ascends.
    grid.Sort(1, SortAscending, 2, SortDescending);
    EXPECT_EQ(column(2), (QStringList{"9", "2", "1", "0", "2", "1"}));
}

TEST_F(SortTest, SecondColumnEqualToTheFirstIsDropped) {
    fill(ColTypeText, {"b", "a"});
    // Inside a run all first texts are identical, so the same column could order nothing there. It
    // is stored as -1, meaning no second key.
    grid.Sort(1, SortAscending, 1);
    EXPECT_EQ(grid_testing::sortKeys(grid).first, 1);
    EXPECT_EQ(grid_testing::sortKeys(grid).second, -1);
}

TEST_F(SortTest, CurrentRecordStaysCurrent) {
    fill(ColTypeText, {"c", "a", "b"});
    grid.setRow(0); // "c"
    grid.Sort(1, SortAscending);
    // The current row follows its record, not its position: record 0 holds "c", which moves from
    // row 0 to row 2.
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.CellText(grid.Row(), 1), "c");

    grid.ClearAll();
    fill(ColTypeText, {"c", "a", "b"});
    ASSERT_EQ(grid.Row(), -1);
    // Without a current row the sort makes record 0 current, not the top row: r0 holds "c" and
    // ends up in row 2, below "a" and "b".
    grid.Sort(1, SortAscending);
    EXPECT_EQ(grid.CellText(grid.Row(), 0), "r0");
}

TEST_F(SortTest, BadArgumentsFailBeforeAnythingChanges) {
    fill(ColTypeText, {"b", "a"});
    QSignalSpy completed(&grid, &CellGrid::SortComplete);
    struct Case {
        const char* name;
        std::function<void()> call;
        int32_t error;
    };
    // Error 9 stands for a column that does not exist, 6 for a state too large for 16 bits. In the
    // fourth case the first column is valid and only the second, 4 with columns 0 to 3, is bad, so
    // both have to be checked before the first key sorts anything.
    const Case cases[] = {
        {"no sort column known", [&] { grid.Sort(); }, 9},
        {"column beyond the last", [&] { grid.Sort(7); }, 9},
        {"negative column", [&] { grid.Sort(-3); }, 9},
        {"second column beyond the last", [&] { grid.Sort(1, 2, 4); }, 9},
        {"state beyond 16 bits", [&] { grid.Sort(1, 70000); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Not FAIL, which would leave the test here: the checks below and the remaining cases
            // should still run.
            ADD_FAILURE() << "no error";
        } catch (const GridError& error) {
            EXPECT_EQ(error.number(), c.error);
        }
        // All cases share one grid, so a change left behind by one of them would also show in
        // those that follow.
        EXPECT_EQ(column(1), (QStringList{"b", "a"}));
        EXPECT_EQ(grid_testing::model(grid).Columns()[1].SortState, SortNone);
        EXPECT_EQ(grid_testing::sortKeys(grid).first, -1);
    }
    EXPECT_EQ(completed.count(), 0);
}

TEST_F(SortTest, EmptyGridDoesNothing) {
    grid.AddColumn("Nome");
    QSignalSpy completed(&grid, &CellGrid::SortComplete);
    // The column is valid but there are no rows, so the call neither throws, marks the column as
    // sorted nor emits SortComplete.
    grid.Sort(0);
    EXPECT_EQ(completed.count(), 0);
    EXPECT_EQ(grid_testing::model(grid).Columns()[0].SortState, SortNone);
}

// The handler reads the two texts; what it writes into them reaches neither the cells nor later comparisons.
TEST_F(SortTest, CustomColumnAsksTheHostWithTextsItCannotChange) {
    fill(ColTypeCustom, {"ccc", "a", "bb", "dddd"});
    int calls = 0;
    grid.onCustomSort([&](bool& ascending, int32_t& col, QString& value1, QString& value2, bool& swap) {
        ++calls;
        EXPECT_EQ(col, 1);
        // A true `swap` puts the row of value1 before that of value2. Ascending therefore asks for
        // it when value1 is shorter, descending when it is longer.
        swap = ascending ? value1.size() < value2.size() : value1.size() > value2.size();
        value1 = QStringLiteral("changed"); // must not reach the cell, nor the next comparison
    });
    grid.Sort(1, SortDescending);
    EXPECT_EQ(column(1), (QStringList{"dddd", "ccc", "bb", "a"}));
    grid.Sort(1, SortAscending);
    EXPECT_EQ(column(1), (QStringList{"a", "bb", "ccc", "dddd"}));
    // The number of comparisons depends on how the sort proceeds, so the test only requires that
    // the handler was asked.
    EXPECT_GT(calls, 0);
}

TEST_F(SortTest, CustomColumnWithoutAHandlerMovesOnlyThePivots) {
    fill(ColTypeCustom, {"a", "b", "c"});
    // Nobody sets `swap`, so no comparison moves a row. The expected order comes from the pivots
    // alone: b goes to the front of a, b, c, then c to the front of the remaining a, c.
    grid.Sort(1, SortAscending);
    EXPECT_EQ(column(1), (QStringList{"b", "c", "a"}));
}

TEST_F(SortTest, CustomHandlerMaySwitchColumnsButNotBreakTheOrder) {
    fill(ColTypeCustom, {"x", "x", "x", "x", "x"}, {"5", "3", "4", "1", "2"});
    grid.onCustomSort([&](bool&, int32_t& col, QString& value1, QString& value2, bool& swap) {
        if (col == 1) {
            col = 2; // the rest of the range compares the second column
            return;
        }
        swap = value1 < value2;
    });
    // The second keys start as 5, 3, 4, 1, 2. The comparison of 3 with the pivot 4 is the one
    // spent on switching columns, so 3 ends up after 4 while the other rows fall into order.
    grid.Sort(1, SortAscending);
    // The first comparison answered nothing, so its row stays right of the first pivot.
    EXPECT_EQ(column(2), (QStringList{"1", "2", "4", "3", "5"}));

    // A handler that answers at random, or names a column that is none, still leaves every row once.
    grid.onCustomSort({});
    grid.onCustomSort([&, n = 0](bool&, int32_t& col, QString&, QString&, bool& swap) mutable {
        col = 99;
        // True on every third call whatever the texts are, so the answers can contradict one
        // another.
        swap = (++n % 3) == 0;
    });
    grid.Sort(1, SortAscending);
    // The resulting order means nothing here. Sorting the names leaves only the question whether
    // each record appears exactly once.
    QStringList names = column(0);
    names.sort();
    EXPECT_EQ(names, (QStringList{"r0", "r1", "r2", "r3", "r4"}));
}

// As the first sort key, or as the second inside runs of equal first texts: the runs after the one whose handler
// removed a row are left as they are, not sorted through records that name no row any more.
TEST_F(SortTest, CustomHandlerThatRemovesRowsLeavesAValidOrder) {
    for (bool secondKey : {false, true}) {
        SCOPED_TRACE(secondKey ? "second key" : "first key");
        grid.ClearAll();
        fill(ColTypeCustom, {"a", "b", "c", "d"}, {"x", "x", "y", "y"});
        grid.onCustomSort([&](bool&, int32_t&, QString&, QString&, bool& swap) {
            // The row count limits this to one removal, made during the first comparison; later
            // calls see three rows and only answer.
            if (grid.Rows() == 4) grid.RemoveRow(3);
            swap = true;
        });
        if (secondKey)
            grid.Sort(2, SortAscending, 1, SortAscending);
        else
            grid.Sort(1, SortAscending);
        grid.onCustomSort({});
        ASSERT_EQ(grid.Rows(), 3);
        std::vector<int32_t> order = grid_testing::model(grid).RowOrder();
        // Sorted, the order must read 0, 1, 2: a repeated index, a lost record or a leftover 3
        // would all show.
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2}));
    }
}

} // namespace
