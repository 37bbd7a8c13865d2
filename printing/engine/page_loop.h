#pragma once

#include <cstdint>

class DrawTarget;
class PagePicture;
class qcDocument;

// What a call of PrintText draws.
namespace print_section {
constexpr int32_t kPages = 0;         // the pages themselves
constexpr int32_t kAbsoluteItems = 1; // the absolute items of one page
constexpr int32_t kHeader = 2;        // its header
constexpr int32_t kFooter = 3;        // its footer
} // namespace print_section

// Draws pages `firstPage` to `lastPage` of the document on the printer or a preview picture, in the page's own
// twips. It starts at the nearest page whose start the document has recorded, lays out the pages before the range
// without drawing them, and for each page of the range draws the absolute items (those of every page first), the
// header over them, the rows repeated at the top of the body, the runs of flowing items as the document's fitting
// places them, and the footer; on the printer a new sheet follows every page but the last. It records where each
// next page starts as pagination does. `draw` must be false on entry and ends true once a page was drawn. While a
// print run is under way (Printing) it lets window events run at every page and run and returns when the run
// is cancelled. A failure is reported in the error box; a failure while fitting or drawing the runs ends the call,
// as the same runs would fail again on every page after.
void PrintText(qcDocument& doc, DrawTarget& target, int32_t firstPage, int32_t lastPage, bool& draw,
               int32_t section = print_section::kPages);

// Sizes the picture to the sheet and draws page `page` on it.
void PreviewPage(qcDocument& doc, PagePicture& picture, int32_t page);
