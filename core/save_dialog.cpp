#include "core/save_dialog.h"

#include "core/settings_keys.h"
#include "platform/ui_host.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace save_dialog {

namespace {

// Well within any file system's limit on a name, whatever a title from data holds.
constexpr qsizetype kLongestStem = 120;

// Characters Windows refuses in a name; a report saved into a shared folder may be opened from there.
bool refusedInName(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral(":*?\"<>|").contains(c);
}

QString stemFor(const QString& title) {
    QString stem;
    stem.reserve(title.size());
    for (const QChar c : title) {
        if (c == u'/' || c == u'\\')
            stem += u'-';
        else
            stem += refusedInName(c) ? QChar(u' ') : c;
    }
    stem = stem.simplified().left(kLongestStem);
    // A name that begins with a dot is hidden, and Windows drops dots and spaces at the end of one.
    while (!stem.isEmpty() && (stem.front() == u'.' || stem.front() == u' '))
        stem.remove(0, 1);
    while (!stem.isEmpty() && (stem.back() == u'.' || stem.back() == u' '))
        stem.chop(1);
    return stem.isEmpty() ? QStringLiteral("Horalis") : stem;
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString fileNameFor(const QString& title, const QString& extension) {
    QString suffix = extension;
    while (suffix.startsWith(u'*') || suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    return suffix.isEmpty() ? stemFor(title) : stemFor(title) + u'.' + suffix;
}

QString startFolder(const QString& remembered, const QString& documents, const QString& home) {
    if (isFolder(remembered)) return remembered;
    if (isFolder(documents)) return documents;
    return home;
}

QString proposedPath(const QString& title, const QString& extension) {
    const QString folder =
        startFolder(readSetting(settings_keys::kLastsPastaArquivos),
                    QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
    return QDir(folder).filePath(fileNameFor(title, extension));
}

std::optional<QString> askFileToSave(const QString& dialogTitle, const QString& filter, const QString& title,
                                     const QString& extension) {
    const std::optional<QString> chosen = uiHost().saveFile(dialogTitle, filter, proposedPath(title, extension));
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    writeSetting(settings_keys::kLastsPastaArquivos, QFileInfo(*chosen).absolutePath());
    return chosen;
}

} // namespace save_dialog
