/*
 * Shows a tip as a frameless window of its own, driven by the events of the control it watches.
 * Enter and move events remember the pointer and start the delay timer; when that runs out the tip
 * is measured, placed at its anchor and shown, and a second timer then limits how long it stays.
 * relayout() fixes the window's size and mask, and paintEvent() draws with the same constants and
 * fonts, so the two must change together. popDown() ends a pending wait as well as a visible tip.
 */
#include "controls/balloon_tip.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int kPadding = 8;     // between the outline and the contents
constexpr int kTailHeight = 14; // the balloon's tail, from the anchor point to the body
constexpr int kTailWidth = 16;
constexpr int kTailInset = 18; // the tail's left edge, from the body's left edge
constexpr int kCornerRadius = 8;
constexpr int kIconSize = 16;
constexpr int kIconGap = 6;
constexpr int kTitleGap = 4;      // between the title line and the text
constexpr int kCursorHeight = 20; // the tip hangs below the mouse pointer, not under it

// Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored.
QColor fromOleColor(int32_t oleColor) {
    const auto bgr = static_cast<uint32_t>(oleColor);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QIcon titleIconImage(int icon) {
    switch (icon) {
    case BalloonTip::InfoIcon:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    case BalloonTip::WarningIcon:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case BalloonTip::ErrorIcon:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    // The null icon tells paintEvent() to draw the title without an indent.
    default:
        return {};
    }
}

QFont boldFont(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

// The window has no parent, so the watched control does not delete it; whoever created the tip
// must.
BalloonTip::BalloonTip(bool balloon, bool centered)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_balloon(balloon),
      m_centered(centered), m_textColor(defaultTextColor()), m_backColor(defaultBackColor()) {
    setObjectName(QStringLiteral("BalloonTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_delayTimer.setSingleShot(true);
    m_visibleTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &BalloonTip::DelayTimer_Timer);
    connect(&m_visibleTimer, &QTimer::timeout, this, &BalloonTip::VisibleTimer_Timer);
    relayout();
}

BalloonTip::~BalloonTip() {
    // m_control is a QPointer, null once the control has been destroyed, so a tip that outlives
    // its control skips this.
    if (m_control) m_control->removeEventFilter(this);
}

QColor BalloonTip::defaultBackColor() {
    return QColor(255, 255, 225);
}

QColor BalloonTip::defaultTextColor() {
    return QColor(0, 0, 0);
}

void BalloonTip::attach(QWidget* control) {
    if (m_control) m_control->removeEventFilter(this);
    m_control = control;
    if (!control) return;
    control->installEventFilter(this);
    // A control that goes before its tip takes the tip's watch with it; the tip only has to vanish.
    connect(control, &QObject::destroyed, this, [this] { popDown(); });
}

void BalloonTip::setTitle(int icon, const QString& title) {
    m_titleIcon = icon;
    m_title = title;
    relayout();
}

void BalloonTip::setText(const QString& text) {
    m_text = text;
    relayout();
}

void BalloonTip::setTextColor(int32_t oleColor) {
    m_textColor = fromOleColor(oleColor);
    update();
}

void BalloonTip::setBackColor(int32_t oleColor) {
    m_backColor = fromOleColor(oleColor);
    update();
}

// A timer already running keeps its old interval; the new values count from its next start.
void BalloonTip::setDelays(int visibleMs, int initialMs) {
    m_visibleMs = visibleMs;
    m_initialMs = initialMs;
}

bool BalloonTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_control) return false;
    switch (event->type()) {
    case QEvent::Enter:
        m_lastMouse = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
        if (!isVisible()) m_delayTimer.start(m_initialMs);
        break;
    case QEvent::MouseMove:
        // The mouse must rest for the whole delay: moving starts the wait again.
        m_lastMouse = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // While the tip is visible, a move only updates m_lastMouse: the tip stays where it is and
        // its visible time is not extended.
        if (!isVisible()) m_delayTimer.start(m_initialMs);
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    // The tip is a separate top-level window, so it would stay on screen when its control is
    // hidden.
    case QEvent::Hide:
        popDown();
        break;
    default:
        break;
    }
    // The event is never consumed, so the control still handles its own mouse and keys.
    return false;
}

void BalloonTip::DelayTimer_Timer() {
    m_delayTimer.stop();
    if (!m_control || !m_control->isVisible()) return;
    // Measured again before placing, because the clamp below needs the final width().
    relayout();
    const QPoint anchor = anchorPoint();
    // The tail's tip sits on the anchor; the window is kept inside the screen sideways.
    QPoint topLeft(anchor.x() - (m_balloon ? kTailInset + kTailWidth / 2 : 0), anchor.y());
    if (const QScreen* screen = m_control->screen()) {
        const QRect area = screen->availableGeometry();
        // With an area from 0 to 1919 and a tip 201 wide, x stays within 0 to 1718. The inner max
        // keeps the upper bound from falling below the lower one, which std::clamp requires; a tip
        // wider than the screen starts at its left edge.
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - width())));
    }
    move(topLeft);
    show();
    m_visibleTimer.start(m_visibleMs);
}

