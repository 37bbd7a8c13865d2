#include "document/page_fitter.h"

#include "document/fit_item.h"
#include "document/page_values.h"
#include "document/qcFormatBlock.h"
#include "document/qcolDocItems.h"
#include "platform/ui_host.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Heights of lines are added up in whole twips, each sum rounded to the nearest, halves to the even one.
int32_t wholeTwips(double twips) {
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::nearbyint(twips), kLowest, kHighest));
}

} // namespace

// One call of FitPage: the unit's running state while its items are taken one by one.
class UnitFit {
public:
    UnitFit(const PageFitter& fitter, int32_t start, float room, float body, PageFit& fit, bool record,
            bool nothingPlaced)
        : m_fitter(fitter), m_start(start), m_room(room), m_body(body), m_fit(fit), m_record(record),
          m_nothingPlaced(nothingPlaced), m_forceFormat(pageValues().PrinterDirty), m_rowStart(start), m_rowEnd(start) {
    }

    float run();

private:
    enum class Next { Item, SameItem, UnitComplete, Continuing };

    Next take(int32_t i);
    void takeBreakBefore(int32_t i, bool insideSpan);
    void openSpan(int32_t span, float height, float other);
    void noteRepeatMarks(const RepeatMarks& marks, int32_t i);
    void closeRow(const FitItem& current, bool insideSpan);
    float decide(int32_t i);
    float cut(int32_t i);
    float continueCut(int32_t i);
    void letMessagesRun() const {
        if (m_record) uiHost().processEvents();
    }

    const PageFitter& m_fitter;
    const int32_t m_start;
    const float m_room;
    const float m_body;
    PageFit& m_fit;
    const bool m_record;
    const bool m_nothingPlaced;
    const bool m_forceFormat;

    std::optional<FitItem> m_last; // the item taken last: the unit's last block when it is cut
    bool m_mayCut = true;          // the unit is single blocks, one of which may be cut between lines
    int32_t m_spanCount = 0;
    bool m_beside = false;
    bool m_besideBefore = false;
    int32_t m_rowStart;
    int32_t m_rowEnd;
    int32_t m_breakBeforeItem = 0; // the item whose break-before was taken, taken again as a new row
    float m_h = 0;                 // height of the item taken last
    float m_rowMax = 0;
    float m_rowMaxRowHeight = 0;
    float m_sum = 0;
    float m_used = 0;
    float m_usedBeforeRow = 0; // what the unit held before its last row: the room a cut block stands under
    float m_otherHeight = 0;
    float m_spanHeight = 0;
    bool m_spanKeep = false;
    int32_t m_lastFit = 0;
    float m_lastFitUsed = 0;
    int32_t m_lastUnder = 0;
    int32_t m_lastUnderUsed = 0;
    int32_t m_firstRowEnd = 0; // the last item of the unit's first row
};

float UnitFit::run() {
    m_fit.SplitPosition = 0;
    m_fit.BreakCode = break_code::kNone;
    // A page record's start line 1 means the item begins on the page, so its top space counts, as pagination
    // counted it.
    if (m_fit.SplitLine == 1) m_fit.SplitLine = 0;
    const int32_t count = m_fitter.m_items.Count();
    int32_t i = m_start;
    while (i <= count) {
        const Next next = take(i);
        if (next == Next::Continuing) return continueCut(i);
        if (next == Next::UnitComplete) break;
        if (next == Next::Item) ++i;
    }
    if (i > count) {
        i = count;
        // The document ends inside a row: the row ends with it.
        if (m_besideBefore && m_last) {
            m_rowEnd = count;
            closeRow(*m_last, false);
        }
    }
    return decide(i);
}

