#include "platform/ui_host.h"

#include "platform/qt_ui_host.h"

// The host in use: the Qt one, which shows the real boxes and windows, unless a test has installed its own. Kept apart
// from the interface, which the Qt host stands on.

namespace {
UiHost* g_host = nullptr;
} // namespace

UiHost& uiHost() {
    static QtUiHost qtHost;
    return g_host ? *g_host : qtHost;
}

void setUiHost(UiHost* host) {
    g_host = host;
}
