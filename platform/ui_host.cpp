#include "platform/ui_host.h"

#include "platform/qt_ui_host.h"

Icon Message::icon() const {
    switch (style & vb::kIconMask) {
    case vb::vbCritical:
        return Icon::Critical;
    case vb::vbQuestion:
        return Icon::Question;
    case vb::vbExclamation:
        return Icon::Exclamation;
    case vb::vbInformation:
        return Icon::Information;
    default:
        return Icon::None;
    }
}

namespace {
UiHost* g_host = nullptr;
}

UiHost& uiHost() {
    static QtUiHost qtHost;
    return g_host ? *g_host : qtHost;
}

void setUiHost(UiHost* host) {
    g_host = host;
}

int msgBox(const QString& text, int style, std::optional<QString> title) {
    return uiHost().message(Message{text, std::move(title), style});
}
