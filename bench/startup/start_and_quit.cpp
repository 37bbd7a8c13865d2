// Loaded before a Qt program (LD_PRELOAD), ends it where its event loop would start, once its windows are painted:
// what is timed is the start as the user waits for it, from the program's execution to its first windows built, shown
// and drawn. The program is not changed for it.
#include <QApplication>
#include <QWidget>
#include <unistd.h>

namespace {

// What the event loop's first pass would do for the user: every window shown painted.
[[noreturn]] void paintWindowsAndEnd() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) window->repaint();
    _exit(0);
}

} // namespace

// QApplication::exec() and QCoreApplication::exec(), as the linker names them; the program's call reaches these
// first, since the preloaded library comes first in the search order.
extern "C" {
[[noreturn]] int _ZN12QApplication4execEv() {
    paintWindowsAndEnd();
}
[[noreturn]] int _ZN16QCoreApplication4execEv() {
    paintWindowsAndEnd();
}
}
