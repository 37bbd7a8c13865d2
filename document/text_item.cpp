/*
 * Reads and replaces an item's line table. Before the first measure the getters refer to one
 * static empty table instead of failing.
 */
#include "document/text_item.h"

#include "document/line_table.h"
#include "document/page_values.h"

float TextItem::Height() const {
    return twipsToDoc(m_heightTwip);
}

namespace {

const LineTable kNoLines;

} // namespace

float TextItem::LineHeight(int32_t n) const {
    return lineTableElement(GetLineHeights(), n);
}

const std::vector<float>& TextItem::GetLineHeights() const {
    return (m_lines ? *m_lines : kNoLines).heights;
}

const std::vector<int32_t>& TextItem::GetLineStarts() const {
    return (m_lines ? *m_lines : kNoLines).starts;
}

// Either half set alone keeps the other half as it was.
void TextItem::SetLineHeights(const std::vector<float>& heights) {
    // keepLineTable may replace the table in m_lines, so references the getters gave out earlier
    // may no longer hold.
    keepLineTable(heights, GetLineStarts());
}

void TextItem::SetLineStarts(const std::vector<int32_t>& starts) {
    keepLineTable(GetLineHeights(), starts);
}
