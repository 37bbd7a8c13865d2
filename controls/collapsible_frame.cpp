/*
 * Places and paints a header band with a body below it, without a layout. One flag, m_collapsed,
 * decides the body's visibility, the arrow, the height and what is painted. setCollapsed changes
 * it and resizes the frame, and resizeEvent then places the children.
 */
#include "controls/collapsible_frame.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

namespace {
const QColor kHeaderFrom(0x3D, 0x6F, 0xB8);
const QColor kHeaderTo(0x8C, 0xB2, 0xE6);
const QColor kBodyColor(0xD6, 0xDF, 0xF7);
const QColor kBorderColor(0x7A, 0x96, 0xDF);
} // namespace

CollapsibleFrame::CollapsibleFrame(const QString& caption, bool collapsible, QWidget* parent)
    : QFrame(parent), m_caption(new QLabel(caption, this)), m_body(new QWidget(this)) {
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    QPalette white = m_caption->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_caption->setPalette(white);
    if (collapsible) {
        m_collapseButton = new QToolButton(this);
        m_collapseButton->setAutoRaise(true);
        m_collapseButton->setToolTip(QStringLiteral("Recolher"));
        connect(m_collapseButton, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
        updateButton();
    }
}

QString CollapsibleFrame::Caption() const {
    return m_caption->text();
}

void CollapsibleFrame::setCaption(const QString& caption) {
    m_caption->setText(caption);
}

// The flag is set first because updateButton and currentHeight read it. Collapse comes last, so
// its handlers find the new height already in place; asking for the present state raises nothing.
void CollapsibleFrame::setCollapsed(bool collapsed) {
    if (collapsed == m_collapsed) return;
    m_collapsed = collapsed;
    m_body->setVisible(!collapsed);
    updateButton();
    resize(width(), currentHeight());
    emit Collapse();
}

// While collapsed the height is only stored; expanding applies it.
void CollapsibleFrame::setExpandedHeight(int pixels) {
    m_expandedHeight = std::max(pixels, static_cast<int>(kHeaderHeight));
    if (!m_collapsed) resize(width(), m_expandedHeight);
}

void CollapsibleFrame::updateButton() {
    if (!m_collapseButton) return;
    m_collapseButton->setArrowType(m_collapsed ? Qt::DownArrow : Qt::UpArrow);
    m_collapseButton->setToolTip(m_collapsed ? QStringLiteral("Expandir") : QStringLiteral("Recolher"));
}

void CollapsibleFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The button is 21 pixels square: in a frame 200 wide the caption runs from 8 to 175 and the
    // button starts at 177.
    const int buttonSize = kHeaderHeight - 4;
    const int captionRight = m_collapseButton ? width() - buttonSize - 4 : width() - 4;
    m_caption->setGeometry(8, 0, std::max(0, captionRight - 8), kHeaderHeight);
    if (m_collapseButton) m_collapseButton->setGeometry(width() - buttonSize - 2, 2, buttonSize, buttonSize);
    // Inset by a pixel at the sides and bottom to leave the painted border visible. The clamp
    // matters when collapsed: 25 - 25 - 1 would be -1.
    m_body->setGeometry(1, kHeaderHeight, std::max(0, width() - 2), std::max(0, height() - kHeaderHeight - 1));
}

void CollapsibleFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient header(0, 0, width(), 0);
    header.setColorAt(0, kHeaderFrom);
    header.setColorAt(1, kHeaderTo);
    painter.fillRect(QRect(0, 0, width(), kHeaderHeight), header);
    if (!m_collapsed) {
        const QRect body(0, kHeaderHeight, width(), height() - kHeaderHeight);
        painter.fillRect(body, kBodyColor);
        painter.setPen(kBorderColor);
        // A one-pixel pen draws one past the rectangle's size, hence the shrinking.
        painter.drawRect(body.adjusted(0, 0, -1, -1));
    }
}
