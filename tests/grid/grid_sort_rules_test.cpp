/*
 * Checks the grid's sorting rules without a grid. A sort rearranges a vector of record numbers and
 * reads the cells through the SortCells interface, so the records themselves stay put. RuleSorter
 * orders by one column's rule, partitionSort by a comparison passed in, and sortByTwoKeys by two
 * columns. The two-key sort is compared with a slower two-step version built here from RuleSorter
 * and equalTextRuns, so its tests mean something only while the separate tests of those two pass.
 * The date keys and the cycle of sort states are tested on their own.
 */
#include "grid/grid_sort.h"
#include "platform/sort_keys.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

using namespace grid_sort;

namespace {

// Cells of one column, one per record, with the number read plainly from the text.
class FakeCells : public SortCells {
public:
    // The checks may be left out where no Boolean rule is used. A Boolean rule needs one per
    // record, because checked() uses at(), which throws beyond the end.
    explicit FakeCells(QStringList texts, std::vector<bool> checks = {})
        : m_texts(std::move(texts)), m_checks(std::move(checks)) {}
    QString text(int32_t record) const override { return m_texts.at(record); }
    double number(int32_t record) const override { return m_texts.at(record).toDouble(); }
    bool checked(int32_t record) const override { return m_checks.at(record); }

private:
    QStringList m_texts;
    std::vector<bool> m_checks;
};

// Record numbers 0 to count - 1 in their original order, the starting point of a sort; a count of
// 0 gives an empty vector.
std::vector<int32_t> identity(int32_t count) {
    std::vector<int32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

QStringList textsInOrder(const FakeCells& cells, const std::vector<int32_t>& order) {
    QStringList texts;
    for (const int32_t record : order)
        texts << cells.text(record);
    return texts;
}

// What the two-key sort stands for: the first key over every row, then the second inside each run of exactly
// equal first texts.
std::vector<int32_t> sortedInTwoSteps(const SortKey& first, const SortKey& second, int32_t count) {
    auto order = identity(count);
    RuleSorter(first.rule, first.descending, first.cells).sort(order);
    // Runs are found on exact texts, not on the first rule's notion of equal. "a" and "A" tie
    // under the Text rule, yet an "A" between two "a" rows splits them into separate runs, and the
    // second key does not reorder across it.
    const auto runs = equalTextRuns(order, [&](int32_t record) { return first.cells.text(record); });
    const RuleSorter sorter(second.rule, second.descending, second.cells);
    // Both ends of a run are inclusive, hence the 1 added to the length: a run from 3 to 4 covers
    // two rows.
    for (const auto& [lo, hi] : runs)
        sorter.sort(std::span(order).subspan(lo, hi - lo + 1));
    return order;
}

// Both ways, each direction of each key.
void expectTwoKeySortAgrees(SortRule firstRule, const FakeCells& firstCells, SortRule secondRule,
                            const FakeCells& secondCells, int32_t count) {
    // The four combinations of directions matter because a descending sort is not the ascending
    // one reversed: ties keep their order in both.
    for (const bool firstDescending : {false, true}) {
        for (const bool secondDescending : {false, true}) {
            SCOPED_TRACE(testing::Message() << "descending " << firstDescending << secondDescending);
            const SortKey first{firstRule, firstDescending, firstCells};
            const SortKey second{secondRule, secondDescending, secondCells};
            // Each combination starts again from record order, since the order of ties depends on
            // the order the sort is given.
            auto order = identity(count);
            sortByTwoKeys(order, first, second);
            EXPECT_EQ(order, sortedInTwoSteps(first, second, count));
        }
    }
}

} // namespace

TEST(SortByTwoKeys, AgreesWithTheFirstKeyThenEachRunOfEqualTexts) {
    struct Case {
        const char* name;
        SortRule firstRule;
        QStringList firstTexts;
        std::vector<bool> checks;
        SortRule secondRule;
        QStringList secondTexts;
    };
    // In the first case, ascending by the first key puts the "a" and "A" rows in the order 1, 2,
    // 3, 8. Row 2 is "A", so only 3 and 8 form a run. Their second keys are 0 and -1, which swaps
    // them to 1, 2, 8, 3. Row 1 stays in front although its second key, 1, is the larger. A plain
    // comparison by first key and then second would get this wrong.
    const Case cases[] = {
        {"texts equal under the collation but not exactly, interleaved",
         SortRule::Text,
         {"b", "a", "A", "a", "B", "b", "", "á", "a", ""},
         {},
         SortRule::Number,
         {"3", "1", "2", "0", "5", "4", "7", "6", "-1", "7"}},
        {"one number written two ways",
         SortRule::Number,
         {"1", "1.0", "2", "1", "1.0", "-1", "x", "0"},
         {},
         SortRule::Text,
         {"d", "c", "b", "a", "A", "é", "e", "E"}},
        {"dates written several ways and texts that are not dates",
         SortRule::Date,
         {"01/02/2025", "x", "2025-02-01", "", "x", "1/2/2025", "01/02/2025", "y"},
         {},
         SortRule::Date,
         {"05/05/2020", "", "01/01/2020", "z", "05/05/2020", "02/01/2020", "", "01/01/2020"}},
        {"checked rows whose texts differ",
         SortRule::Boolean,
         {"a", "b", "a", "a", "b", "a", "a"},
         {true, false, true, false, false, true, true},
         SortRule::Text,
         {"g", "f", "e", "d", "c", "b", "a"}},
        {"a Boolean second key",
         SortRule::Text,
         {"x", "x", "y", "x"},
         {true, false, true, false},
         SortRule::Boolean,
         {"1", "2", "3", "4"}},
        {"every first text equal", SortRule::Text, {"a", "a", "a"}, {}, SortRule::Number, {"2", "1", "2"}},
        {"one row", SortRule::Text, {"a"}, {}, SortRule::Text, {"b"}},
        {"no row", SortRule::Number, {}, {}, SortRule::Text, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeCells firstCells(c.firstTexts, c.checks);
        const FakeCells secondCells(c.secondTexts, c.checks);
        expectTwoKeySortAgrees(c.firstRule, firstCells, c.secondRule, secondCells, c.firstTexts.size());
    }
}

TEST(SortByTwoKeys, AgreesOnRandomTablesOfFewValues) {
    const QStringList values = {"a", "A", "b", "B", "á", "", "1", "1.0", "2", "01/01/2020", "2020-01-01"};
    const SortRule rules[] = {SortRule::Text, SortRule::Number, SortRule::Date, SortRule::Boolean};
    // The fixed seed gives the same tables on every run, so a failure can be repeated.
    std::mt19937 random(36);
    for (int table = 0; table < 100; ++table) {
        // Tables have 0 to 39 rows, so empty and one-row tables can occur as well.
        const int32_t count = static_cast<int32_t>(random() % 40);
        QStringList firstTexts, secondTexts;
        std::vector<bool> checks;
        for (int32_t i = 0; i < count; ++i) {
            // Even tables draw the first key from the five letters, odd ones from the next five
            // values: the empty text, the numbers and one date. So few values over up to 39 rows
            // give many ties and runs. The second key draws from the whole list.
            firstTexts << values[random() % 5 + (table % 2) * 5];
            secondTexts << values[random() % values.size()];
            checks.push_back(random() % 2 == 0);
        }
        const SortRule firstRule = rules[random() % 4];
        const SortRule secondRule = rules[random() % 4];
        // On a failure the trace shows both columns in full, enough to rebuild the table as a
        // fixed case.
        SCOPED_TRACE(testing::Message() << "table " << table << " rules " << int(firstRule) << int(secondRule) << " "
                                        << firstTexts.join("|") << " / " << secondTexts.join("|"));
        expectTwoKeySortAgrees(firstRule, FakeCells(firstTexts, checks), secondRule, FakeCells(secondTexts, checks),
                               count);
    }
}

TEST(CellDateKey, ReadsTheFixedFormsOnly) {
    struct Case {
        const char* text;
        std::optional<QDate> date;
        int secondsOfDay = 0;
    };
    // Slashed dates are read day first, so 12/31/2025 has no month 31 and gives no key. Two-digit
    // years up to 29 fall in the 2000s and 30 falls in 1930. Slashed days and months may have one
    // digit, but the form with hyphens needs two. A time must follow a date and stay below 24:00;
    // 10:30 counts 10 * 3600 + 30 * 60 = 37800 seconds.
    const Case cases[] = {
        {"31/12/2025", QDate(2025, 12, 31)},
        {"1/2/2025", QDate(2025, 2, 1)},
        {" 01/01/2025 ", QDate(2025, 1, 1)},
        {"5/3/29", QDate(2029, 3, 5)},
        {"5/3/30", QDate(1930, 3, 5)},
        {"5/3/00", QDate(2000, 3, 5)},
        {"31/12/2025 8:05", QDate(2025, 12, 31), 8 * 3600 + 5 * 60},
        {"31/12/2025 23:59:58", QDate(2025, 12, 31), 86398},
        {"2025-12-31", QDate(2025, 12, 31)},
        {"2025-12-31T10:30", QDate(2025, 12, 31), 37800},
        {"2025-12-31 10:30:15", QDate(2025, 12, 31), 37815},
        {"31/02/2025", std::nullopt},
        {"31/12/2025 24:00", std::nullopt},
        {"12/31/2025", std::nullopt},
        {"31/12/225", std::nullopt},
        {"31.12.2025", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
        {"10:30", std::nullopt},
        {"2025-1-5", std::nullopt},
    };
    // Keys are compared by their distance from the key of 1 January 2000, so the test fixes the
    // unit, one second, but not the zero point. A key one day later must be 86400 larger.
    const int64_t origin = *sort_keys::cellDateKey(QStringLiteral("1/1/2000"));
    const int64_t originDay = QDate(2000, 1, 1).toJulianDay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto key = sort_keys::cellDateKey(QString::fromUtf8(c.text));
        // A mismatch ends the test here, so past this line a key implies an expected date and both
        // can be dereferenced below.
        ASSERT_EQ(key.has_value(), c.date.has_value());
        if (key) {
            EXPECT_EQ(*key - origin, (c.date->toJulianDay() - originDay) * 86400 + c.secondsOfDay);
        }
    }
}

TEST(RuleSorter, OrdersEachRuleBothWays) {
    struct Case {
        const char* name;
        SortRule rule;
        QStringList texts;
        std::vector<bool> checks;
        QStringList ascending;
        QStringList descending;
    };
    // Descending reverses the keys but not the ties. "A" comes before "a" in both directions, as
    // in the input, and "x" stays before "" because texts that are not dates share one key. That
    // key sorts below the dates, so these texts come first ascending and last descending. For
    // Boolean, ascending puts the checked rows first.
    const Case cases[] = {
        {"text ignores case, accents sort next to their letter",
         SortRule::Text,
         {"b", "A", "é", "a", "C", "", "e", "f"},
         {},
         {"", "A", "a", "b", "C", "e", "é", "f"},
         {"f", "é", "e", "C", "b", "A", "a", ""}},
        {"numbers", SortRule::Number, {"10", "9", "-1", "2.5"}, {}, {"-1", "2.5", "9", "10"}, {"10", "9", "2.5", "-1"}},
        {"dates after the texts that are not dates",
         SortRule::Date,
         {"31/12/2025", "x", "01/01/2025", "", "2025-06-01"},
         {},
         {"x", "", "01/01/2025", "2025-06-01", "31/12/2025"},
         {"31/12/2025", "2025-06-01", "01/01/2025", "x", ""}},
        {"checked rows first",
         SortRule::Boolean,
         {"a", "b", "c", "d"},
         {false, true, false, true},
         {"b", "d", "a", "c"},
         {"a", "c", "b", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeCells cells(c.texts, c.checks);
        auto order = identity(c.texts.size());
        RuleSorter(c.rule, false, cells).sort(order);
        EXPECT_EQ(textsInOrder(cells, order), c.ascending);
        order = identity(c.texts.size());
        RuleSorter(c.rule, true, cells).sort(order);
        EXPECT_EQ(textsInOrder(cells, order), c.descending);
    }
}

TEST(RuleSorter, EqualKeysKeepTheirOrderInASubrange) {
    const FakeCells cells({"z", "b", "B", "a", "b", "A"});
    std::vector<int32_t> order = {0, 1, 2, 3, 4, 5};
    // The span covers positions 1 to 5, with the texts b, B, a, b, A. Descending gathers the b
    // rows 1, 2, 4 and then the a rows 3, 5, each group in its earlier order.
    RuleSorter(SortRule::Text, true, cells).sort(std::span(order).subspan(1, 5));
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 4, 3, 5}));
}

// A middle that falls on a half goes to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives
// 2. The last pair adds up to more than a 32-bit integer holds, so the sum must not be formed in
// that type.
TEST(PartitionSort, PivotIsTheRoundedMiddle) {
    EXPECT_EQ(partitionMiddle(0, 1), 0);
    EXPECT_EQ(partitionMiddle(1, 2), 2);
    EXPECT_EQ(partitionMiddle(2, 3), 2);
    EXPECT_EQ(partitionMiddle(0, 4), 2);
    EXPECT_EQ(partitionMiddle(2147483646, 2147483647), 2147483646);
}

TEST(PartitionSort, SortsByAConsistentComparison) {
    // 500 records share at most 50 values, so many tie. The check asks only for sorted values and
    // says nothing about the order of ties.
    std::vector<int32_t> values(500);
    std::mt19937 random(7);
    for (auto& v : values)
        v = static_cast<int32_t>(random() % 50);
    auto order = identity(500);
    partitionSort(order, [&](int32_t a, int32_t b) { return values[a] < values[b]; });
    EXPECT_TRUE(
        std::is_sorted(order.begin(), order.end(), [&](int32_t a, int32_t b) { return values[a] < values[b]; }));
}

// A comparison may contradict itself, and the sort must still end, stay inside the range and
// neither lose nor repeat a record. std::sort gives no such guarantee, as its behaviour is
// undefined without a strict weak ordering.
TEST(PartitionSort, AnyComparisonEndsWithAPermutation) {
    std::mt19937 random(11);
    // The first claims that two rows each go before the other, the third can change its answer for
    // the same pair, and the last is symmetric, so it too puts both rows of a pair first.
    const std::function<bool(int32_t, int32_t)> comparisons[] = {
        [](int32_t, int32_t) { return true; },
        [](int32_t, int32_t) { return false; },
        [&](int32_t, int32_t) { return random() % 2 == 0; },
        [](int32_t a, int32_t b) { return (a + b) % 3 == 0; },
    };
    for (const auto& goesBefore : comparisons) {
        auto order = identity(2000);
        partitionSort(order, goesBefore);
        // Sorting a copy of the result must give back 0 to 1999, which holds only if each record
        // is there exactly once.
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, identity(2000));
    }
}

