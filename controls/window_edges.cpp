/*
 * Lets a frameless window be resized by its edges and draws a thin outline over it. WindowEdges
 * filters the application's mouse events: moves without a button set the cursor, and a left press
 * on an edge starts a resize. If the desktop does not take that over, the press stores the edges,
 * pointer and geometry that later moves work from, until the release clears the edges.
 * WindowOutline filters its parent's events to keep its size and stacking right.
 */
#include "controls/window_edges.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace {

Qt::CursorShape arrowsFor(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Top left and bottom right share the "\" arrows; the other two corners get "/".
        const bool fallingDiagonal = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        return fallingDiagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

// `start` with its `edges` moved by `delta`, kept between the window's smallest and largest sizes; the
// opposite edges stay where they were.
QRect resized(const QRect& start, Qt::Edges edges, QPoint delta, QSize smallest, QSize largest) {
    // QRect's right() is left + width - 1, hence the ones added and taken below. With left 100,
    // width 200 and a smallest width of 150, right is 299 and left may reach 299 + 1 - 150 = 150,
    // so a delta of 80 stops there instead of at 180.
    QRect result = start;
    if (edges & Qt::LeftEdge)
        result.setLeft(std::clamp(start.left() + delta.x(), start.right() + 1 - largest.width(),
                                  start.right() + 1 - smallest.width()));
    if (edges & Qt::RightEdge)
        result.setRight(std::clamp(start.right() + delta.x(), start.left() - 1 + smallest.width(),
                                   start.left() - 1 + largest.width()));
    if (edges & Qt::TopEdge)
        result.setTop(std::clamp(start.top() + delta.y(), start.bottom() + 1 - largest.height(),
                                 start.bottom() + 1 - smallest.height()));
    if (edges & Qt::BottomEdge)
        result.setBottom(std::clamp(start.bottom() + delta.y(), start.top() - 1 + smallest.height(),
                                    start.top() - 1 + largest.height()));
    return result;
}

} // namespace

bool isFrameless(const QWidget& window) {
    return window.isWindow() && window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

bool canResize(const QWidget& window) {
    return window.minimumWidth() != window.maximumWidth() || window.minimumHeight() != window.maximumHeight();
}

// The member owns this object, so the reference cannot outlive it, and Qt drops the filter when
// this is destroyed.
WindowEdges::WindowEdges(QWidget& member) : QObject(&member), m_member(member) {
    qApp->installEventFilter(this);
}

QWidget* WindowEdges::watchedWindow() const {
    QWidget* window = m_member.window();
    return isFrameless(*window) ? window : nullptr;
}

Qt::Edges WindowEdges::edgesAt(const QWidget& window, QPoint global) const {
    // A maximized or full-screen window has no edges to drag, whatever its size limits.
    if (!canResize(window) || window.isMaximized() || window.isFullScreen()) return {};
    const QPoint at = window.mapFromGlobal(global);
    Qt::Edges edges;
    // Each direction is tested alone, so a fixed height leaves only the sides, and two hits make a
    // corner. In a window 300 wide, x from 0 to 4 is left and from 295 on is right.
    if (window.minimumWidth() != window.maximumWidth()) {
        if (at.x() < kGripWidth)
            edges |= Qt::LeftEdge;
        else if (at.x() >= window.width() - kGripWidth)
            edges |= Qt::RightEdge;
    }
    if (window.minimumHeight() != window.maximumHeight()) {
        if (at.y() < kGripWidth)
            edges |= Qt::TopEdge;
        else if (at.y() >= window.height() - kGripWidth)
            edges |= Qt::BottomEdge;
    }
    return edges;
}

bool WindowEdges::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::Leave)
        return false;
    // An application-wide filter also sees events sent to objects that are not widgets, which the
    // cast below must not receive.
    if (!watched->isWidgetType()) return false;
    QWidget* window = watchedWindow();
    if (!window || static_cast<QWidget*>(watched)->window() != window) return false;
    if (type == QEvent::Leave) {
        // Leaving a child for another part of the window is no reason to drop the arrows, nor is
        // leaving the window in mid-drag.
        if (watched == window && !m_dragEdges) showArrows(*window, {});
        return false;
    }

    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    const QPoint global = mouse.globalPosition().toPoint();
    switch (type) {
    case QEvent::MouseButtonPress:
        return mouse.button() == Qt::LeftButton && pressed(*window, mouse);
    case QEvent::MouseMove:
        if (m_dragEdges) {
            follow(*window, global);
            return true;
        }
        // With a button down the move belongs to a child's own drag, such as selecting text, so
        // the cursor is left alone.
        if (mouse.buttons() == Qt::NoButton) showArrows(*window, edgesAt(*window, global));
        return false;
    default: // the release
        // No drag is held here after a press the desktop took over or one away from the edges, so
        // the release goes on to its widget.
        if (!m_dragEdges) return false;
        m_dragEdges = {};
        return true;
    }
}

bool WindowEdges::pressed(QWidget& window, const QMouseEvent& event) {
    const QPoint global = event.globalPosition().toPoint();
    const Qt::Edges edges = edgesAt(window, global);
    // False lets the press reach the child under the pointer.
    if (!edges) return false;
    // Once the desktop accepts, it moves the edges itself, so m_dragEdges stays empty and follow()
    // is not used.
    if (QWindow* handle = window.windowHandle(); handle && handle->startSystemResize(edges)) return true;
    m_dragEdges = edges;
    m_pressAt = global;
    m_geometryAtPress = window.geometry();
    return true;
}

void WindowEdges::follow(QWidget& window, QPoint global) {
    // Worked out from the press, not the previous move, so movement past a size limit does not
    // build up an offset. Global positions are needed because moving the left or top edge shifts
    // the window's own coordinates.
    window.setGeometry(
        resized(m_geometryAtPress, m_dragEdges, global - m_pressAt, window.minimumSize(), window.maximumSize()));
}

void WindowEdges::showArrows(QWidget& window, Qt::Edges edges) {
    if (edges) {
        // The window's cursor is saved only when arrows first appear; saving again on the way from
        // an edge to a corner would keep the arrows as its own.
        if (!m_arrowsShown) {
            // Tells a cursor set on the window from an inherited one, which is given back by
            // unsetting.
            m_windowHadCursor = window.testAttribute(Qt::WA_SetCursor);
            m_windowCursor = window.cursor();
            m_arrowsShown = true;
        }
        window.setCursor(arrowsFor(edges));
    } else if (m_arrowsShown) {
        m_arrowsShown = false;
        if (m_windowHadCursor)
            window.setCursor(m_windowCursor);
        else
            window.unsetCursor();
    }
}

WindowOutline::WindowOutline(QWidget& window, const QColor& colour) : QWidget(&window), m_colour(colour) {
    setObjectName(QStringLiteral("WindowOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window.rect());
    raise();
    show(); // made while its window is being shown
    // The parent's resizes and new children are seen only through this filter.
    window.installEventFilter(this);
}

void WindowOutline::setColour(const QColor& colour) {
    m_colour = colour;
    update();
}

// Kept across the whole window and above the children the window gains later.
bool WindowOutline::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise();
    }
    // The parent's events are only observed here, so they go on to the parent as usual.
    return QWidget::eventFilter(watched, event);
}

void WindowOutline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(m_colour);
    // A one-pixel pen draws the right and bottom lines at x + width and y + height, so the full
    // rectangle would put them just outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
