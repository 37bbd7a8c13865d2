/*
 * Turns a context number into the path of a help page and opens it, after checking that the page
 * exists.
 */
#include "main/help_files.h"

#include "core/app_state.h"
#include "platform/ui_host.h"

#include <QFileInfo>
#include <QUrl>

namespace help_files {

// "C:/Prog/Ajuda.hlp" with context 12 gives "C:/Prog/Ajuda/topico12.html". Only the last suffix is
// cut from the file's name.
QString helpPage(const QString& helpFile, int context) {
    const QFileInfo file(helpFile);
    const QString page =
        context == kContents ? QStringLiteral("index.html") : QStringLiteral("topico%1.html").arg(context);
    return file.path() + '/' + file.completeBaseName() + '/' + page;
}

void showHelp(int context) {
    const QString page = helpPage(appState().ArquivoAjuda, context);
    if (!QFileInfo(page).isFile()) {
        msgBox(QStringLiteral("O arquivo de ajuda não foi encontrado:\n") + page, vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    openOrTellWhere(QUrl::fromLocalFile(page));
}

} // namespace help_files
