/*
 * Keeps the page records in a vector indexed by page number. Record 0 exists from construction on,
 * so the highest page is the size less one. A page past the end needs growTo() before record(),
 * and find() walks back over records still unstored.
 */
#include "document/page_table.h"

#include "platform/vb_error.h"

#include <algorithm>

namespace {

[[noreturn]] void raiseSubscriptOutOfRange() {
    throw VbError(vb_errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

} // namespace

PageTable::PageTable() : m_records(1) {}

void PageTable::clear() {
    m_records.assign(1, PageInfo());
}

void PageTable::growTo(int32_t page) {
    // The extra one is record 0: page 5 needs six records. Growing may move them all, so
    // references taken from record() before it no longer hold.
    if (page > count()) m_records.resize(static_cast<size_t>(page) + 1);
}

PageInfo& PageTable::record(int32_t page) {
    if (!contains(page)) raiseSubscriptOutOfRange();
    return m_records[static_cast<size_t>(page)];
}

const PageInfo& PageTable::record(int32_t page) const {
    if (!contains(page)) raiseSubscriptOutOfRange();
    return m_records[static_cast<size_t>(page)];
}

void PageTable::clearAbsoluteLists() {
    for (PageInfo& info : m_records) {
        info.AbsItems.clear();
        info.AbsTypes.clear();
    }
}

void PageTable::find(PageStart& start) const {
    // Asked for page 7 of a table ending at 5, with 5 and 4 unstored and 3 stored, it answers page
    // 3.
    for (int32_t n = std::min<int32_t>(start.Page, count()); !start.Found; --n) {
        if (n <= 0) {
            start.Page = 1;
            start.FirstItem = 1;
            start.StartPos = 0;
            start.StartLine = 0;
            start.Spare = 0;
            start.RepeatStart = 0;
            start.RepeatOn = false;
            return;
        }
        const PageInfo& info = m_records[static_cast<size_t>(n)];
        if (!info.Stored) continue;
        start.Found = true;
        start.Page = static_cast<int16_t>(n);
        start.FirstItem = info.FirstItem;
        start.FirstItemType = info.FirstItemType;
        start.StartPos = info.StartPos;
        start.StartLine = info.StartLine;
        start.Spare = info.Spare;
        start.RepeatStart = info.RepeatStart;
        start.RepeatEnd = info.RepeatEnd;
        start.RepeatOn = info.RepeatOn;
    }
}
