#include "platform/database_files.h"

#include "platform/file_replace.h"
#include "platform/file_sharing.h"
#include "platform/plain_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool lstatOf(const QString& path, struct stat& status) {
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

QString companionNamed(const QString& path) {
    if (path.endsWith(kJournalSuffix)) return QStringLiteral("o diário de transação");
    return path.endsWith(kLogSuffix) ? QStringLiteral("o registro de transações")
                                     : QStringLiteral("o índice do registro de transações");
}

QString namedWithCompanions(const QString& file, const QStringList& companions) {
    QStringList named;
    for (const QString& companion : companions)
        named << QStringLiteral("%1 como '%2'").arg(companionNamed(companion), QDir::toNativeSeparators(companion));
    const QString there = QStringLiteral("'%1'").arg(QDir::toNativeSeparators(file));
    return named.isEmpty() ? there : there + QStringLiteral(", com ") + named.join(QStringLiteral(" e "));
}

QStringList companionsAfterMove(const QString& from, const QString& to) {
    QStringList companions = companionsOf(to);
    for (const QString& companion : companionsOf(from))
        if (!companions.contains(to + companion.mid(from.size()))) companions << to + companion.mid(from.size());
    return companions;
}

QString namedAfterMove(const QString& from, const QString& to) {
    return namedWithCompanions(to, companionsAfterMove(from, to));
}

QString companionsNamed(const QString& file, const QStringList& suffixes) {
    QStringList named;
    for (const QString& suffix : suffixes)
        if (!suffix.isEmpty()) named << QStringLiteral("%1 '%2'").arg(companionNamed(suffix), file + suffix);
    return named.join(QStringLiteral(" e "));
}

std::vector<FileFound> foundWithHalves(const QString& path) {
    std::vector<FileFound> files;
    for (const QString& suffix : {QString(), kUnfinishedHalfSuffixes[0], kUnfinishedHalfSuffixes[1]}) {
        struct stat status {};
        if (lstatOf(path + suffix, status)) files.push_back({suffix, identityIn(status), status.st_size});
    }
    return files;
}

std::optional<quint32> otherLogFormatVersion(int descriptor) {
    // After the magic number, whose last bit tells the byte order of the log's checksums, the version.
    constexpr quint32 kLogMagic = 0x377f0682;
    unsigned char header[8];
    if (descriptor < 0 || ::pread(descriptor, header, sizeof header, 0) != ssize_t(sizeof header)) return std::nullopt;
    const auto word = [&header](int at) {
        return quint32(header[at]) << 24 | quint32(header[at + 1]) << 16 | quint32(header[at + 2]) << 8 |
               quint32(header[at + 3]);
    };
    if ((word(0) & ~quint32{1}) != kLogMagic || word(4) == kLogFormatVersion) return std::nullopt;
    return word(4);
}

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