UnitFit::Next UnitFit::take(int32_t i) {
    bool insideSpan = false;
    if (m_spanCount > 0) {
        insideSpan = true;
        --m_spanCount;
        m_mayCut = false;
    }
    FitItem item(m_fitter.m_items, i, m_fitter.m_templates);
    const int32_t newPage = item.newPage();
    if ((newPage & new_page::kBefore) && i > m_start && i != m_breakBeforeItem) {
        takeBreakBefore(i, insideSpan);
        return Next::SameItem;
    }

    bool keep = item.ownKeep();
    m_beside = item.beside();
    if (insideSpan) m_spanKeep = keep || m_beside;
    if (!m_besideBefore) m_rowStart = i;
    if (m_beside && !m_besideBefore) m_mayCut = false;

    if (item.isPicture()) {
        m_mayCut = false;
        m_fit.SplitLine = 0; // a picture is never cut, so it never continues either
        item.measure(m_forceFormat, m_fitter.m_bank);
        m_h = item.height();
        openSpan(item.blockSpan(), m_h, m_beside ? m_rowMax : 0);
    } else {
        keep = item.keep();
        const bool beginsHere = m_fit.SplitLine == 0;
        qcFormatBlock* block = item.format();
        if (beginsHere && m_record && block) {
            block->setPositionStartTwip(m_sum);
            block->setPositionEndTwip(0);
        }
        // A continued block is measured only when out of date: its line table is what it was cut by.
        item.measure(beginsHere && m_forceFormat, m_fitter.m_bank);
        noteRepeatMarks(item.marks(), i);
        m_h = item.height();
        if (!beginsHere) {
            m_last.emplace(std::move(item));
            return Next::Continuing;
        }
        openSpan(item.blockSpan(), m_h, m_beside ? 0 : m_rowMax);
    }

    // An item that has just opened a span does not count in its row.
    if ((m_spanCount == 0 || insideSpan) && m_h > m_rowMax) {
        m_rowMax = m_h;
        m_rowMaxRowHeight = item.rowHeight();
    }
    if (!m_beside) m_rowEnd = i;
    if (newPage & new_page::kAfter) {
        m_fit.BreakCode = break_code::kAfterUnit;
        m_beside = false;
        m_spanCount = 0;
        m_rowEnd = i;
    }
    if (!m_beside) closeRow(item, insideSpan);
    m_besideBefore = m_beside;
    m_last.emplace(std::move(item));
    if (!m_beside && m_spanCount == 0 && !keep) return Next::UnitComplete;
    letMessagesRun();
    return Next::Item;
}

// A break before an item inside the unit sends the whole unit, that item and the rows after it included, to the
// next page. The row open before the item ends there, and the item is then taken as the first of a new row, so
// its height counts in the unit that is moved.
void UnitFit::takeBreakBefore(int32_t i, bool insideSpan) {
    m_fit.BreakCode = break_code::kNewPage;
    m_mayCut = false;
    m_spanCount = 0;
    m_breakBeforeItem = i;
    if (m_besideBefore && m_last) {
        m_rowEnd = i - 1;
        closeRow(*m_last, insideSpan);
    }
    m_besideBefore = false;
}

void UnitFit::openSpan(int32_t span, float height, float other) {
    if (span <= m_spanCount) return;
    m_spanCount = span;
    m_spanHeight = height;
    m_otherHeight = other;
}

void UnitFit::noteRepeatMarks(const RepeatMarks& marks, int32_t i) {
    if (marks.start) {
        m_fit.RepeatStart = i;
        m_fit.RepeatEnd = 0;
        m_fit.RepeatStop = 0;
        m_fit.RepeatFound = true;
    }
    if (marks.end) {
        m_fit.RepeatEnd = i;
        m_fit.RepeatStop = 0;
        m_fit.RepeatFound = true;
    }
    if (marks.stop) {
        m_fit.RepeatStop = i;
        m_fit.RepeatFound = true;
    }
}

void UnitFit::closeRow(const FitItem& current, bool insideSpan) {
    if (m_rowEnd > m_rowStart)
        for (int32_t j = m_rowStart; j <= m_rowEnd; ++j)
            setRowHeightOf(*m_fitter.m_items.Item(j), m_rowMaxRowHeight);
    m_sum += m_rowMax;
    m_usedBeforeRow = m_used;
    if (m_spanCount == 0 && !insideSpan && !m_spanKeep) {
        m_used += m_rowMax;
    } else if (insideSpan || m_spanKeep) {
        m_otherHeight += m_rowMax;
        m_spanKeep = false;
        if (m_spanCount == 0) m_used = std::max(m_otherHeight, m_spanHeight);
    }
    if (m_record)
        if (qcFormatBlock* block = current.format()) block->setPositionEndTwip(m_sum);
    if (m_used < m_room) {
        m_lastFit = m_rowEnd;
        m_lastFitUsed = m_used;
    }
    if (m_used < m_body) {
        m_lastUnder = m_rowEnd;
        m_lastUnderUsed = wholeTwips(m_used);
    }
    if (m_firstRowEnd == 0) m_firstRowEnd = m_rowEnd;
    m_rowMax = 0;
    m_rowMaxRowHeight = 0;
}

