/*
 * These tests fill a document with blocks, call Pages() and check the page count, the record kept
 * for each page and the positions given to the items. Pages() does the layout, and only when a
 * flag in pageValues() says something changed, so page records, start and end pages and positions
 * are read after it. The layout also runs the UI host's pending events, which lets some tests
 * change or reset the document halfway. Later tests work on the record table directly, through
 * lookups, replacement and growth.
 */
#include "document/object_error.h"
#include "tests/document/document_object_test.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Positions count from the top edge of the sheet, so the first item of a page starts here and not
// at 0.
constexpr float kMarginTop = 567;

// Documents on A4 with a one-line footer in Arial 10 (204.8 twips), which leaves a body of 15502 twips: 75
// one-line blocks of 204.8, or 77 lines of a block.
class PaginationTest : public DocumentObjectTest {
protected:
    // The footer takes its height from the body, so tests that rely on 75 blocks to a page must
    // call this before Pages().
    void showFooter() {
        doc->SetFooterContent(page_type::kEveryPage, QStringLiteral("Página #pagenumber# de #pagetotal#"));
        doc->SetFooter(page_type::kEveryPage, true);
    }
    void addOneLineBlocks(int count) {
        for (int n = 1; n <= count; ++n)
            doc->AddFormatBlock(QStringLiteral("Linha %1").arg(n));
    }
};

// A UI host whose window messages run a test's handler, as a window's timer would during a layout.
class EventsHost : public ScriptedUiHost {
public:
    // The base class does its own work first. An empty handler has to be skipped because calling
    // an empty std::function throws.
    void runPendingEvents() override {
        ScriptedUiHost::runPendingEvents();
        if (onEvents) onEvents();
    }
    std::function<void()> onEvents;
};

TEST_F(PaginationTest, OneLineBlocksFillAPageAndGoOnOnTheNext) {
    showFooter();
    addOneLineBlocks(100);
    EXPECT_EQ(doc->Pages(), 2);
    EXPECT_EQ(doc->PageInfoCount(), 2);
    const PageInfo first = doc->GetPageInfo(1);
    EXPECT_TRUE(first.Stored);
    EXPECT_EQ(first.FirstItem, 1);
    EXPECT_EQ(first.FirstItemType, item_type::kFormatBlock);
    // Page 1 starts with StartLine 0, while a later page opened by a whole block has StartLine 1,
    // its first line.
    EXPECT_EQ(first.StartLine, 0);
    const PageInfo second = doc->GetPageInfo(2);
    EXPECT_TRUE(second.Stored);
    // 75 blocks take 15360 twips, and a 76th would need 15564.8 of the 15502 available, so it
    // moves to page 2.
    EXPECT_EQ(second.FirstItem, 76);
    EXPECT_EQ(second.StartLine, 1);
    EXPECT_EQ(second.StartPos, 0);

    EXPECT_EQ(blockAt(75)->StartPage(), 1);
    EXPECT_EQ(blockAt(75)->EndPage(), 1);
    EXPECT_NEAR(blockAt(1)->PositionStartTwip(), kMarginTop, 0.01);
    // 74 blocks lie above this one, which gives 567 + 15155.2 = 15722.2 for its start and 15927
    // for its end.
    EXPECT_NEAR(blockAt(75)->PositionStartTwip(), kMarginTop + 74 * 204.8, 0.05);
    EXPECT_NEAR(blockAt(75)->PositionEndTwip(), kMarginTop + 75 * 204.8, 0.05);
    EXPECT_EQ(blockAt(76)->StartPage(), 2);
    // The position starts over on each page instead of running on through the document.
    EXPECT_NEAR(blockAt(76)->PositionStartTwip(), kMarginTop, 0.01);
    EXPECT_EQ(blockAt(100)->EndPage(), 2);
    EXPECT_FALSE(pageValues().LayoutDirty);
    EXPECT_FALSE(pageValues().PrinterDirty);
}

