/*
 * Copies and fills grid cells whose rare tag and picture sit in a separately allocated box, which
 * a copy duplicates so that no two cells share one.
 */
#include "grid/grid_types.h"

GridCell::GridCell(const GridCell& other)
    : Alignment(other.Alignment), FormatIndex(other.FormatIndex), Flags(other.Flags), Text(other.Text),
      m_extra(other.m_extra ? std::make_unique<Extra>(*other.m_extra) : nullptr) {}

GridCell& GridCell::operator=(const GridCell& other) {
    // Copying into a temporary first leaves this cell intact if an allocation throws.
    if (this != &other) *this = GridCell(other);
    return *this;
}

void GridCell::setTag(const QString& tag) {
    if (!m_extra) {
        if (tag.isEmpty()) return;
        m_extra = std::make_unique<Extra>();
    }
    m_extra->tag = tag;
}

void GridCell::setPicture(GridPicture picture) {
    if (!m_extra) {
        if (!picture) return;
        m_extra = std::make_unique<Extra>();
    }
    m_extra->picture = std::move(picture);
}
