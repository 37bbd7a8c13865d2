/*
 * Holds the parts of the desktop interface that work the same under whichever host is installed.
 * processEvents() and showPainted() consult one shared count of holds before they call the host's
 * virtual steps. msgBox() packs its arguments into a Message for the host, and openOrTellWhere()
 * comes back through msgBox() when the opener reports failure.
 */
#include "platform/ui_host.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

Icon Message::icon() const {
    // The icon is a value within the mask, not a bit of its own: 48 holds the bits of both 16 and
    // 32. Style 36 (vbYesNo with vbQuestion) gives 32.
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
// A count, so that nested holds end only with the outermost one.
int g_holds = 0; // the EventsHeldBack alive
} // namespace

void UiHost::processEvents() {
    if (g_holds == 0) runPendingEvents();
}

void UiHost::showPainted(QWidget& window) {
    window.show();
    if (g_holds == 0) waitUntilExposed(window);
    window.repaint();
}

EventsHeldBack::EventsHeldBack() {
    ++g_holds;
}

EventsHeldBack::~EventsHeldBack() {
    --g_holds;
}

int msgBox(const QString& text, int style, std::optional<QString> title) {
    return uiHost().message(Message{text, std::move(title), style});
}

namespace {

// What the user reads when the desktop refused: the address or path on a line of its own, whole, so it can be
// copied, and where to take it.
QString cannotOpenText(const QUrl& url) {
    if (url.scheme().compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Não foi possível abrir o programa de e-mail.\nEscreva para:\n%1").arg(url.path());
    if (url.isLocalFile()) {
        const QString path = QDir::toNativeSeparators(url.toLocalFile());
        const QString suffix = QFileInfo(path).suffix().toLower();
        const bool page = suffix == QStringLiteral("html") || suffix == QStringLiteral("htm");
        return QStringLiteral("Não foi possível abrir este arquivo:\n%1\n%2")
            .arg(path, page ? QStringLiteral("Abra-o no navegador.") : QStringLiteral("Abra-o por outro programa."));
    }
    return QStringLiteral("Não foi possível abrir este endereço:\n%1\nAbra-o no navegador.")
        .arg(url.toString(QUrl::PrettyDecoded));
}

} // namespace

void openOrTellWhere(const QUrl& url) {
    // The callback runs after this returns, so it keeps its own copy of the address.
    uiHost().openUrl(url, [url] { msgBox(cannotOpenText(url), vb::vbOKOnly | vb::vbExclamation); });
}
