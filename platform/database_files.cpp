#include "platform/database_files.h"

#include "platform/file_replace.h"
#include "platform/file_sharing.h"
#include "platform/plain_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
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
    if (lstatOf(path, status) || !companionsOf(path).isEmpty()) return false;
    // A file on its way there, its companions following.
    const QFileInfo name(path);
    return name.absoluteDir()
        .entryList({name.fileName() + QStringLiteral(".*.movendo")}, QDir::AllEntries | QDir::Hidden | QDir::System)
        .isEmpty();
}

QString companionOfAnother(const QString& path) {
    struct stat file {};
    if (!lstatOf(path, file)) return QString();
    for (const QString& companion : companionsOf(path)) {
        struct stat status {};
        if (lstatOf(companion, status) && status.st_uid != file.st_uid) return companion;
    }
    return QString();
}

namespace {

// Whether the sticky bit of the folder of `path` keeps this process from renaming or removing it.
bool keptByTheStickyBit(const QString& path) {
    struct stat folder {};
    struct stat file {};
    if (!lstatOf(QFileInfo(path).absolutePath(), folder) || !lstatOf(path, file)) return false;
    const uid_t self = ::geteuid();
    return (folder.st_mode & S_ISVTX) && self != 0 && folder.st_uid != self && file.st_uid != self;
}

} // namespace

bool mayTakeAway(const QString& path) {
    for (const QString& name : QStringList{path} + companionsOf(path)) {
        if (keptByTheStickyBit(name)) {
            errno = EPERM;
            return false;
        }
    }
    return true;
}

namespace {

const QString kMovingMark = QStringLiteral(".movendo");

ino_t inodeOf(const QString& path) {
    struct stat status {};
    return lstatOf(path, status) ? status.st_ino : 0;
}

// The companions of `from` named in `moved` go back.
void moveBack(const QString& from, const QString& to, const QStringList& moved) {
    for (const QString& companion : moved)
        moveToNewName(to + companion.mid(from.size()), companion);
}

// The companions of `from` in `companions` to `to`'s names; false, with errno, at the first that cannot go, the others
// put back. One another completion moved already is not missed.
bool moveCompanions(const QString& from, const QStringList& companions, const QString& to, FileSharing sharing) {
    QStringList moved;
    for (const QString& companion : companions) {
        if (moveToNewName(companion, to + companion.mid(from.size()), sharing) || errno == ENOENT) {
            moved << companion;
            continue;
        }
        const int error = errno;
        moveBack(from, to, moved);
        errno = error;
        return false;
    }
    return true;
}

// A marked name's target and the inodes it claims; none for a name that is no mark of a move this program makes.
struct Mark {
    QString to;
    std::vector<ino_t> claimed;
};

std::optional<Mark> markOf(const QString& path) {
    if (!path.endsWith(kMovingMark)) return std::nullopt;
    const QString withoutMark = path.chopped(kMovingMark.size());
    const qsizetype dot = withoutMark.lastIndexOf(u'.');
    if (dot < 0) return std::nullopt;
    Mark mark{withoutMark.left(dot), {}};
    for (const QString& inode : withoutMark.mid(dot + 1).split(u'-')) {
        bool number = false;
        const qulonglong value = inode.toULongLong(&number);
        if (!number || value == 0) return std::nullopt;
        mark.claimed.push_back(ino_t(value));
    }
    return mark;
}

// The companions of `path` among the inodes `claimed`.
QStringList claimedCompanionsOf(const QString& path, const std::vector<ino_t>& claimed) {
    QStringList found;
    for (const QString& companion : companionsOf(path))
        if (std::find(claimed.begin(), claimed.end(), inodeOf(companion)) != claimed.end()) found << companion;
    return found;
}

} // namespace

QString markedName(const QString& to, const std::vector<ino_t>& claimed) {
    QStringList inodes;
    for (const ino_t inode : claimed)
        inodes << QString::number(qulonglong(inode));
    return to + u'.' + inodes.join(u'-') + kMovingMark;
}

bool moveWithCompanions(const QString& from, const QString& to, FileSharing sharing,
                        std::optional<FileIdentity> expected) {
    if (!freeForADatabase(to)) {
        errno = EEXIST;
        return false;
    }
    const QStringList companions = companionsOf(from);
    if (companions.isEmpty()) return moveToNewName(from, to, sharing, expected);
    if (!strangeCompanionOf(from).isEmpty() || !mayTakeAway(from)) {
        errno = EPERM;
        return false;
    }
    std::vector<ino_t> claimed;
    for (const QString& companion : companions)
        claimed.push_back(inodeOf(companion));
    const QString marked = markedName(to, claimed);
    if (!moveToNewName(from, marked, sharing, expected)) return false;
    if (!moveCompanions(from, companions, to, sharing)) {
        const int error = errno;
        moveToNewName(marked, from);
        errno = error;
        return false;
    }
    return moveToNewName(marked, to, sharing);
}

StoppedMoves finishStoppedMoves(const QString& from, FileSharing sharing) {
    const QFileInfo name(from);
    const QDir folder = name.absoluteDir();
    StoppedMoves stopped;
    for (const QString& entry :
         folder.entryList({name.fileName() + QLatin1Char('*') + kMovingMark},
                          QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString marked = folder.filePath(entry);
        const std::optional<Mark> mark = markOf(marked);
        const QStringList here = mark ? claimedCompanionsOf(from, mark->claimed) : QStringList();
        // A mark is shown to be this program's by the companions it claims, under the old name or the new.
        if (!mark || !mark->to.startsWith(from + u'.') || !notAPlainFile(marked).isEmpty() ||
            (here.isEmpty() && claimedCompanionsOf(mark->to, mark->claimed).isEmpty())) {
            stopped.foreign << marked;
            continue;
        }
        struct stat status {};
        bool targetTaken = lstatOf(mark->to, status);
        for (const QString& companion : here)
            targetTaken = targetTaken || lstatOf(mark->to + companion.mid(from.size()), status);
        if (targetTaken || !moveCompanions(from, here, mark->to, sharing) ||
            !moveToNewName(marked, mark->to, sharing)) {
            stopped.error = targetTaken ? EEXIST : errno;
            stopped.unfinished << marked;
            continue;
        }
        stopped.finished << mark->to;
    }
    return stopped;
}
