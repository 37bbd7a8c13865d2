#include "platform/work_area.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

namespace work_area {

namespace {

enum class Placing { Fill, Centre };

QMargins g_lastFrame; // the frame the desktop gave the last framed window it showed

bool framedByDesktop(const QWidget& window) {
    return window.isWindow() && !window.windowFlags().testFlag(Qt::FramelessWindowHint) &&
           window.windowType() != Qt::ToolTip && window.windowType() != Qt::Popup;
}

// ---- What the X server knows of a window ----

struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply> using XcbReply = std::unique_ptr<Reply, FreeDeleter>;

// The X connection and `window`'s own X window, once it has one; none off X.
std::optional<std::pair<xcb_connection_t*, xcb_window_t>> xWindowOf(const QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window.internalWinId()) return std::nullopt;
    return std::pair(x11->connection(), static_cast<xcb_window_t>(window.internalWinId()));
}

// The frame the window manager says it gives `window` (_NET_FRAME_EXTENTS, set as it takes the window in). Qt reads
// it once and keeps what it read, which is nothing when it asked before the frame was made and the window has not
// moved since: a dialog put where it asked to be is not moved.
std::optional<QMargins> frameExtentsOnX(const QWidget& window) {
    const auto x = xWindowOf(window);
    if (!x) return std::nullopt;
    const auto [connection, id] = *x;
    static const xcb_atom_t extents = [connection] {
        const char name[] = "_NET_FRAME_EXTENTS";
        const XcbReply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof(name) - 1, name), nullptr));
        return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    }();
    if (extents == XCB_ATOM_NONE) return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!property || property->type != XCB_ATOM_CARDINAL || property->format != 32 ||
        xcb_get_property_value_length(property.get()) != 4 * sizeof(uint32_t))
        return std::nullopt;
    const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
    // Left, right, top, bottom.
    return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

// Asks the X server where `window` stands and hands Qt the answer as the window manager's own notice of a move, a
// ConfigureNotify sent as an event, which Qt takes at its word.
void tellQtWhereItStands(const QWidget& window) {
    const auto x = xWindowOf(window);
    if (!x) return;
    const auto [connection, id] = *x;
    const XcbReply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!size) return;
    const XcbReply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, size->root, 0, 0), nullptr));
    if (!place) return;
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = id;
    notice.window = id;
    notice.above_sibling = XCB_NONE;
    notice.x = place->dst_x;
    notice.y = place->dst_y;
    notice.width = size->width;
    notice.height = size->height;
    xcb_send_event(connection, 0, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&notice));
    xcb_flush(connection);
}

// `length` placed at `start` or as little after it as keeps it inside [areaStart, areaStart + areaLength); a length
// larger than the area starts with the area.
int clampedStart(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// The owner a window is centred over: none when it is gone or not on the screen.
const QWidget* shownOwner(const QWidget* owner) {
    return owner && owner->isVisible() && !owner->isMinimized() ? owner->window() : nullptr;
}

// Where the window's frame goes, given the frame it has now: the whole area, or its own size with its centre over
// `over`'s, inside the area, its top left corner in the area's when it is larger.
QRect placedFrame(const QRect& area, const QRect& over, QRect outer, const QSize& minimumOuter, Placing placing) {
    if (placing == Placing::Fill) return QRect(area.topLeft(), area.size().expandedTo(minimumOuter));
    outer.moveCenter(over.center());
    outer.moveTo(clampedStart(outer.x(), outer.width(), area.x(), area.width()),
                 clampedStart(outer.y(), outer.height(), area.y(), area.height()));
    return outer;
}

void place(QWidget& window, Placing placing, const QWidget* owner, const QMargins& frame) {
    owner = shownOwner(owner);
    const QRect area = of(owner ? *owner : window);
    if (area.isEmpty()) return;
    const QRect over = owner ? owner->geometry().marginsAdded(frameOf(*owner)) : area;
    // Never smaller than its minimum: a window that is, is passing through a size on its way to the screen (a dialog
    // just mapped has been seen at 100 x 30 for a moment).
    const QRect own(window.geometry().topLeft(), window.size().expandedTo(window.minimumSize()));
    const QRect outer = placedFrame(area, over, own.marginsAdded(frame), window.minimumSize().grownBy(frame), placing);
    // Placed by its own area, which Qt hands the desktop as it is, where the frame's corner given to move() is taken
    // for the window's own corner until the window has been framed.
    window.setGeometry(outer.marginsRemoved(frame));
}

// Places its window again as soon as the desktop has framed it with another frame than the one assumed, and once
// more after the event that told of the frame has been handled: a window may pass through other sizes while it fits
// itself (a message box does as its text is laid out). Only a window in its normal state is placed: a maximised one
// is the desktop's to fit.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget& window, Placing placing, const QWidget* owner, const QMargins& assumed)
        : QObject(&window), m_window(window), m_placing(placing), m_owner(owner), m_assumed(assumed) {
        // A window placed again before it was framed follows only its latest placing.
        for (QObject* child : window.children())
            if (auto* earlier = dynamic_cast<FramePlacer*>(child); earlier && earlier != this) earlier->retire();
        m_settled.setSingleShot(true);
        m_settled.setInterval(0);
        connect(&m_settled, &QTimer::timeout, this, [this] {
            placeInItsFrame();
            retire();
        });
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_window || !framingEvent(event->type())) return false;
        if (!m_window.isVisible() || m_window.windowState() != Qt::WindowNoState) return false;
        if (frameOf(m_window).isNull()) return false; // not framed yet
        m_window.removeEventFilter(this);
        placeInItsFrame();
        m_settled.start();
        return false;
    }

