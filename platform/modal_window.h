#pragma once

#include "platform/ui_host.h"

#include <type_traits>

class QWidget;

// How the program opens a window of its own modally, as the design's Form.Show vbModal does: a new window owned by
// `owner` is loaded, then runs through the UI host until it closes. A Form_Load that answers false has told the user
// why the window cannot open (no employee to choose, a database that cannot be read), and nothing is shown.
template <class Window> void showModal(QWidget* owner) {
    Window window(owner);
    if constexpr (std::is_void_v<decltype(window.Form_Load())>) {
        window.Form_Load();
        uiHost().runModal(window);
    } else if (window.Form_Load()) {
        uiHost().runModal(window);
    }
}
