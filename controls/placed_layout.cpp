/*
 * Holds a list of items with their pixel places and gives them their geometry whenever Qt runs the
 * layout. The functions in placed turn twips into pixels and either set a control's geometry once
 * or hand it to the parent's PlacedLayout, which measures it again on later runs. Both the size
 * hint and the placing take their sizes from sizeOf.
 */
#include "controls/placed_layout.h"

#include <QWidget>
#include <algorithm>

PlacedLayout::PlacedLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    // The parent keeps the size its window gives it; the places do not bound it.
    setSizeConstraint(QLayout::SetNoConstraint);
}

PlacedLayout::~PlacedLayout() {
    // Deleting an item leaves its widget alone; the widget belongs to its parent.
    for (const Placed& placed : m_placed)
        delete placed.item;
}

PlacedLayout& PlacedLayout::of(QWidget& parent) {
    // Controls added later to the same parent join the layout made for the first one, which the
    // parent owns.
    if (auto* layout = qobject_cast<PlacedLayout*>(parent.layout())) return *layout;
    return *new PlacedLayout(&parent);
}

void PlacedLayout::addSizedToContents(QWidget* widget, QPoint topLeft) {
    // The invalid QSize is the mark by which sizeOf knows to use the contents' size.
    add(widget, topLeft, QSize());
}

void PlacedLayout::addAtLeast(QWidget* widget, QPoint topLeft, QSize designed) {
    add(widget, topLeft, designed);
}

void PlacedLayout::add(QWidget* widget, QPoint topLeft, QSize designed) {
    addChildWidget(widget);
    m_placed.push_back({new QWidgetItem(widget), topLeft, designed});
    invalidate();
}

void PlacedLayout::addItem(QLayoutItem* item) {
    m_placed.push_back({item, QPoint(), QSize()});
    invalidate();
}

QLayoutItem* PlacedLayout::itemAt(int index) const {
    // Qt walks a layout by raising the index until it gets null, so an index past the end is an
    // ordinary call.
    return index >= 0 && index < m_placed.size() ? m_placed[index].item : nullptr;
}

QLayoutItem* PlacedLayout::takeAt(int index) {
    if (index < 0 || index >= m_placed.size()) return nullptr;
    // The caller owns the item from here on; the destructor no longer sees it.
    QLayoutItem* item = m_placed.takeAt(index).item;
    invalidate();
    return item;
}

int PlacedLayout::count() const {
    return static_cast<int>(m_placed.size());
}

// A hidden widget is measured too (its layout item would count it as empty), so it has its size when it shows.
QSize PlacedLayout::sizeOf(const Placed& placed) {
    const QWidget* widget = placed.item->widget();
    const QSize wanted = widget ? widget->sizeHint() : placed.item->sizeHint();
    if (!placed.designed.isValid()) return wanted;
    // The width may grow but the height stays as designed: 100 by 20 with contents asking for 130
    // by 24 gives 130 by 20.
    return {std::max(placed.designed.width(), wanted.width()), placed.designed.height()};
}

QSize PlacedLayout::sizeHint() const {
    QRect covered;
    for (const Placed& placed : m_placed)
        covered |= QRect(placed.topLeft, sizeOf(placed));
    // QRect::right() is the last pixel covered, hence the 1 added: a control 50 wide at 10 ends at
    // 59 and gives 60. With no items the null rectangle gives 0 by 0.
    return {covered.right() + 1, covered.bottom() + 1};
}

QSize PlacedLayout::minimumSize() const {
    return {0, 0};
}

Qt::Orientations PlacedLayout::expandingDirections() const {
    return {};
}

void PlacedLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    for (const Placed& placed : m_placed) {
        const QRect place(rect.topLeft() + placed.topLeft, sizeOf(placed));
        // Set on the widget itself, because a QWidgetItem ignores setGeometry while its widget is
        // hidden.
        if (QWidget* widget = placed.item->widget())
            widget->setGeometry(place);
        else
            placed.item->setGeometry(place);
    }
}

namespace placed {

void at(QWidget& control, const twips::Rect& place) {
    control.setGeometry(twips::toPixels(place));
}

void at(QWidget& parent, QWidget& control, const twips::Rect& place) {
    // Moving a showing control to another parent hides it, so it has to be shown again afterwards.
    control.setParent(&parent);
    at(control, place);
}

void atLeft(QWidget& control, int left) {
    control.move(twips::toPixels(left), control.y());
}

void atTop(QWidget& control, int top) {
    control.move(control.x(), twips::toPixels(top));
}

void sizedToContents(QWidget& parent, QWidget& control, int left, int top) {
    PlacedLayout::of(parent).addSizedToContents(&control, {twips::toPixels(left), twips::toPixels(top)});
}

void atLeast(QWidget& parent, QWidget& control, const twips::Rect& place) {
    const QRect pixels = twips::toPixels(place);
    PlacedLayout::of(parent).addAtLeast(&control, pixels.topLeft(), pixels.size());
}

} // namespace placed
