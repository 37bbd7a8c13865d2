#include "platform/database_files.h"

#include "platform/file_replace.h"
#include "platform/plain_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

bool freeForADatabase(const QString& path) {
    struct stat status {};
    return !lstatOf(path, status) && !lstatOf(path + kMovingMark, status) && companionsOf(path).isEmpty();
}

namespace {

// The companions still under `from`, then the marked file, to `to`'s names. What another completion moved already
// (a start that finishes this move while its own start still makes it) is not missed.
bool completeMove(const QString& from, const QString& marked, const QString& to, FileSharing sharing) {
    for (const QString& companion : companionsOf(from))
        if (!moveToNewName(companion, to + companion.mid(from.size()), sharing) && errno != ENOENT) return false;
    return moveToNewName(marked, to, sharing) || errno == ENOENT;
}

} // namespace

bool moveWithCompanions(const QString& from, const QString& to, FileSharing sharing,
                        std::optional<FileIdentity> expected) {
    if (!freeForADatabase(to)) {
        errno = EEXIST;
        return false;
    }
    if (companionsOf(from).isEmpty()) return moveToNewName(from, to, sharing, expected);
    if (!strangeCompanionOf(from).isEmpty()) {
        errno = EPERM;
        return false;
    }
    const QString marked = to + kMovingMark;
    return moveToNewName(from, marked, sharing, expected) && completeMove(from, marked, to, sharing);
}

QStringList finishInterruptedMoves(const QString& from, FileSharing sharing) {
    const QFileInfo name(from);
    const QDir folder = name.absoluteDir();
    QStringList finished;
    const QStringList marked = folder.entryList({name.fileName() + QLatin1Char('*') + kMovingMark},
                                                QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& entry : marked) {
        const QString markedPath = folder.filePath(entry);
        const QString to = markedPath.chopped(kMovingMark.size());
        if (completeMove(from, markedPath, to, sharing)) finished << to;
    }
    return finished;
}