float UnitFit::decide(int32_t i) {
    float used = m_used;
    if (m_mayCut && m_h > m_room && m_usedBeforeRow < m_room) return cut(i);
    if (used <= m_room) {
        m_fit.LastItem = i;
    } else if (used <= m_body) {
        m_fit.LastItem = i;
        m_fit.BreakCode = break_code::kNewPage; // the unit goes whole to the next page
    } else if (m_lastFit > 0) {
        used = m_lastFitUsed; // taller than a page: broken after its last row that fitted
        m_fit.LastItem = m_lastFit;
        m_fit.BreakCode = break_code::kAfterUnit;
    } else if (m_lastUnder > 0) {
        used = static_cast<float>(m_lastUnderUsed); // its first rows go to the top of the next page
        m_fit.LastItem = m_lastUnder;
        m_fit.BreakCode = m_nothingPlaced ? break_code::kAfterUnit : break_code::kNewPage;
    } else if (!m_nothingPlaced && m_room < m_body / 2) {
        // Its first row is taller than a whole page, and less than half a page is left, which would show little of
        // it: it starts the next page. LastItem stays before the unit, which is fitted again there.
        m_fit.BreakCode = break_code::kNewPage;
    } else {
        // It takes what is left of the body and no more, as a block taller than a page is cut where the page has
        // reached: the row is cut at the body's end (the renderer marks its cells that go on), so nothing is drawn
        // over the footer or past the sheet.
        used = m_room;
        m_fit.LastItem = m_firstRowEnd > 0 ? m_firstRowEnd : i;
        m_fit.BreakCode = break_code::kAfterUnit;
    }
    // On a page that holds nothing yet, a new page would offer no more room: the unit is placed here.
    if (m_nothingPlaced && m_fit.BreakCode == break_code::kNewPage) m_fit.BreakCode = break_code::kNone;
    return used;
}

// The unit's last block is cut after its last line that fits under what the unit holds before it (a keep
// chain's earlier rows), its top space counted.
float UnitFit::cut(int32_t i) {
    const FitItem& block = *m_last;
    const double room = double(m_room) - m_usedBeforeRow;
    const int32_t lines = block.lineCount();
    const int32_t top = wholeTwips(block.top());
    int32_t acc = top;
    int32_t k = 1;
    while (k <= lines) {
        acc = wholeTwips(double(acc) + block.lineHeight(k));
        if (acc <= room) {
            ++k;
            continue;
        }
        acc = wholeTwips(double(acc) - block.lineHeight(k));
        if (k == 1) acc = k = 0;
        break;
    }
    if (k == 0 && m_nothingPlaced) { // a first line taller than the page still goes on it
        acc = wholeTwips(double(top) + block.lineHeight(1));
        k = 2;
    }
    if (k == 0) {
        m_fit.BreakCode = break_code::kNewPage; // LastItem stays before the block: it is fitted again
        return m_used;
    }
    m_fit.LastItem = i;
    if (k > lines) {
        // Every line fitted but the block's borders did not: it is placed whole, and the next unit finds no
        // room and opens the page, with its record.
        m_fit.SplitLine = 0;
        return m_used;
    }
    m_fit.SplitLine = k;
    m_fit.SplitPosition = block.lineStart(k);
    m_fit.BreakCode = break_code::kAfterUnit;
    return m_usedBeforeRow + static_cast<float>(acc);
}

