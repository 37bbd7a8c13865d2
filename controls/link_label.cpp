/*
 * Draws a label as a link and turns a left-button release into clicked. Its two looks, highlighted
 * and hover, share the label's one underline, so the later call decides it. The enter and leave
 * events touch it in hover mode only.
 */
#include "controls/link_label.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setHighlighted(false);
}

void LinkLabel::setHighlighted(bool on) {
    m_highlighted = on;
    setUnderlined(on);
    // Active and inactive only: a disabled link keeps the style's greyed text.
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::WindowText, on ? QColor(0, 0, 255) : QColor(0, 0, 0));
    setPalette(colours);
}

void LinkLabel::setHoverLink(bool on) {
    m_hoverLink = on;
    QFont bold = font();
    bold.setBold(on);
    setFont(bold);
    // A mouse already over the label sends no new enter event, so the underline is set from where
    // it is now.
    setUnderlined(on && underMouse());
}

void LinkLabel::setUnderlined(bool on) {
    QFont underlined = font();
    underlined.setUnderline(on);
    setFont(underlined);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside it is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    if (m_hoverLink) setUnderlined(true);
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (m_hoverLink) setUnderlined(false);
}
