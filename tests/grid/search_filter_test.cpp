/*
 * Checks text search, row filtering and the totals line of a CellGrid. Small helpers build a
 * one-column grid and turn row visibility or a thrown GridError into a value that one expectation
 * can compare. A search only answers with a row index or -1, while a filter changes which rows are
 * shown, so the filter tests also look at the draw counters in grid_testing. Those counters add up
 * from call to call, so a test resets them just before the step it measures.
 */
#include "grid/CellGrid.h"
#include "grid/CellGrid_testing.h"
#include "grid/grid_error.h"
#include "tests/grid/grid_builders.h"

#include <gtest/gtest.h>

namespace {

// A grid with one text column holding `texts`; the rows listed in `hidden` are hidden.
std::unique_ptr<CellGrid> gridOf(const QStringList& texts, std::initializer_list<int> hidden = {}) {
    auto grid = grid_builders::gridOf({{"Nome"}}, texts);
    for (int row : hidden)
        grid->setRowVisible(row, false);
    return grid;
}

QList<bool> visibility(const CellGrid& grid) {
    QList<bool> shown;
    for (int32_t r = 0; r < grid.Rows(); ++r)
        shown << grid.RowVisible(r);
    return shown;
}

// Gives 0 when `call` returns normally, so a missing error shows up as 0 against the expected
// number. Exceptions of another type are not caught here and fail the test.
int32_t errorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const GridError& error) {
        return error.number();
    }
    return 0;
}

TEST(FindItem, MatchesByModeAndCase) {
    const auto grid = gridOf({"Maria", "mariana", "Ana Maria", "", "JOSÉ", "josé silva", "Zeca"});
    struct Case {
        const char* search;
        int32_t mode;
        bool matchCase;
        int32_t found;
    };
    // The rows found tell the modes apart. With case matched, "maria" finds nothing in mode 6
    // although "mariana" contains it, while "SILVA" finds "josé silva" by its end. In mode 4 the
    // answer is the first row that shares the first letter and does not sort before the search
    // text: "MARIANA" passes over "Maria" to row 1, "jor" reaches "JOSÉ", and "jz" gives -1
    // because both J rows sort before it.
    const Case cases[] = {
        {"maria", 0, false, 0},    {"maria", 0, true, -1},   {"MARIA", 1, false, 0}, {"m", 1, true, 1},
        {"MARIA", 2, false, 0},    {"Maria", 2, true, 0},    {"ria", 2, true, 0},    {"Ana M", 2, true, 2},
        {"maria", 5, false, 0},    {"mari", 5, true, 1},     {"MARIA", 6, false, 0}, {"maria", 6, true, -1},
        {"José", 0, false, 4},     {"josé", 5, false, 4},    {"SILVA", 6, false, 5}, {"Mariana", 3, false, -1},
        {"Mariana", 7, false, -1}, {"MARIANA", 4, false, 1}, {"jor", 4, false, 4},   {"J", 4, true, 4},
        {"jz", 4, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.search << " mode " << c.mode << " case " << c.matchCase);
        EXPECT_EQ(grid->FindItem(QString::fromUtf8(c.search), 0, c.mode, c.matchCase), c.found);
    }
}

TEST(FindItem, TypingSearchNeedsTheSameFirstLetter) {
    EXPECT_EQ(gridOf({"Ana", "Joana", "John", "Jose"})->FindItem("JO", 0, 4), 1);
    EXPECT_EQ(gridOf({"Ana", "Bruno"})->FindItem("JO", 0, 4), -1);
}

TEST(FindItem, StartRowColumnAndHiddenRows) {
    const auto grid = gridOf({"a", "b", "a", "c"}, {3});
    EXPECT_EQ(grid->FindItem(""), -1);
    EXPECT_EQ(grid->FindItem("a", 0, 0, false, 1), 2);
    EXPECT_EQ(grid->FindItem("a", 0, 0, false, 3), -1); // no wrapping to the rows above
    // A start row outside the grid is no error: 40 and -2 both give row 0, as a search from the
    // top would.
    EXPECT_EQ(grid->FindItem("a", 0, 0, false, 40), 0);
    EXPECT_EQ(grid->FindItem("a", 0, 0, false, -2), 0);
    EXPECT_EQ(grid->FindItem("c"), 3); // hidden rows are found
    EXPECT_EQ(gridOf({})->FindItem("a"), -1);

    grid->AddColumn("Outra");
    grid->setCellText(1, 1, "x");
    grid->setSearchColumn(1);
    // Without a column argument the search column decides where to look. A bad search column
    // merely finds nothing, whereas a bad column passed in the call, here 2 with columns 0 and 1,
    // raises error 9.
    EXPECT_EQ(grid->FindItem("x"), 1);
    grid->setSearchColumn(-4);
    EXPECT_EQ(grid->FindItem("x"), -1);
    EXPECT_EQ(errorNumberOf([&] { grid->FindItem("x", 2); }), 9);
}