// The start item is a block cut on an earlier page: its lines from the split line on, its top space not counted
// again. Window messages run after every line, as a long block may take many pages.
float UnitFit::continueCut(int32_t i) {
    const FitItem& block = *m_last;
    const int32_t first = m_fit.SplitLine;
    const int32_t lines = block.lineCount();
    int32_t acc = 0;
    int32_t k = first;
    bool lineLeft = false;
    while (k <= lines) {
        acc = wholeTwips(double(acc) + block.lineHeight(k));
        if (acc <= m_room) {
            uiHost().processEvents();
            ++k;
            continue;
        }
        acc = wholeTwips(double(acc) - block.lineHeight(k));
        lineLeft = true;
        break;
    }
    if (lineLeft && k == first && m_nothingPlaced) { // a line taller than the page still goes on it
        acc = wholeTwips(block.lineHeight(first));
        ++k;
        lineLeft = k <= lines;
    }
    m_fit.LastItem = i;
    if (lineLeft) {
        m_fit.SplitLine = k;
        m_fit.SplitPosition = block.lineStart(k);
        m_fit.BreakCode = break_code::kAfterUnit;
        return static_cast<float>(acc);
    }
    m_fit.SplitLine = 0;
    // Its end is where its last line ends on this page.
    if (m_record)
        if (qcFormatBlock* format = block.format()) format->setPositionEndTwip(static_cast<float>(acc));
    if (block.newPage() & new_page::kAfter) m_fit.BreakCode = break_code::kAfterUnit;
    return static_cast<float>(acc);
}

PageFitter::PageFitter(const qcolDocItems& items, const qcolDocItems& templates, const ImageBank& bank)
    : m_items(items), m_templates(templates), m_bank(bank) {}

float PageFitter::FitPage(int32_t StartItem, float Room, float BodyHeight, PageFit& fit, bool RecordPositions,
                          bool NothingPlaced) const {
    return UnitFit(*this, StartItem, Room, BodyHeight, fit, RecordPositions, NothingPlaced).run();
}

float PageFitter::Row_Height(int32_t item) const {
    float best = 0;
    float bestRowHeight = 0;
    const int32_t count = m_items.Count();
    int32_t last = item;
    for (int32_t j = item; j <= count; ++j) {
        FitItem member(m_items, j, m_templates);
        member.measure(false, m_bank);
        last = j;
        const bool spans = member.blockSpan() > 0;
        const float height = spans ? 0 : member.height();
        if (height > best) {
            best = height;
            bestRowHeight = spans ? 0 : member.rowHeight();
        }
        if (!member.beside()) break;
    }
    for (int32_t j = item; j <= last && j <= count; ++j)
        setRowHeightOf(*m_items.Item(j), bestRowHeight);
    return best;
}

float PageFitter::SpanBlockHeight(int32_t item, float prior) const {
    FitItem spanning(m_items, item, m_templates);
    spanning.measure(false, m_bank);
    const float own = std::max(spanning.height(), prior);
    const int64_t spanEnd = int64_t{item} + spanning.blockSpan();
    bool besideBefore = spanning.beside();
    float other = besideBefore ? 0 : prior;
    float rowMax = 0;
    const int32_t count = m_items.Count();
    for (int32_t j = item + 1; j <= count; ++j) {
        FitItem next(m_items, j, m_templates);
        next.measure(false, m_bank);
        const float height = next.height();
        const bool beside = next.beside();
        if (besideBefore) {
            rowMax = std::max(rowMax, height);
            if (!beside) other += rowMax;
        } else if (beside) {
            rowMax = height; // a new row begins
        } else {
            other += height;
        }
        besideBefore = beside;
        if (j >= spanEnd && !beside) break;
    }
    return std::max(own, other);
}

float PageFitter::RepeatHeaderHeight(int32_t first, int32_t last) const {
    float sum = 0;
    float rowMax = 0;
    bool besideBefore = first > 1 && first - 1 <= m_items.Count() && m_items.Item(first - 1)->VAlignNextItem();
    for (int32_t j = first; j <= last; ++j) {
        FitItem item(m_items, j, m_templates);
        item.measure(false, m_bank);
        const float height = item.height();
        const bool beside = item.beside();
        if (!beside && !besideBefore) {
            sum += height;
        } else {
            rowMax = std::max(rowMax, height);
            if (besideBefore && !beside) { // j ends a row
                sum += rowMax;
                rowMax = 0;
            }
        }
        besideBefore = beside;
    }
    return sum;
}
