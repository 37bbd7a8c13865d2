#pragma once

#include <QColor>
#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QMouseEvent;

// Whether `window` is a window the desktop draws no frame or title bar around.
bool isFrameless(const QWidget& window);

// Whether the user may change the window's size: its width or its height is not fixed.
bool canResize(const QWidget& window);

// The edges of a window the desktop draws no frame around, doing what the frame's edges would: where the
// window's size is not fixed, a press within kGripWidth pixels of an edge or a corner resizes it, and the
// pointer shows the matching arrows there. The desktop does the resizing where it offers to; where it refuses
// (some platforms, the offscreen one of the tests), the window follows the pointer itself.
//
// The window's children cover its edges, so this watches the mouse over every widget of the window (an
// application-wide filter) and takes a press at an edge before the child under it sees it.
class WindowEdges : public QObject {
    Q_OBJECT
public:
    static constexpr int kGripWidth = 5;

    // `member` is any widget of the window watched; the window is looked up as events come, so the member
    // may be laid into its window after this is made.
    explicit WindowEdges(QWidget& member);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* watchedWindow() const;
    Qt::Edges edgesAt(const QWidget& window, QPoint global) const;
    bool pressed(QWidget& window, const QMouseEvent& event);
    void follow(QWidget& window, QPoint global);
    void showArrows(QWidget& window, Qt::Edges edges);

    QWidget& m_member;
    Qt::Edges m_dragEdges;
    QPoint m_pressAt;
    QRect m_geometryAtPress;
    bool m_arrowsShown = false;
    bool m_windowHadCursor = false;
    QCursor m_windowCursor;
};

// A line one pixel wide along the edges of a window the desktop draws no frame around, so that the window
// stands apart from a window of the same colour behind it. It lies over the window's children and lets the
// mouse through to them.
class WindowOutline : public QWidget {
    Q_OBJECT
public:
    WindowOutline(QWidget& window, const QColor& colour);
    void setColour(const QColor& colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};
