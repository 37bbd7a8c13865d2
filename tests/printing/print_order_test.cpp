// Which pages a print run prints, and in what order.
#include "printing/dialogs/print_order.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// The run's pages, one entry per sheet.
std::vector<int> pagesOf(PrintOrder order) {
    // The order comes in by value, so walking it here leaves the caller's order where it was. An
    // order that is done from the start gives an empty vector.
    std::vector<int> pages;
    for (; !order.done(); order.advance())
        pages.push_back(order.page());
    return pages;
}

// The copy number of each sheet, counted from 1, gathered by the same walk as pagesOf. Read side
// by side, the two lists show which set a page belongs to.
std::vector<int> copiesOf(PrintOrder order) {
    std::vector<int> copies;
    for (; !order.done(); order.advance())
        copies.push_back(order.copy());
    return copies;
}

TEST(PrintOrder, CollatedSetsFollowEachOtherAndUncollatedPagesRepeat) {
    EXPECT_EQ(pagesOf(PrintOrder({PageSpan{1, 3, 1}}, 2, true)), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(copiesOf(PrintOrder({PageSpan{1, 3, 1}}, 2, true)), (std::vector<int>{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(pagesOf(PrintOrder({PageSpan{1, 3, 1}}, 2, false)), (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(copiesOf(PrintOrder({PageSpan{1, 3, 1}}, 2, false)), (std::vector<int>{1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(pagesOf(PrintOrder({PageSpan{3, 3, 1}}, 1, true)), std::vector<int>{3});
    // A span is first page, last page and step, so 1 to 7 by 2 gives 1, 3, 5, 7.
    EXPECT_EQ(pagesOf(PrintOrder({PageSpan{1, 7, 2}}, 1, true)), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(pagesOf(PrintOrder({PageSpan{2, 6, 2}}, 2, false)), (std::vector<int>{2, 2, 4, 4, 6, 6}));
    EXPECT_EQ(pagesOf(PrintOrder({PageSpan{1, 2, 1}}, 0, true)), (std::vector<int>{1, 2})) << "copies 0 print one";
    // Without spans the order is done before the first advance, whatever the copies, so done() is
    // asked before page().
    EXPECT_TRUE(PrintOrder({}, 3, true).done());
}

TEST(PrintOrder, AListIsPrintedPartByPartOncePerCopyOrEachPageCopiesTimes) {
    const std::vector<PageSpan> list = pageSpansOf(QStringLiteral("1-3,5"), 9);
    EXPECT_EQ(pagesOf(PrintOrder(list, 1, true)), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(pagesOf(PrintOrder(list, 2, true)), (std::vector<int>{1, 2, 3, 5, 1, 2, 3, 5}));
    EXPECT_EQ(pagesOf(PrintOrder(list, 2, false)), (std::vector<int>{1, 1, 2, 2, 3, 3, 5, 5}));
    EXPECT_EQ(pagesOf(PrintOrder(pageSpansOf(QStringLiteral("5,1-2"), 9), 1, true)), (std::vector<int>{5, 1, 2}))
        << "parts in the order typed";
}

TEST(PrintOrder, ThePagesOfAListBeyondTheDocumentAreLeftOut) {
    // With five pages, "4-9" is cut to 4 and 5, "7,2" loses its first part, and "6-8" leaves an
    // order that is done at once.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"4-9", {4, 5}}, {"7,2", {2}}, {"6-8", {}}, {"1,x,3", {1, 3}}, // a part that does not read
    };
    for (const auto& [text, pages] : cases)
        EXPECT_EQ(pagesOf(PrintOrder(pageSpansOf(QString::fromLatin1(text), 5), 1, true)), pages) << text;
}

TEST(PrintOrder, SaysWhetherASheetIsTheLastAndWhichPageIsTheHighest) {
    PrintOrder order(pageSpansOf(QStringLiteral("5,1-2"), 9), 2, true);
    // The highest page number, not the page printed last: this run ends on page 2.
    EXPECT_EQ(order.lastPage(), 5);
    // Counting begins at 1 because the loop stops on the last sheet without counting it: 5, 1, 2,
    // 5, 1, 2 takes five advances. The order still stands on that sheet, so its page and copy can
    // be read.
    int sheets = 1;
    for (; !order.isLast(); order.advance())
        ++sheets;
    EXPECT_EQ(sheets, 6);
    EXPECT_EQ(order.page(), 2);
    EXPECT_EQ(order.copy(), 2);
}

TEST(PrintOrder, ThePagesOfTheRunStopAtTheLastPageTheDocumentCanHave) {
    // 32767 is the most an int16_t holds. A further step of 2 does not fit, so the order has to
    // end there instead of wrapping round to a negative page.
    EXPECT_EQ(pagesOf(PrintOrder({PageSpan{32765, 32767, 2}}, 1, true)), (std::vector<int>{32765, 32767}));
}

struct ClampCase {
    int16_t first, last, total;
    int16_t wantFirst, wantLast;
};

TEST(ClampPageRange, KeepsTheRangeWithinTheDocument) {
    // A last page of 0 stands for the document's end, while 3 to 1 raises the last page to the
    // first. For 9 to 3 of 5, the first drops to 5 and the last follows it.
    const ClampCase cases[] = {
        {0, 0, 5, 1, 5}, {9, 3, 5, 5, 5},  {2, 4, 5, 2, 4}, {3, 1, 5, 3, 3},
        {2, 9, 5, 2, 5}, {-2, 0, 5, 1, 5}, {0, 0, 0, 1, 1}, // an empty document prints its one page
    };
    for (const ClampCase& c : cases) {
        int16_t first = c.first;
        int16_t last = c.last;
        clampPageRange(first, last, c.total);
        EXPECT_EQ(first, c.wantFirst) << c.first << "-" << c.last << " of " << c.total;
        EXPECT_EQ(last, c.wantLast) << c.first << "-" << c.last << " of " << c.total;
    }
}

struct OddEvenCase {
    int32_t duplexInfo;
    int16_t first, last;
    bool kept;
    int16_t wantFirst, wantLast, wantStep;
};

TEST(KeepOddOrEvenPages, MovesTheEndsInwardsAndStepsByTwo) {
    // With 1, the range 2 to 6 shrinks to 3 to 5. From 2 to 2 no odd page is left, so the range is
    // refused. At 32767 the next even page would not fit an int16_t, and the answer must still be
    // a refusal.
    const OddEvenCase cases[] = {
        {0, 2, 5, true, 2, 5, 1},          {1, 2, 6, true, 3, 5, 2},  {2, 1, 5, true, 2, 4, 2},
        {1, 2, 2, false, 0, 0, 0},         {2, 3, 3, false, 0, 0, 0}, {1, 3, 3, true, 3, 3, 2},
        {7, 2, 5, true, 2, 5, 1}, // any other value prints every page
        {2, 32767, 32767, false, 0, 0, 0},
    };
    for (const OddEvenCase& c : cases) {
        int16_t first = c.first;
        int16_t last = c.last;
        int16_t step = 0;
        EXPECT_EQ(keepOddOrEvenPages(first, last, c.duplexInfo, step), c.kept) << c.duplexInfo << ": " << c.first;
        if (!c.kept) continue;
        EXPECT_EQ(first, c.wantFirst) << c.duplexInfo << ": " << c.first;
        EXPECT_EQ(last, c.wantLast) << c.duplexInfo << ": " << c.first;
        EXPECT_EQ(step, c.wantStep) << c.duplexInfo << ": " << c.first;
    }
}

} // namespace
