#pragma once

#include <cstdint>
#include <vector>

// One record of a document's page table: where a page begins, which absolute items it shows and whether the
// rows repeated at the top of pages are drawn on it. Pagination writes one per page; the renderer starts
// drawing a page from the record (it never lays out the pages before it again) and stores the record of the
// page after each page it draws. Record 0 belongs to no page: it lists the absolute items shown on every page.
struct PageInfo {
    bool Stored = false;       // the record has been written for its page
    int32_t FirstItem = 0;     // position (from 1) in DocumentItems of the first item placed on the page
    int32_t FirstItemType = 0; // its ItemType: 0 text block, 1 format block, 3 picture
    int16_t Spare = 0;         // always 0
    // Where the first item begins on the page: 0 on page 1; 1 when the page begins with the start of the item;
    // k >= 2 when the page continues a block cut across pages, from its line k. (Held in 32 bits: a block may
    // have more lines than a 16-bit number counts.)
    int32_t StartLine = 0;
    int32_t StartPos = 0; // with StartLine >= 2, the position in the block's text where line k begins; else 0
    // The markup's indents (twips) and alignment to restore when a cut block continues on the page; every
    // writer stores 0, so a continued block starts its page with the block's own indents and alignment 0.
    int32_t StartIndentLeft = 0;
    int32_t StartIndentRight = 0;
    int32_t StartAlignment = 0;
    std::vector<int32_t> AbsItems; // positions in AbsoluteItems of the page's absolute items, in that order
    std::vector<int32_t> AbsTypes; // their ItemType, entry for entry
    int32_t RepeatStart = 0;       // first item of the rows repeated at the top of pages (0: none known)
    int32_t RepeatEnd = 0;         // their last item
    float RepeatHeight = 0;        // their height in twips when RepeatOn, else 0
    bool RepeatOn = false;         // the rows are drawn again at the top of this page

    int32_t AbsCount() const { return static_cast<int32_t>(AbsItems.size()); }
};

// What FindPageInfo answers: the nearest stored record at or before a page. The caller sets Page and Found
// (false) before asking.
struct PageStart {
    int16_t Page = 0;      // in: the page asked for; out: the page of the record found, or 1
    bool Found = false;    // in: true skips the search; out: true when a stored record answered
    int32_t FirstItem = 0; // out: 1 when nothing was found
    int32_t FirstItemType = 0;
    int32_t StartPos = 0;
    int32_t StartLine = 0;
    int16_t Spare = 0;
    int32_t RepeatStart = 0;
    int32_t RepeatEnd = 0;
    bool RepeatOn = false;
};

// The records of a document's pages, numbered 0 to count(). The table grows, keeping its records, when a record
// is stored beyond its end or an absolute item names such a page; records made by growing stay unstored until
// written. Emptying it leaves record 0 alone, blank.
class PageTable {
public:
    PageTable();

    int16_t count() const { return static_cast<int16_t>(m_records.size() - 1); } // the highest record number
    void clear();
    void growTo(int32_t page); // nothing when the table reaches the page already
    bool contains(int32_t page) const { return page >= 0 && page <= count(); }
    // Record `page`, 0 to count(); outside raises VbError 9.
    PageInfo& record(int32_t page);
    const PageInfo& record(int32_t page) const;
    // Empties the absolute-item lists of every record, before they are listed again.
    void clearAbsoluteLists();
    // From the smaller of start.Page and count() downwards, the first stored record. When none is stored down to
    // record 1: Page 1, FirstItem 1, and StartPos, StartLine, Spare, RepeatStart and RepeatOn 0, while
    // FirstItemType, RepeatEnd and Found keep what the caller gave. Nothing is searched when Found is true.
    void find(PageStart& start) const;

private:
    std::vector<PageInfo> m_records;
};
