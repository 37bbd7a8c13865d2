#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QWidget;

// The screen's work area is what the desktop's panels leave of it; the desktop draws a window's frame (title bar
// and borders) outside the window's own area, and tells how thick it is only once the window is shown. A window
// the program sizes or places itself fits its frame, not only its own area, into the work area: a window whose
// own area fills the work area has its frame's bottom edge, and whatever the window shows along its bottom, off
// the screen.
namespace work_area {

// The work area of the screen `window` stands on (the primary screen before it is shown); empty without a screen.
QRect of(const QWidget& window);

// The frame the desktop gives `window` now: none before it is shown, for a window without the desktop's frame,
// and on a platform without a window manager.
QMargins frameOf(const QWidget& window);

// The frame `window` has, or will have once shown: the one the desktop gave the last framed window it showed.
QMargins expectedFrame(const QWidget& window);

// Sizes and places `window` so that its frame fills the work area. Before the window is shown its frame is taken
// to be the one the desktop gave the last framed window; the window is sized again once the desktop tells it.
void fill(QWidget& window);

// Centres `window` in the work area with its frame, as `fill` does; a window larger than the work area keeps its
// size, its top left corner at the work area's, so that its title bar stays on the screen.
void centre(QWidget& window);

// Centres `window`'s frame over the frame of `owner`, the window it belongs to, within the work area of the owner's
// screen; over that work area, as `centre` does, when there is no owner or it is not shown.
void centreOver(QWidget& window, const QWidget* owner);

// While it lives, `window` is centred over `owner` (centreOver) each time it is shown, at the size it shows at: a
// message box fits itself to its text only as it is shown. Qt centres a dialog before that, over where it believes
// the owner stands, and guesses the frames; every box and dialog the program shows without having placed it is
// placed so instead.
class CentredWhenShown : public QObject {
public:
    CentredWhenShown(QWidget& window, const QWidget* owner);
    ~CentredWhenShown() override;
    CentredWhenShown(const CentredWhenShown&) = delete;
    CentredWhenShown& operator=(const CentredWhenShown&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    QPointer<const QWidget> m_owner;
    bool m_showing = false;
    QTimer m_shown; // times the end of a show
};

// A window without the desktop's frame, placed by the desktop where it was asked, is told nothing of its place by
// some window managers (Openbox sends no ConfigureNotify when the frame it puts around the window lies exactly
// where the window asked to be): Qt then keeps taking the window to stand where it stood before the desktop took
// it, at 0,0, and places whatever it opens from the window by that (a box centred over it, a combo box's list, a
// tip) in the screen's corner. Each time such a window comes on the screen, its place is asked of the X server
// and told to Qt as the window manager should have told it. Nothing is done on other platforms.
void keepPositionKnown(QWidget& window);

} // namespace work_area
