#include "controls/focus_events.h"

#include <QApplication>
#include <QWidget>

namespace focus_events {
namespace {

bool g_lostFocusRunning = false;
const char* const kWayOut = "horalisWayOut";

} // namespace

void markAsWayOut(QWidget& button) {
    button.setProperty(kWayOut, true);
}

bool isWayOut(const QWidget& control) {
    return control.property(kWayOut).toBool();
}

void raiseLostFocus(const QWidget& control, const std::function<void()>& lostFocus) {
    if (g_lostFocusRunning) return;
    // The application's focus widget is already the one taking the focus when the old one hears of it.
    const QWidget* next = QApplication::focusWidget();
    if (!next || next == &control || next->window() != control.window() || isWayOut(*next)) return;
    g_lostFocusRunning = true;
    struct Reset {
        ~Reset() { g_lostFocusRunning = false; }
    } reset;
    lostFocus();
}

void raiseGotFocus(Qt::FocusReason reason, const std::function<void()>& gotFocus) {
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    gotFocus();
}

} // namespace focus_events