void BalloonTip::VisibleTimer_Timer() {
    popDown();
}

void BalloonTip::popDown() {
    m_delayTimer.stop();
    m_visibleTimer.stop();
    hide();
}

QPoint BalloonTip::anchorPoint() const {
    // Centred tips hang from the middle of the control's bottom edge, wherever the mouse is.
    if (m_centered && m_control) return m_control->mapToGlobal(QPoint(m_control->width() / 2, m_control->height()));
    return m_lastMouse + QPoint(0, kCursorHeight);
}

QStringList BalloonTip::textLines() const {
    QString text = m_text;
    // The pairs go first, or each "\r\n" would become two line breaks. Empty text still yields one
    // empty line, so the body is at least one line high.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    return text.split('\n');
}

QRect BalloonTip::bodyRect() const {
    const int top = m_balloon ? kTailHeight : 0;
    return QRect(0, top, width(), height() - top);
}

void BalloonTip::relayout() {
    const QFontMetrics textMetrics(font());
    const QFontMetrics titleMetrics(boldFont(font()));
    int contentWidth = 0;
    int contentHeight = 0;
    // An icon without a title gets no room here and is not painted either.
    if (hasTitleLine()) {
        const int iconWidth = m_titleIcon != NoIcon ? kIconSize + kIconGap : 0;
        contentWidth = iconWidth + titleMetrics.horizontalAdvance(m_title);
        contentHeight = std::max(kIconSize, titleMetrics.height()) + kTitleGap;
    }
    const QStringList lines = textLines();
    for (const QString& line : lines)
        contentWidth = std::max(contentWidth, textMetrics.horizontalAdvance(line));
    contentHeight += textMetrics.lineSpacing() * static_cast<int>(lines.size());
    // Leaves the tail the same inset on both sides: 2 * 18 + 16 = 52 pixels.
    const int minWidth = m_balloon ? 2 * kTailInset + kTailWidth : 0;
    const int bodyWidth = std::max(contentWidth + 2 * kPadding, minWidth);
    const int bodyHeight = contentHeight + 2 * kPadding;
    setFixedSize(bodyWidth + 1, bodyHeight + (m_balloon ? kTailHeight : 0) + 1);
    // The window takes the balloon's shape, so nothing shows round the corners and the tail.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    update();
}

QPainterPath BalloonTip::outline() const {
    QPainterPath path;
    const QRectF body = QRectF(bodyRect()).adjusted(0, 0, -1, -1);
    if (!m_balloon) {
        path.addRect(body);
        return path;
    }
    path.addRoundedRect(body, kCornerRadius, kCornerRadius);
    QPainterPath tail;
    const qreal left = body.left() + kTailInset;
    // The base lies one pixel inside the body so that the two shapes overlap and unite without a
    // line between them. The point lands at x = 18 + 8 = 26, the same offset DelayTimer_Timer()
    // subtracts from the anchor.
    tail.moveTo(left, body.top() + 1);
    tail.lineTo(left + kTailWidth / 2.0, 0);
    tail.lineTo(left + kTailWidth, body.top() + 1);
    tail.closeSubpath();
    return path.united(tail);
}

void BalloonTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_textColor.darker(150), 1));
    painter.setBrush(m_backColor);
    painter.drawPath(outline());

    const QRect body = bodyRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    int y = body.top();
    painter.setPen(m_textColor);
    if (hasTitleLine()) {
        const QFontMetrics titleMetrics(boldFont(font()));
        // Must match the title height in relayout(), or the text below would run out of the body.
        const int lineHeight = std::max(kIconSize, titleMetrics.height());
        int x = body.left();
        const QIcon icon = titleIconImage(m_titleIcon);
        if (!icon.isNull()) {
            icon.paint(&painter, QRect(x, y + (lineHeight - kIconSize) / 2, kIconSize, kIconSize));
            x += kIconSize + kIconGap;
        }
        painter.setFont(boldFont(font()));
        // QRect::right() is the last column inside the rectangle, hence the + 1 for the width.
        painter.drawText(QRect(x, y, body.right() - x + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, m_title);
        y += lineHeight + kTitleGap;
    }
    painter.setFont(font());
    const QFontMetrics textMetrics(font());
    for (const QString& line : textLines()) {
        // Drawing at a point places the baseline, so the ascent is added to the line's top.
        painter.drawText(QPoint(body.left(), y + textMetrics.ascent()), line);
        y += textMetrics.lineSpacing();
    }
}