TEST_F(PaginationTest, ABlockTallerThanThePageIsCutBetweenLines) {
    showFooter();
    doc->AddFormatBlock(linesOfText(100));
    EXPECT_EQ(doc->Pages(), 2);
    const PageInfo second = doc->GetPageInfo(2);
    EXPECT_TRUE(second.Stored);
    EXPECT_EQ(second.FirstItem, 1);
    EXPECT_EQ(second.StartLine, 78);
    // StartPos is the 1-based place in the text where the page begins: the 77 lines before it take
    // 231 characters, three each on average, line ends included.
    EXPECT_EQ(second.StartPos, 232);
    const std::shared_ptr<qcFormatBlock> block = blockAt(1);
    EXPECT_EQ(block->StartPage(), 1);
    EXPECT_EQ(block->EndPage(), 2);
    EXPECT_FLOAT_EQ(block->PositionStartTwip(), kMarginTop);
    // On page 2 the block ends after its last 23 lines: 22 of 200 and the last with its margin, 202.4.
    EXPECT_FLOAT_EQ(block->PositionEndTwip(), kMarginTop + 4602);
}

// The three blocks are absolute, so they take no room in the flow. The first names page 4, the
// second keeps its default page and the third gets -1.
TEST_F(PaginationTest, AbsoluteItemsAreListedOnThePagesTheyName) {
    doc->AddFormatBlock(QStringLiteral("quarta"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0,
                        false, true);
    doc->AddFormatBlock(QStringLiteral("todas"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0, false,
                        true);
    doc->AddFormatBlock(QStringLiteral("nenhuma"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0,
                        false, true);
    asFormatBlock(doc->AbsoluteItems().Item(1))->setAbsPage(4);
    asFormatBlock(doc->AbsoluteItems().Item(3))->setAbsPage(-1);
    // There is no flowing item at all, so the page count comes from the highest page that an
    // absolute item names.
    EXPECT_EQ(doc->Pages(), 4);
    EXPECT_EQ(doc->PageInfoCount(), 4);
    EXPECT_EQ(doc->GetPageInfo(4).AbsItems, std::vector<int32_t>{1});
    EXPECT_EQ(doc->GetPageInfo(4).AbsTypes, std::vector<int32_t>{item_type::kFormatBlock});
    // Record 0 is not a page: it lists the absolute items that belong to no single page. The item
    // set to -1 is in no list.
    EXPECT_EQ(doc->GetPageInfo(0).AbsItems, std::vector<int32_t>{2});
    for (const int32_t page : {1, 2, 3}) {
        EXPECT_EQ(doc->GetPageInfo(page).AbsCount(), 0);
        EXPECT_FALSE(doc->GetPageInfo(page).Stored); // no flowing item begins a page
    }
    EXPECT_FALSE(asFormatBlock(doc->AbsoluteItems().Item(1))->ItemChanged()); // measured
    // The renderer lists them again while the layout flag is still set: once each.
    EXPECT_EQ(doc->PlaceAbsoluteItems(), 0);
    EXPECT_EQ(doc->GetPageInfo(4).AbsCount(), 1);
    EXPECT_EQ(doc->GetPageInfo(0).AbsCount(), 1);
}

TEST_F(PaginationTest, AnUnchangedDocumentIsNotLaidOutAgain) {
    showFooter();
    addOneLineBlocks(100);
    EXPECT_EQ(doc->Pages(), 2);
    const int events = host.processEventsCalls();
    // The false height acts as a marker: a new measurement would put 204.8 back, so finding 5000
    // after Pages() proves that the block was left alone. The unchanged event count shows that the
    // layout loop did not run either.
    blockAt(3)->setHeightTwip(5000); // nothing says the layout changed
    EXPECT_EQ(doc->Pages(), 2);
    EXPECT_EQ(host.processEventsCalls(), events);
    EXPECT_FLOAT_EQ(blockAt(3)->HeightTwip(), 5000);

    doc->setPageSize(paper_code::kLetter); // a paper change measures everything again
    doc->Pages();
    EXPECT_FLOAT_EQ(blockAt(3)->HeightTwip(), 204.8f);
    EXPECT_FALSE(pageValues().PrinterDirty);
}

TEST_F(PaginationTest, AnEmptyDocumentHasOnePage) {
    // Nothing was added that would set the flag, so the test sets it to make Pages() go through a
    // layout with no items.
    pageValues().LayoutDirty = true;
    EXPECT_EQ(doc->Pages(), 1);
    EXPECT_EQ(doc->PageInfoCount(), 1);
    // The page counts, but its record stays unstored because no item begins it.
    EXPECT_FALSE(doc->GetPageInfo(1).Stored);
}

TEST_F(PaginationTest, ABreakAfterTheLastItemOpensNoEmptyPage) {
    addOneLineBlocks(2);
    // The value 2 asks for a break after the item. On the last block nothing follows, so it has no
    // effect; on block 1 it sends block 2 to page 2.
    blockAt(2)->setNewPage(2);
    EXPECT_EQ(doc->Pages(), 1);
    blockAt(1)->setNewPage(2);
    EXPECT_EQ(doc->Pages(), 2);
    EXPECT_EQ(doc->GetPageInfo(2).FirstItem, 2);
}

// A line taller than the body goes on a page of its own rather than to a new page for ever.
TEST_F(PaginationTest, LinesTallerThanThePageEachTakeAPage) {
    // At 1000 points a line is far taller than the sheet. Each of the three lines fills one page
    // and the small block after them opens the fourth.
    doc->AddFormatBlock(QStringLiteral("a\r\nb\r\nc"), QStringLiteral("Arial"), 1000);
    doc->AddFormatBlock(QStringLiteral("depois"));
    EXPECT_EQ(doc->Pages(), 4);
    EXPECT_EQ(doc->GetPageInfo(2).StartLine, 2);
    EXPECT_EQ(doc->GetPageInfo(3).StartLine, 3);
    EXPECT_EQ(doc->GetPageInfo(4).FirstItem, 2);
    EXPECT_EQ(doc->GetPageInfo(4).StartLine, 1);
}

// A body of 300 twips holds one line of 200: a block of 32,010 lines reaches the last page a layout opens.
TEST_F(PaginationTest, TheLayoutEndsAtPage32000WithItemsStillToPlace) {
    // The bottom margin is what remains of the sheet height, 16840.8, after the top margin and a
    // body of 300.
    doc->setMarginBottom(16840.8f - 567 - 300);
    addBareBlock(32010);
    EXPECT_EQ(doc->Pages(), 32000);
    EXPECT_EQ(doc->PageInfoCount(), 32000);
    EXPECT_EQ(doc->GetPageInfo(32000).StartLine, 32000);
    // Each page takes one line, so the last 10 of the 32010 lines are never placed and the block
    // gets no end page. The layout still counts as done, or every later call to Pages() would go
    // through 32000 pages again.
    EXPECT_EQ(blockAt(1)->EndPage(), 0); // never ended
    EXPECT_FALSE(pageValues().LayoutDirty);
}

TEST_F(PaginationTest, AMissingTemplateIsReportedOnceAndEndsTheLayout) {
    addOneLineBlocks(1);
    // No template called Coluna1 exists, so the layout fails at this second item, after the first
    // has been placed.
    doc->AddTextBlock(QStringLiteral("célula"), QStringLiteral("Coluna1"));
    addOneLineBlocks(1);
    // The message has to be announced before Pages(), which reports the error through the host
    // instead of throwing it to the caller.
    host.expectMessage(QStringLiteral("Index or Key not found in collection"));
    EXPECT_EQ(doc->Pages(), 1);
    ASSERT_EQ(host.transcript().size(), 1u);
    const QString& report = host.transcript().front().text;
    EXPECT_TRUE(report.contains(QStringLiteral("Local : Pages"))) << report;
    EXPECT_TRUE(report.contains(QString::fromUtf8("Área : Módulo de classe qcDocument"))) << report;
    EXPECT_TRUE(report.contains(QStringLiteral("Linha: "))) << report;
    EXPECT_TRUE(report.contains(QString::number(ObjectError::kBase + 29101))) << report;
    EXPECT_EQ(blockAt(1)->StartPage(), 1); // the pages so far are kept
    EXPECT_EQ(doc->Pages(), 1);            // and not laid out again at once
    EXPECT_EQ(host.transcript().size(), 1u);
}

TEST_F(PaginationTest, AWindowMessageDuringTheLayoutSeesThePagesSoFar) {
    showFooter();
    addOneLineBlocks(200);
    EventsHost events;
    setUiHost(&events);
    std::vector<int16_t> seen;
    bool changed = false;
    events.onEvents = [&] {
        // This call comes from inside the running layout. It has to return the pages counted so
        // far, since starting another layout here would nest without end.
        seen.push_back(doc->Pages());
        if (!changed && seen.size() == 100) {
            blockAt(190)->setText(QStringLiteral("mudou"));
            changed = true;
        }
    };
    // 200 blocks make pages of 75, 75 and 50.
    EXPECT_EQ(doc->Pages(), 3);
    // The other host is a local variable, so the fixture's own host goes back before the test
    // ends.
    setUiHost(&host);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen.back(), 3);
    // The count seen from inside may only grow, from 1 up to the final 3.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(pageValues().LayoutDirty); // the change made meanwhile is laid out next time
}

TEST_F(PaginationTest, AResetDuringTheLayoutEmptiesTheDocumentForTheNextOne) {
    addOneLineBlocks(200);
    EventsHost events;
    setUiHost(&events);
    int calls = 0;
    events.onEvents = [&] {
        // The items disappear while the layout is still going through them. It must stop without
        // touching them and leave the flag set, so that the next Pages() finds an empty document
        // and answers 1.
        if (++calls == 10) doc->Reset();
    };
    doc->Pages();
    setUiHost(&host);
    EXPECT_TRUE(pageValues().LayoutDirty);
    EXPECT_EQ(doc->Pages(), 1);
    EXPECT_EQ(doc->DocumentItems().Count(), 0);
}

TEST_F(PaginationTest, TheNearestStoredRecordAnswersForAPage) {
    showFooter();
    addOneLineBlocks(160);
    ASSERT_EQ(doc->Pages(), 3);
    PageInfo blank;
    // A blank record is not stored, so page 2 now has nothing to answer with, though the table
    // keeps its three entries.
    doc->SetPageInfo(2, blank);

    PageStart beyond;
    beyond.Page = 9;
    // FindPageInfo searches downwards from the page asked for and writes the result into its
    // argument, Page included. From 9 it comes to page 3, which starts at block 151 after two
    // pages of 75.
    doc->FindPageInfo(beyond);
    EXPECT_TRUE(beyond.Found);
    EXPECT_EQ(beyond.Page, 3);
    EXPECT_EQ(beyond.FirstItem, 151);

    PageStart unstored;
    unstored.Page = 2;
    doc->FindPageInfo(unstored);
    EXPECT_EQ(unstored.Page, 1);
    EXPECT_EQ(unstored.FirstItem, 1);
    EXPECT_EQ(unstored.StartLine, 0);

    // Now pages 1 and 2 are both blank. Page 3 is still stored, but a search from page 2 never
    // goes up to it, so the answer falls back to page 1, item 1.
    doc->SetPageInfo(1, blank);
    PageStart none;
    none.Page = 2;
    none.FirstItemType = 7;
    none.RepeatEnd = 8;
    doc->FindPageInfo(none);
    EXPECT_FALSE(none.Found);
    EXPECT_EQ(none.Page, 1);
    EXPECT_EQ(none.FirstItem, 1);
    EXPECT_EQ(none.FirstItemType, 7); // left as the caller gave them
    EXPECT_EQ(none.RepeatEnd, 8);

    // Reading past the end gives record 0, whereas a negative page, or writing past the end, is an
    // error.
    EXPECT_EQ(doc->GetPageInfo(99).FirstItem, doc->GetPageInfo(0).FirstItem);
    EXPECT_EQ(vbErrorOf([&] { doc->GetPageInfo(-1); }), vb_errors::kSubscriptOutOfRange);
    EXPECT_EQ(vbErrorOf([&] { doc->SetPageInfo(4, blank); }), vb_errors::kSubscriptOutOfRange);
}

TEST_F(PaginationTest, StoringARecordGrowsTheTableAndSkipsAnItemBeyondTheDocument) {
    addOneLineBlocks(3);
    // The second argument is the item that begins the page. There are only three items, so item 4
    // is not recorded, yet the table has already grown to five entries.
    doc->StorePageInfo(5, 4, 0, 1, 0, 1, 2, false, 300, 0, 0, 0);
    EXPECT_EQ(doc->PageInfoCount(), 5);
    EXPECT_FALSE(doc->GetPageInfo(5).Stored);
    doc->StorePageInfo(5, 3, 0, 1, 0, 1, 2, false, 300, 0, 0, 0);
    EXPECT_TRUE(doc->GetPageInfo(5).Stored);
    EXPECT_FLOAT_EQ(doc->GetPageInfo(5).RepeatHeight, 0); // counted only when repeated
    doc->StorePageInfo(5, 3, 0, 1, 0, 1, 2, true, 300, 0, 0, 0);
    EXPECT_FLOAT_EQ(doc->GetPageInfo(5).RepeatHeight, 300);
    EXPECT_TRUE(doc->GetPageInfo(5).RepeatOn);
}

// A table whose heading row is drawn again at the top of every page it continues on, until a stop.
TEST_F(PaginationTest, TheHeadingRowOfATableIsRepeatedOnThePagesItContinuesOn) {
    doc->CreateColumns(2, QStringLiteral("Head"), true, QStringLiteral("Arial"), 10, 0, 0, 0, 1, 0, {});
    doc->CreateColumns(2, QStringLiteral("Row"), true, QStringLiteral("Arial"), 10, 0, 0, 0, 2, 0, {});
    // The repeated heading runs from the item marked as start to the item marked as end, here the
    // two cells of one row.
    asFormatBlock(doc->Templates().Item(QStringLiteral("Head1")))->setPageHeaderRepeatStart(true);
    asFormatBlock(doc->Templates().Item(QStringLiteral("Head2")))->setPageHeaderRepeatEnd(true);
    doc->InsertRow(QStringLiteral("Head"), {}, false, {QStringLiteral("Nome"), QStringLiteral("Saldo")});
    for (int row = 1; row <= 100; ++row)
        doc->InsertRow(QStringLiteral("Row"), {}, row == 100, {QStringLiteral("Ana"), QStringLiteral("01:00")});
    // The stop belongs to this last cell alone, so the cell must not take its repeat settings from
    // the template it shares with the other rows.
    doc->DocumentItems().RecentTextBlock()->setUseTemplateHeaderRepeat(false);
    doc->DocumentItems().RecentTextBlock()->setPageHeaderStop(true);
    // These blocks need 16384 twips, more than the sheet has below its top margin, so the document
    // is sure to run past the page where the table ends.
    addOneLineBlocks(80);

    ASSERT_EQ(doc->Pages(), 3);
    const float headingHeight = doc->RepeatHeaderHeight(1, 2);
    EXPECT_GT(headingHeight, 200);
    const PageInfo second = doc->GetPageInfo(2);
    EXPECT_TRUE(second.RepeatOn);
    EXPECT_EQ(second.RepeatStart, 1);
    EXPECT_EQ(second.RepeatEnd, 2);
    EXPECT_FLOAT_EQ(second.RepeatHeight, headingHeight);
    // Each row adds two items, and the heading is items 1 and 2, so the first cell of a row has an
    // odd number. An even one would mean a row split between pages.
    EXPECT_EQ(second.FirstItem % 2, 1);         // a row begins the page
    EXPECT_FALSE(doc->GetPageInfo(3).RepeatOn); // the table ended on page 2
}

} // namespace