QString freeNameFor(const QString& path, const QString& mark) {
    QString name;
    for (int n = 1; name.isEmpty() || !freeForADatabase(name); ++n)
        name = numberedName(path + mark, QString(), n);
    return name;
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
    // The process's own ids, as the rename would be judged: a folder it may not write (root's program folder in the
    // office's layout), or one on a disk mounted read-only, keeps every name in it.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0) return false;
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

// When the file `status` describes was last written, as a mark records it; none where that is before 1970 or past
// what 64 bits of nanoseconds hold.
std::optional<qint64> modifiedIn(const struct stat& status) {
    constexpr qint64 kBillion = 1'000'000'000;
    const qint64 seconds = status.st_mtim.tv_sec;
    if (seconds < 0 || seconds > (std::numeric_limits<qint64>::max() - status.st_mtim.tv_nsec) / kBillion)
        return std::nullopt;
    return seconds * kBillion + status.st_mtim.tv_nsec;
}

// The companions of `from` named in `moved`, gone to `to`'s names, go back.
void putBack(const QString& from, const QString& to, const QStringList& moved) {
    for (const QString& companion : moved)
        moveToNewName(to + companion.mid(from.size()), companion);
}

// The rest of a move whose file is at `marked`: the companions of `from` in `companions` to `to`'s names, then the
// file, `file`, to `to`. False, with errno, at the first rename that cannot be made, every companion moved here put
// back; true where another completion took the file to `to` meanwhile. A companion gone meanwhile went with another
// completion, and is not this one's to put back.
bool moveCompanionsThenFile(const QString& from, const QStringList& companions, const QString& marked,
                            const QString& to, FileSharing sharing, FileIdentity file) {
    QStringList moved;
    const auto giveUp = [&](int error) {
        putBack(from, to, moved);
        errno = error;
        return false;
    };
    for (const QString& companion : companions) {
        if (moveToNewName(companion, to + companion.mid(from.size()), sharing))
            moved << companion;
        else if (errno != ENOENT)
            return giveUp(errno);
    }
    if (moveToNewName(marked, to, sharing, file)) return true;
    const int error = errno;
    return leadsTo(to, file, Link::Itself) || giveUp(error);
}

// What a marked name records: the move's target, the file and the companions it claims. None for a name that is no
// mark this version makes, to the last character (markedName).
struct Mark {
    QString to;
    FileIdentity file;
    std::vector<ClaimedCompanion> claimed;
};

// A number of a mark: decimal digits alone, at most `largest`.
std::optional<quint64> markNumber(QStringView text, quint64 largest) {
    if (text.isEmpty() || text.size() > 20) return std::nullopt;
    for (const QChar digit : text)
        if (digit < u'0' || digit > u'9') return std::nullopt;
    bool fits = false;
    const quint64 value = text.toULongLong(&fits);
    if (!fits || value > largest) return std::nullopt;
    return value;
}

// Two numbers of a mark joined by '-', at most `largest` each: the file's device and inode, or a companion's inode and
// time.
std::optional<std::pair<quint64, quint64>> markPair(QStringView text, std::pair<quint64, quint64> largest) {
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0) return std::nullopt;
    const std::optional<quint64> first = markNumber(text.left(dash), largest.first);
    const std::optional<quint64> second = markNumber(text.mid(dash + 1), largest.second);
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

std::optional<Mark> markOf(const QString& path) {
    if (!path.endsWith(kMovingMark)) return std::nullopt;
    const QString withoutMark = path.chopped(kMovingMark.size());
    const qsizetype dot = withoutMark.lastIndexOf(u'.');
    if (dot < 0) return std::nullopt;
    const QStringList parts = withoutMark.mid(dot + 1).split(u'_');
    if (parts.size() < 2 || parts.size() > 1 + qsizetype(std::size(kCompanionSuffixes))) return std::nullopt;
    const auto file = markPair(parts.front(), {std::numeric_limits<dev_t>::max(), std::numeric_limits<ino_t>::max()});
    if (!file) return std::nullopt;
    Mark mark{withoutMark.left(dot), {dev_t(file->first), ino_t(file->second)}, {}};
    for (const QString& part : parts.mid(1)) {
        const auto companion =
            markPair(part, {std::numeric_limits<ino_t>::max(), quint64(std::numeric_limits<qint64>::max())});
        if (!companion || companion->first == 0) return std::nullopt;
        const ClaimedCompanion claim{ino_t(companion->first), qint64(companion->second)};
        if (std::find(mark.claimed.begin(), mark.claimed.end(), claim) != mark.claimed.end()) return std::nullopt;
        mark.claimed.push_back(claim);
    }
    // Written as this version writes it, or no mark of its (leading zeros, say).
    if (markedName(mark.to, mark.file, mark.claimed) != path) return std::nullopt;
    return mark;
}

// Whether the companion `companion` (a name, and what lstat found there) is the very one `claim` records, of the file
// `file`: a plain file, on its disk, of its owner, under the inode claimed and last written at the moment claimed.
bool isTheCompanionClaimed(const QString& companion, const struct stat& status, const ClaimedCompanion& claim,
                           const struct stat& file) {
    return status.st_ino == claim.inode && modifiedIn(status) == claim.modified && status.st_dev == file.st_dev &&
           status.st_uid == file.st_uid && notAPlainFile(companion).isEmpty();
}

// The companion of `path` that is the very one `claim` records of `file`; empty where none is.
QString companionClaimed(const QString& path, const ClaimedCompanion& claim, const struct stat& file) {
    for (const QString& companion : companionsOf(path)) {
        struct stat status {};
        if (lstatOf(companion, status) && isTheCompanionClaimed(companion, status, claim, file)) return companion;
    }
    return QString();
}

// A stopped move proven by its mark: the marked file is the very file the mark records, and each companion the mark
// claims is found, the very one, either still beside `from` or at the target already.
struct ProvenMove {
    QString to;
    FileIdentity file;
    QStringList behind; // the claimed companions beside `from`
    QStringList ahead;  // those at the target's names
};

std::optional<ProvenMove> provenMove(const QString& marked, const QString& from) {
    const std::optional<Mark> mark = markOf(marked);
    struct stat file {};
    if (!mark || !mark->to.startsWith(from + u'.') || !notAPlainFile(marked).isEmpty() ||
        !leadsTo(marked, mark->file, Link::Itself) || !lstatOf(marked, file))
        return std::nullopt;
    ProvenMove move{mark->to, mark->file, {}, {}};
    for (const ClaimedCompanion& claim : mark->claimed) {
        const QString behind = companionClaimed(from, claim, file);
        const QString ahead = companionClaimed(mark->to, claim, file);
        if (behind.isEmpty() == ahead.isEmpty()) return std::nullopt;
        (behind.isEmpty() ? move.ahead : move.behind) << (behind.isEmpty() ? ahead : behind);
    }
    return move;
}

// Where the files of a proven move are now, once completed.
StoppedMove completed(const QString& from, const ProvenMove& move) {
    StoppedMove done{move.to, move.to, move.ahead};
    for (const QString& companion : move.behind)
        done.companions << move.to + companion.mid(from.size());
    return done;
}

// Where the files of a proven move that could not be completed are now, as a new look finds them (where it proves
// them no more, as they were found).
StoppedMove leftAsFound(const QString& from, const QString& marked, const ProvenMove& move, int error) {
    const ProvenMove now = provenMove(marked, from).value_or(move);
    return {move.to, marked, now.behind + now.ahead, error};
}

// The target of an earlier version's mark beside `from`: "<to>.movendo", which records nothing of the file nor of its
// companions, `to` set aside from `from`'s name. Empty for any other name.
QString earlierVersionsTarget(const QString& marked, const QString& from) {
    if (!marked.endsWith(kMovingMark) || markOf(marked) || !notAPlainFile(marked).isEmpty()) return QString();
    const QString to = marked.chopped(kMovingMark.size());
    return to.startsWith(from + u'.') ? to : QString();
}

} // namespace

