#include "document/text_item.h"

#include "document/line_table.h"
#include "document/page_values.h"

float TextItem::Height() const {
    return twipsToDoc(m_heightTwip);
}

float TextItem::LineHeight(int32_t n) const {
    return lineTableElement(m_lineHeights, n);
}
