// Loaded before a Qt program (LD_PRELOAD), ends it where its event loop would start: what is timed is the start
// alone, from the program's execution to its first window built and shown. The program is not changed for it.
#include <unistd.h>

// QApplication::exec() and QCoreApplication::exec(), as the linker names them; the program's call reaches these
// first, since the preloaded library comes first in the search order.
extern "C" {
[[noreturn]] int _ZN12QApplication4execEv() {
    _exit(0);
}
[[noreturn]] int _ZN16QCoreApplication4execEv() {
    _exit(0);
}
}
