#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Which pages a print run prints and in what order, without a printer or a window, so the progress dialog and
// the run without it print alike.

// The range a run prints, with `total` pages in the document: a first page of 0 becomes 1 and one beyond the
// document its last page; a last page of 0 or beyond the document becomes the last page; a last page before the
// first becomes the first.
void clampPageRange(int16_t& first, int16_t& last, int16_t total);

// Odd pages only (`duplexInfo` 1) or even pages only (2): the ends move inwards to pages of that kind and the run
// steps by two. False when no page of the kind is left. Any other value prints every page, one by one.
bool keepOddOrEvenPages(int16_t& first, int16_t& last, int32_t duplexInfo, int16_t& step);

// Pages first to last, every `step`-th.
struct PageSpan {
    int16_t first = 1;
    int16_t last = 1;
    int16_t step = 1;
};

// The parts of a typed page list such as "1-3,5", in the order typed. Parts that do not read are left out, and
// so are the pages beyond the document's `total`.
std::vector<PageSpan> pageSpansOf(const QString& pageRange, int16_t total);

// The sheets of a run one after the other: collated, the whole list once per copy (1, 2, 3, 1, 2, 3); not
// collated, each page as many times as there are copies (1, 1, 2, 2, 3, 3). Pages are walked as they come, so a
// long run takes no memory.
class PrintOrder {
public:
    PrintOrder(std::vector<PageSpan> spans, int16_t copies, bool collate);

    bool done() const { return m_done; }
    int16_t page() const { return m_page; }
    int16_t copy() const { return m_copy; }
    // Whether another sheet follows this one.
    bool isLast() const;
    void advance();

    // The highest page of the run, shown as the page total.
    int16_t lastPage() const;

private:
    bool nextPage(); // false past the last span
    void firstPage();

    std::vector<PageSpan> m_spans;
    int16_t m_copies;
    bool m_collate;
    size_t m_span = 0;
    int16_t m_page = 0;
    int16_t m_copy = 1;
    bool m_done = false;
};

// The order of a run over a document of `total` pages: the typed page list when there is one, else first to last,
// every `step`-th page.
PrintOrder printOrderFor(int16_t first, int16_t last, int16_t step, int16_t copies, bool collate,
                         const QString& pageRange, int16_t total);
