#include "platform/database_files.h"

#include "platform/file_replace.h"
#include "platform/plain_file.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool lstatOf(const QString& path, struct stat& status) {
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

QStringList companionsOf(const QString& path) {
    QStringList found;
    for (const QString& suffix : kCompanionSuffixes) {
        struct stat status {};
        const QString companion = path + suffix;
        if (lstatOf(companion, status)) found << companion;
    }
    return found;
}

QString strangeCompanionOf(const QString& path) {
    for (const QString& companion : companionsOf(path))
        if (!notAPlainFile(companion).isEmpty()) return companion;
    return QString();
}

bool hasUnfinishedTransaction(const QString& path) {
    for (const QString& suffix : kUnfinishedHalfSuffixes) {
        struct stat status {};
        if (lstatOf(path + suffix, status) && (!S_ISREG(status.st_mode) || status.st_size > 0)) return true;
    }
    return false;
}

bool removeCompanions(const QString& path) {
    for (const QString& companion : companionsOf(path)) {
        if (!notAPlainFile(companion).isEmpty()) {
            errno = EPERM;
            return false;
        }
        if (::unlink(QFile::encodeName(companion).constData()) != 0 && errno != ENOENT) return false;
    }
    return true;
}

bool moveCompanions(const QString& from, const QString& to, FileSharing sharing) {
    for (const QString& companion : companionsOf(from)) {
        if (!notAPlainFile(companion).isEmpty()) {
            errno = EPERM;
            return false;
        }
        if (!moveToNewName(companion, to + companion.mid(from.size()), sharing)) return false;
    }
    return true;
}
