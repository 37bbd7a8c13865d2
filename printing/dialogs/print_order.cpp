/*
 * Turns a page range or a typed list into the sequence of sheets to print. The free functions
 * adjust the ends of a range or split a list into spans; PrintOrder then walks the spans with a
 * position made of span, page and copy. It stands on the first sheet once constructed, so a caller
 * checks done, uses page and copy, and then calls advance.
 */
#include "printing/dialogs/print_order.h"

#include "printing/dialogs/page_range.h"

#include <QStringList>
#include <algorithm>

// The order matters: the total is raised first, then the first page is settled, and the last is
// compared with it at the end. With 10 pages, 12 to 3 becomes 10 to 10.
void clampPageRange(int16_t& first, int16_t& last, int16_t total) {
    total = std::max<int16_t>(total, 1); // an empty document still prints its one empty page
    if (first < 1) first = 1;
    if (first > total) first = total;
    if (last < 1 || last > total) last = total;
    if (last < first) last = first;
}

bool keepOddOrEvenPages(int16_t& first, int16_t& last, int32_t duplexInfo, int16_t& step) {
    if (duplexInfo != 1 && duplexInfo != 2) {
        step = 1;
        return true;
    }
    // Odd pages only drop an even end, even pages only an odd one; in 32 bits, as the first page may be the last
    // page a document can have.
    const int32_t dropped = duplexInfo == 1 ? 0 : 1;
    int32_t from = first;
    int32_t to = last;
    if (from % 2 == dropped) ++from;
    if (to % 2 == dropped) --to;
    // For odd pages 2 to 7 becomes 3 to 7, while 2 to 2 becomes 3 to 1 and fails. On failure the
    // caller's pages and step are left as they were.
    if (to < from) return false;
    first = static_cast<int16_t>(from);
    last = static_cast<int16_t>(to);
    step = 2;
    return true;
}

std::vector<PageSpan> pageSpansOf(const QString& pageRange, int16_t total) {
    std::vector<PageSpan> spans;
    for (const QString& part : pageRange.split(QLatin1Char(','))) {
        int16_t first = 0;
        int16_t last = 0;
        // With 10 pages, "3-20,15" gives the single span 3 to 10. Repeated or overlapping parts
        // are kept, so their pages print again.
        if (!modDeclare::ParsePageRange(part, first, last) || first > total) continue;
        spans.push_back(PageSpan{first, std::min(last, total), 1});
    }
    return spans;
}

PrintOrder::PrintOrder(std::vector<PageSpan> spans, int16_t copies, bool collate)
    : m_copies(std::max<int16_t>(copies, 1)), m_collate(collate) {
    // Dropping empty spans and steps below 1 means that each kept span has a page to print and
    // that nextPage always moves forward.
    for (const PageSpan& span : spans)
        if (span.first >= 1 && span.first <= span.last && span.step >= 1) m_spans.push_back(span);
    m_done = m_spans.empty();
    if (!m_done) firstPage();
}

void PrintOrder::firstPage() {
    m_span = 0;
    m_page = m_spans[0].first;
}

bool PrintOrder::nextPage() {
    // Added in 32 bits, since a step from page 32767 would not fit in 16.
    const int32_t next = int32_t{m_page} + m_spans[m_span].step;
    if (next <= m_spans[m_span].last) {
        m_page = static_cast<int16_t>(next);
        return true;
    }
    // On false m_span is past the end, so the caller must use firstPage or set m_done before
    // nextPage may run again.
    if (++m_span == m_spans.size()) return false;
    m_page = m_spans[m_span].first;
    return true;
}

void PrintOrder::advance() {
    if (m_done) return;
    if (m_collate) {
        if (nextPage()) return;
        if (++m_copy > m_copies)
            m_done = true;
        else
            firstPage();
        return;
    }
    // Not collated, the copy number moves first and the page changes only after the last copy,
    // with the count starting again at 1.
    if (++m_copy <= m_copies) return;
    m_copy = 1;
    if (!nextPage()) m_done = true;
}

bool PrintOrder::isLast() const {
    // Advancing a copy applies the same rules as the real walk and leaves this order where it is.
    PrintOrder next = *this;
    next.advance();
    return next.done();
}

int16_t PrintOrder::lastPage() const {
    int16_t highest = 0;
    for (const PageSpan& span : m_spans)
        highest = std::max(highest, span.last);
    return highest;
}

PrintOrder printOrderFor(int16_t first, int16_t last, int16_t step, int16_t copies, bool collate,
                         const QString& pageRange, int16_t total) {
    // A typed list replaces first, last and step altogether, and its spans go page by page. If
    // none of its parts can be used, the order is done from the start and does not fall back to
    // the range.
    if (!pageRange.isEmpty()) return PrintOrder(pageSpansOf(pageRange, total), copies, collate);
    return PrintOrder({PageSpan{first, last, step}}, copies, collate);
}