private:
    // The events by which the desktop's framing of a new window reaches it.
    static bool framingEvent(QEvent::Type type) {
        return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Paint ||
               type == QEvent::WindowActivate || type == QEvent::WindowStateChange;
    }

    void placeInItsFrame() {
        if (m_window.windowState() != Qt::WindowNoState) return;
        const QMargins frame = frameOf(m_window);
        if (frame.isNull()) return;
        g_lastFrame = frame;
        if (frame != m_assumed) place(m_window, m_placing, m_owner, frame);
    }

    void retire() {
        m_window.removeEventFilter(this);
        m_settled.stop();
        deleteLater();
    }

    QWidget& m_window;
    Placing m_placing;
    QPointer<const QWidget> m_owner;
    QMargins m_assumed;
    QTimer m_settled;
};

void placeAndFollow(QWidget& window, Placing placing, const QWidget* owner = nullptr) {
    const QMargins frame = expectedFrame(window);
    place(window, placing, owner, frame);
    if (framedByDesktop(window)) new FramePlacer(window, placing, owner, frame);
}

// Watches its window's native window from each time the window is shown until it is exposed on the screen, by
// which time the window manager has placed it.
class PositionTeller : public QObject {
public:
    explicit PositionTeller(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Show && !event->spontaneous()) {
            if (QWindow* handle = m_window.windowHandle(); handle && handle != m_watched) {
                handle->installEventFilter(this);
                m_watched = handle;
            }
            m_waitingForExposure = true;
        } else if (watched == m_watched && event->type() == QEvent::Expose && m_waitingForExposure &&
                   m_watched->isExposed()) {
            m_waitingForExposure = false;
            tellQtWhereItStands(m_window);
        }
        return false;
    }

private:
    QWidget& m_window;
    QPointer<QWindow> m_watched;
    bool m_waitingForExposure = false;
};

} // namespace

QRect of(const QWidget& window) {
    const QScreen* screen = window.isVisible() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameOf(const QWidget& window) {
    // On X the window manager's word is taken, or none before it has given it: what Qt reckons from the sizes it has
    // heard of may mix the size of one moment with the frame of another.
    if (xWindowOf(window)) return frameExtentsOnX(window).value_or(QMargins());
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

void centreOver(QWidget& window, const QWidget* owner) {
    placeAndFollow(window, Placing::Centre, owner);
}

CentredWhenShown::CentredWhenShown(QWidget& window, const QWidget* owner) : m_window(window), m_owner(owner) {
    m_shown.setSingleShot(true);
    m_shown.setInterval(0);
    connect(&m_shown, &QTimer::timeout, this, [this] { m_showing = false; });
    window.installEventFilter(this);
}

CentredWhenShown::~CentredWhenShown() {
    m_window.removeEventFilter(this);
}

// A window may take its size in its own handling of the show event, after this filter has seen it (a message box
// fits its text there): until Qt has put it on the screen, which it does before any timer runs, a new size centres
// it again.
bool CentredWhenShown::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window) return false;
    if (event->type() == QEvent::Show && !event->spontaneous() && !m_showing) {
        m_showing = true;
        m_shown.start();
        centreOver(m_window, m_owner);
    } else if (event->type() == QEvent::Resize && m_showing) {
        centreOver(m_window, m_owner);
    }
    return false;
}

void keepPositionKnown(QWidget& window) {
    const QObjectList& children = window.children();
    const bool told = std::any_of(children.cbegin(), children.cend(),
                                  [](const QObject* child) { return dynamic_cast<const PositionTeller*>(child); });
    if (!told) new PositionTeller(window);
}

} // namespace work_area