TEST(FilterOn, HidesTheRowsThatDoNotMatch) {
    struct Case {
        const char* name;
        QString text;
        int32_t mode;
        int32_t startingRow;
        QList<bool> shown;
    };
    // Rows above the start row are left alone: in the mode 3 case rows 0 and 1 stay shown though
    // nothing matches. A start row past the end, 5 with rows 0 to 4, leaves every row as it is;
    // FindItem goes back to the top in that situation.
    const Case cases[] = {
        {"prefix, case ignored", "an", 5, 0, {true, false, true, false, true}},
        {"empty text keeps only empty cells", "", 0, 0, {false, false, false, true, false}},
        {"mode 3 hides every row from the start row", "x", 3, 2, {true, true, false, false, false}},
        {"start row beyond the last does nothing", "an", 5, 5, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new grid, because FilterOn does not show hidden rows again and one
        // case would carry over into the next.
        const auto grid = gridOf({"Ana", "Bia", "ANTÔNIO", "", "ana"});
        grid->FilterOn(c.text, 0, c.mode, false, c.startingRow);
        EXPECT_EQ(visibility(*grid), c.shown);
    }
}

TEST(FilterOn, MatchingRowsHiddenBeforeStayHiddenAndFilterOffShowsAll) {
    const auto grid = gridOf({"Ana", "Bia", "Ana"}, {2});
    grid_testing::resetDrawCalls(*grid);
    // Row 2 matches but was hidden beforehand, and the filter only ever hides. However many rows
    // it hides, the scroll bars are computed once and the grid is painted once.
    grid->FilterOn("Ana", 0);
    EXPECT_EQ(visibility(*grid), (QList<bool>{true, false, false}));
    EXPECT_EQ(grid_testing::drawCalls(*grid).SetScrollBars, 1);
    EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 1);

    // Row 2 appears as well: the hiding done before the filter is not remembered. The paint count
    // reaches 2 because the counters were not reset in between.
    grid->FilterOff(1);
    EXPECT_EQ(visibility(*grid), (QList<bool>{true, true, true}));
    EXPECT_EQ(grid_testing::drawCalls(*grid).Paints, 2);
}

TEST(FilterOn, BadColumnFailsBeforeChangingAnything) {
    const auto grid = gridOf({"Ana", "Bia"});
    grid_testing::resetDrawCalls(*grid);
    EXPECT_EQ(errorNumberOf([&] { grid->FilterOn("Ana", 1); }), 9);
    EXPECT_EQ(errorNumberOf([&] { grid->FilterOn("Ana", -1); }), 9);
    EXPECT_EQ(visibility(*grid), (QList<bool>{true, true}));
    EXPECT_EQ(grid_testing::drawCalls(*grid).DrawGrid, 0);
    EXPECT_TRUE(grid->Redraw());
}

TEST(TotalsLine, TotalsCaptionsAndAverages) {
    CellGrid grid;
    grid.AddColumn("Nome");
    grid.AddColumn("Horas", 500, 6, ColTypeNumber);
    // The tab separates the cells and the comma is the decimal sign, so column 1 sums 1.5 + 2 =
    // 3.5. In column 0 "abc" counts as 0.
    grid.AddItem("10\t1,5");
    grid.AddItem("abc\t2");
    EXPECT_EQ(grid.TotalsCol(0), 10); // a text column still sums the numbers of its texts
    EXPECT_EQ(grid.TotalsCol(1), 3.5);
    EXPECT_EQ(grid.TotalsCol(2), 0);
    EXPECT_EQ(grid.TotalsCol(-1), 0);

    grid.setTotalsLineCaption(1, "Total");
    grid.setTotalsLineColAvg(1, true);
    // The setters ignore a column that does not exist, while the getters raise error 9 for it.
    grid.setTotalsLineCaption(5, "ignored");
    grid.setTotalsLineColAvg(-2, true);
    EXPECT_EQ(grid.TotalsLineCaption(1), "Total");
    EXPECT_TRUE(grid.TotalsLineColAvg(1));
    EXPECT_FALSE(grid.TotalsLineColAvg(0));
    EXPECT_EQ(errorNumberOf([&] { grid.TotalsLineCaption(5); }), 9);
    EXPECT_EQ(errorNumberOf([&] { grid.TotalsLineColAvg(-1); }), 9);
}

} // namespace