TEST(PartitionSort, WithoutMovesOnlyThePivotExchangesHappen) {
    // A handler that never answers "before" leaves the rows to the pivot exchanges alone.
    std::vector<int32_t> order = {0, 1, 2};
    // The results fit swapping the first row of a range with its middle one and then going on with
    // the rest. For three rows, the middle of 0 and 2 is 1, giving 1, 0, 2; the middle of 1 and 2
    // rounds to 2, giving 1, 2, 0. For four rows, the middle of 0 and 3 is 2, giving 2, 1, 0, 3,
    // and the next swap gives 2, 0, 1, 3.
    partitionSort(order, [](int32_t, int32_t) { return false; });
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 0}));
    order = {0, 1, 2, 3};
    partitionSort(order, [](int32_t, int32_t) { return false; });
    EXPECT_EQ(order, (std::vector<int32_t>{2, 0, 1, 3}));
}

TEST(EqualTextRuns, FindsRunsOfExactlyEqualTexts) {
    const QStringList texts = {"", "", "x", "y", "y", "Y", "z", "z", "z", "1,0", "1"};
    auto textOf = [&](int32_t record) { return texts.at(record); };
    const auto order = identity(texts.size());
    // Runs are pairs of first and last position, both inclusive. A text that stands alone, such as
    // "x", gives no pair. "Y" does not join the two "y" rows before it, and "1,0" and "1" stay
    // apart though they might look like one number.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 1}, {3, 4}, {6, 8}};
    EXPECT_EQ(equalTextRuns(order, textOf), expected);
    EXPECT_TRUE(equalTextRuns({}, textOf).empty());
}

// The cycle runs 0, 2, 1 and back to 0, where 2 is ascending and 1 descending, so the numbers do
// not follow the order of the steps. An unknown state such as 7 is returned unchanged and does not
// count as descending.
TEST(SortState, StepsUnsortedAscendingDescending) {
    EXPECT_EQ(nextSortState(0), 2);
    EXPECT_EQ(nextSortState(2), 1);
    EXPECT_EQ(nextSortState(1), 0);
    EXPECT_EQ(nextSortState(7), 7);
    EXPECT_TRUE(sortsDescending(1));
    EXPECT_FALSE(sortsDescending(7));
}
