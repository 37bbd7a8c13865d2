#pragma once

#include <cstdint>

class ImageBank;
class qcolDocItems;

// Break codes FitPage answers with.
namespace break_code {
constexpr int32_t kNone = 0;      // the unit fits: go on on this page with the item after it
constexpr int32_t kNewPage = 1;   // nothing goes on this page: the unit as computed goes to the top of the next
constexpr int32_t kAfterUnit = 2; // place what was fitted (a cut block up to its cut), then open a new page
} // namespace break_code

// Page-break bits of an item's NewPage.
namespace new_page {
constexpr int32_t kBefore = 1;
constexpr int32_t kAfter = 2;
} // namespace new_page

// What FitPage carries from one unit to the next, in and out. The caller keeps one for a whole pass over the
// document (pagination) or a page (the renderer) and hands it to every call.
struct PageFit {
    // In: the last item of the unit fitted before. Out: the last item of this unit. A block of which not even
    // one line fitted leaves it as it was, before the start item: fit the start item again on the new page.
    int32_t LastItem = 0;
    int32_t BreakCode = break_code::kNone; // out
    // The run of rows repeated at the top of pages, as the items' marks name it. Only ever set here: a
    // repeat-start mark clears the end and the stop; the caller decides when a repeat is drawn.
    int32_t RepeatStart = 0;
    int32_t RepeatEnd = 0;
    int32_t RepeatStop = 0;
    bool RepeatFound = false;
    // In: above 1, the start item is a block cut on the previous page that continues from this line (0 and 1
    // mean the item begins here, its top space counted). Out: the line the unit's last block continues from on
    // the next page, or 0 when it ended.
    int32_t SplitLine = 0;
    int32_t SplitPosition = 0; // out: where in that block's text the continuing line begins; 0 when none
};

// Decides which flowing items go onto a page together, one unit at a time, and measures them on the way.
//
// A row is one item, or items each standing beside the next (VAlignNextItem) plus the item after the last of
// them; its height is that of its tallest item, whose row height every item of the row takes. A unit is a row,
// followed by the next row while the current row's last item keeps with the next (KeepWithNext; a text block
// may take its template's) or a span (BlockSpan) is open. A unit taller than the room left is moved whole to
// the next page when a page can hold it, broken after its last row that fits when it is taller than a page,
// and a single block whose lines can be cut is cut after its last line that fits. A first row taller than a whole
// page is cut at the end of the body, the page's last unit, where the page has reached or, with less than half the
// body left, on the next page. Heights are twips.
//
// Items are measured again only when they changed, their template changed (text blocks) or the printer
// changed (PrinterDirty); otherwise their stored heights are used.
class PageFitter {
public:
    PageFitter(const qcolDocItems& items, const qcolDocItems& templates, const ImageBank& bank);

    // Fits the unit that begins at `StartItem` into `Room` (what is left of the page; `BodyHeight` is what a
    // whole page offers) and answers the height it takes. With `RecordPositions` (pagination) it writes each
    // format block's PositionStartTwip and PositionEndTwip relative to the top of the unit, and lets window
    // messages run after every item. `NothingPlaced` says the page holds nothing yet: then the unit always puts
    // something on it, at least the first line of a block, so a line or row taller than the page cannot send
    // the document to a new page for ever; the renderer must pass what pagination passed.
    float FitPage(int32_t StartItem, float Room, float BodyHeight, PageFit& fit, bool RecordPositions,
                  bool NothingPlaced) const;
    // The height of the row that begins at `item`, items that span left out; every item of the row takes the
    // row height of its tallest.
    float Row_Height(int32_t item) const;
    // The height taken by an item that spans following items, together with them; `prior` is the height of the
    // row it stands in.
    float SpanBlockHeight(int32_t item, float prior) const;
    // The height of the rows from `first` to `last` as they are drawn again at the top of a page.
    float RepeatHeaderHeight(int32_t first, int32_t last) const;

private:
    friend class UnitFit;

    const qcolDocItems& m_items;
    const qcolDocItems& m_templates;
    const ImageBank& m_bank;
};