std::optional<ClaimedCompanion> claimOf(const QString& path) {
    struct stat status {};
    if (!lstatOf(path, status)) return std::nullopt;
    const std::optional<qint64> modified = modifiedIn(status);
    if (!modified) {
        errno = EOVERFLOW;
        return std::nullopt;
    }
    return ClaimedCompanion{status.st_ino, *modified};
}

QString markedName(const QString& to, FileIdentity file, const std::vector<ClaimedCompanion>& claimed) {
    QString name = to + QStringLiteral(".%1-%2").arg(quint64(file.device)).arg(quint64(file.inode));
    for (const ClaimedCompanion& claim : claimed)
        name += QStringLiteral("_%1-%2").arg(quint64(claim.inode)).arg(claim.modified);
    return name + kMovingMark;
}

bool moveWithCompanions(const QString& from, const QString& to, FileSharing sharing,
                        std::optional<FileIdentity> expected) {
    if (!freeForADatabase(to)) {
        errno = EEXIST;
        return false;
    }
    if (companionsOf(from).isEmpty()) return moveToNewName(from, to, sharing, expected);
    if (!strangeCompanionOf(from).isEmpty() || !companionOfAnother(from).isEmpty() || !mayTakeAway(from)) {
        errno = EPERM;
        return false;
    }
    const std::optional<FileIdentity> file = identityOfName(from);
    if (!file) {
        errno = ENOENT;
        return false;
    }
    QStringList companions;
    std::vector<ClaimedCompanion> claimed;
    for (const QString& companion : companionsOf(from)) {
        const std::optional<ClaimedCompanion> claim = claimOf(companion);
        if (!claim && errno == ENOENT) continue; // gone meanwhile: nothing to take
        if (!claim) return false;
        companions << companion;
        claimed.push_back(*claim);
    }
    const QString marked = markedName(to, *file, claimed);
    if (!moveToNewName(from, marked, sharing, expected.value_or(*file))) return false;
    if (moveCompanionsThenFile(from, companions, marked, to, sharing, *file)) return true;
    const int error = errno;
    moveToNewName(marked, from);
    errno = error;
    return false;
}

StoppedMoves finishStoppedMoves(const QString& from, FileSharing sharing) {
    const QFileInfo name(from);
    const QDir folder = name.absoluteDir();
    StoppedMoves stopped;
    for (const QString& entry :
         folder.entryList({name.fileName() + QLatin1Char('*') + kMovingMark},
                          QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString marked = folder.filePath(entry);
        if (const std::optional<ProvenMove> move = provenMove(marked, from)) {
            if (moveCompanionsThenFile(from, move->behind, marked, move->to, sharing, move->file))
                stopped.finished << completed(from, *move);
            else
                stopped.unfinished << leftAsFound(from, marked, *move, errno);
        } else if (const QString to = earlierVersionsTarget(marked, from);
                   !to.isEmpty() && !companionsOf(from).isEmpty()) {
            stopped.earlier << StoppedMove{to, marked, companionsOf(from)};
        } else {
            stopped.foreign << marked;
        }
    }
    return stopped;
}
