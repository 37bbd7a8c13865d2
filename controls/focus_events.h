#pragma once

#include <Qt>
#include <functional>

class QWidget;

// When the themed controls raise GotFocus and LostFocus. A window's handlers use them to check a
// value as the user leaves a box, and such a handler may show a message box or move the focus back.
// So LostFocus is raised only for a move to another control of the same window (never when a box or
// another window takes the focus), and never while another LostFocus handler is still running: the
// box it shows, or the focus it moves, must not raise LostFocus again. Nor is it raised for a move to a
// way out of the window (its Cancelar or Fechar): a value the user is abandoning must not trap them with
// its check.
namespace focus_events {

// Marks a button that abandons what the window is doing: leaving a box for it raises no LostFocus.
void markAsWayOut(QWidget& button);
bool isWayOut(const QWidget& control);

// Call from focusOutEvent, after the base class.
void raiseLostFocus(const QWidget& control, const std::function<void()>& lostFocus);

// Call from focusInEvent: a window coming back to the front, or a popup closing, is not a move of the
// focus between the window's controls.
void raiseGotFocus(Qt::FocusReason reason, const std::function<void()>& gotFocus);

} // namespace focus_events
