/*
 * Supplies the program's folder, executable name, title and version texts. The folder and
 * executable name come from the running application unless a non-empty override is set; overrides
 * are plain globals read again on every call.
 */
#include "platform/program_info.h"

#include "platform/version.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace program_info {
namespace {
QString g_folderOverride;
QString g_exeNameOverride;
} // namespace

QString withTrailingSlash(const QString& path) {
    // An empty path becomes "/".
    return path.endsWith('/') ? path : path + '/';
}

QString folder() {
    if (!g_folderOverride.isEmpty()) return withTrailingSlash(g_folderOverride);
    // Needs the QCoreApplication to exist already, since Qt takes the path from it.
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

void setFolderOverride(const QString& path) {
    g_folderOverride = path;
}

QString exeName() {
    if (!g_exeNameOverride.isEmpty()) return g_exeNameOverride;
    // Only the last suffix is dropped: "a.b.exe" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void setExeNameOverride(const QString& name) {
    g_exeNameOverride = name;
}

QString applicationTitle() {
    return QStringLiteral("Horalis v%1.%2").arg(horalis_version::kMajor).arg(horalis_version::kMinor);
}

QString versionNumber() {
    return QStringLiteral("%1.%2%3")
        .arg(horalis_version::kMajor)
        .arg(horalis_version::kMinor)
        .arg(horalis_version::kRevision);
}

QString versionText() {
    return QStringLiteral("Versão ") + versionNumber();
}

} // namespace program_info
