#pragma once

#include <QMargins>
#include <QRect>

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

} // namespace work_area
