#include "platform/work_area.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace work_area {

namespace {

enum class Placing { Fill, Centre };

QMargins g_lastFrame; // the frame the desktop gave the last framed window it showed

bool framedByDesktop(const QWidget& window) {
    return window.isWindow() && !window.windowFlags().testFlag(Qt::FramelessWindowHint) &&
           window.windowType() != Qt::ToolTip && window.windowType() != Qt::Popup;
}

// `length` placed at `start` or as little after it as keeps it inside [areaStart, areaStart + areaLength); a length
// larger than the area starts with the area.
int clampedStart(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// Where the window's frame goes, given the frame it has now: the whole area, or its own size in the middle of the
// area, its top left corner in the area's when it is larger.
QRect placedFrame(const QRect& area, QRect outer, const QSize& minimumOuter, Placing placing) {
    if (placing == Placing::Fill) return QRect(area.topLeft(), area.size().expandedTo(minimumOuter));
    outer.moveCenter(area.center());
    outer.moveTo(clampedStart(outer.x(), outer.width(), area.x(), area.width()),
                 clampedStart(outer.y(), outer.height(), area.y(), area.height()));
    return outer;
}

void place(QWidget& window, Placing placing, const QMargins& frame) {
    const QRect area = of(window);
    if (area.isEmpty()) return;
    const QRect outer =
        placedFrame(area, window.geometry().marginsAdded(frame), window.minimumSize().grownBy(frame), placing);
    window.resize(outer.size().shrunkBy(frame));
    window.move(outer.topLeft()); // a window's position is its frame's
}

// Places its window again, once, as soon as the desktop has framed it with another frame than the one assumed.
// Only a window in its normal state is placed: a maximised one is the desktop's to fit.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget& window, Placing placing, const QMargins& assumed)
        : QObject(&window), m_window(window), m_placing(placing), m_assumed(assumed) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_window || !framingEvent(event->type())) return false;
        if (!m_window.isVisible() || m_window.windowState() != Qt::WindowNoState) return false;
        const QMargins frame = frameOf(m_window);
        if (frame.isNull()) return false; // not framed yet
        g_lastFrame = frame;
        m_window.removeEventFilter(this);
        if (frame != m_assumed) place(m_window, m_placing, frame);
        deleteLater();
        return false;
    }

private:
    // The events by which the desktop's framing of a new window reaches it.
    static bool framingEvent(QEvent::Type type) {
        return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
               type == QEvent::WindowActivate || type == QEvent::WindowStateChange;
    }

    QWidget& m_window;
    Placing m_placing;
    QMargins m_assumed;
};

void placeAndFollow(QWidget& window, Placing placing) {
    const QMargins frame = expectedFrame(window);
    place(window, placing, frame);
    if (framedByDesktop(window)) new FramePlacer(window, placing, frame);
}

} // namespace

QRect of(const QWidget& window) {
    const QScreen* screen = window.isVisible() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

QMargins expectedFrame(const QWidget& window) {
    if (!framedByDesktop(window)) return {};
    const QMargins now = frameOf(window);
    return now.isNull() ? g_lastFrame : now;
}

void fill(QWidget& window) {
    placeAndFollow(window, Placing::Fill);
}

void centre(QWidget& window) {
    placeAndFollow(window, Placing::Centre);
}

} // namespace work_area
