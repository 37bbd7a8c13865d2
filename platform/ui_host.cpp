#include "ui_host.h"

#include "qt_ui_host.h"

Icon Message::icon() const
{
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

UiHost& uiHost()
{
    if (!g_host) {
        static QtUiHost qtHost;
        return qtHost;
    }
    return *g_host;
}

void setUiHost(UiHost* host) { g_host = host; }

int msgBox(const QString& text, int style, std::optional<QString> title)
{
    return uiHost().message(Message{text, std::move(title), style});
}
