/*
 * Scales a page image smoothly and paints the exposed rectangle from the same coordinates in the
 * image, so no scaling is requested at paint time.
 */
#include "printing/dialogs/scaled_page_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <utility>

QImage scaledPage(const QImage& page, QSize size) {
    return page.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

ScaledPageView::ScaledPageView(QWidget* parent) : QWidget(parent) {
    // Qt leaves the background unerased before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScaledPageView::setImage(QImage image) {
    m_image = std::move(image);
    update();
}

void ScaledPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_image, event->rect());
}
