#include "platform/file_replace.h"

#include "platform/plain_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool syncPath(const QString& path, int flags) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    const int savedErrno = errno;
    ::close(descriptor);
    errno = savedErrno;
    return synced;
}

// The process's umask. Linux shows it in /proc; asking umask(2) means setting it for a moment, and a file
// made meanwhile by another thread would get no mask at all, so that is only the fallback.
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return static_cast<mode_t>(mask & 0777);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The permissions the file takes at `to`: the replaced file's, or a new file's; none when that cannot be told.
std::optional<mode_t> permissionsAt(const QString& to) {
    struct stat target {};
    if (::stat(QFile::encodeName(to).constData(), &target) == 0) return target.st_mode & 0777;
    if (errno == ENOENT) return 0666 & ~currentUmask();
    return std::nullopt;
}

// A file system that keeps no permissions (a FAT pen drive) refuses the change; the file is written all the same,
// as any new file there would be.
void takePermissions(const QString& from, const QString& to, FileSharing sharing) {
    const std::optional<mode_t> mode = permissionsAt(to);
    if (!mode) return;
    ::chmod(QFile::encodeName(from).constData(), *mode);
    if (sharing == FileSharing::WithFolder) shareWithFolder(from, QFileInfo(to).absolutePath());
}

// rename(2) that refuses to write over `to`. A file system that knows no such rename (some network shares) gets a
// look first; only this program writes the names it moves files to, so nothing slips in between.
bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    struct stat existing {};
    if (::lstat(to.constData(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.constData(), to.constData()) == 0;
}

} // namespace

bool renameWithoutReplacing(const QString& from, const QString& to) {
    return renameWithoutReplacing(QFile::encodeName(from), QFile::encodeName(to));
}

bool replaceFile(const QString& from, const QString& to, FileSharing sharing) {
    takePermissions(from, to, sharing);
    if (!syncPath(from, 0)) return false;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return false;
    // The new file is in place whatever the folder sync says; a failure there only weakens what a
    // power cut would leave, so it does not turn the replacement into a failure.
    syncFolderOf(to);
    return true;
}

bool moveToNewName(const QString& from, const QString& to, FileSharing sharing, std::optional<FileIdentity> expected) {
    // The file moved is the program's own: its permissions, its sync and the name moved are those of the plain file
    // opened here, never of whatever a link or a FIFO put under its name leads to.
    const int descriptor = openPlainFile(from, O_RDONLY);
    if (descriptor < 0) return false;
    struct stat moved {};
    bool done = ::fstat(descriptor, &moved) == 0;
    if (done && expected && *expected != identityIn(moved)) {
        ::close(descriptor);
        errno = ESTALE;
        return false;
    }
    if (done) {
        if (const std::optional<mode_t> mode = permissionsAt(to)) ::fchmod(descriptor, *mode);
        if (sharing == FileSharing::WithFolder) shareWithFolder(descriptor, QFileInfo(to).absolutePath());
        done = ::fsync(descriptor) == 0 && renameWithoutReplacing(QFile::encodeName(from), QFile::encodeName(to));
    }
    const int error = errno;
    ::close(descriptor);
    if (!done) {
        errno = error;
        return false;
    }
    // Another file put under `from` after it was opened went instead: it goes back, and the move fails.
    if (!leadsTo(to, identityIn(moved), Link::Itself)) {
        renameWithoutReplacing(QFile::encodeName(to), QFile::encodeName(from));
        errno = expected ? ESTALE : EPERM;
        return false;
    }
    syncFolderOf(to);
    return true;
}

QString numberedName(const QString& marked, const QString& extension, int number) {
    return number <= 1 ? marked + extension : QStringLiteral("%1-%2%3").arg(marked).arg(number).arg(extension);
}

bool commitReplacement(QSaveFile& file, FileSharing sharing) {
    // The explicit flush is what sees a disk that fills up: commit() flushes too, but Qt 6.4 installs a
    // shortened file when that last flush writes only part of the bytes.
    // An uncommitted QSaveFile discards its temporary file when it goes.
    if (!file.flush()) return false;
    // Its handle is the temporary file's, which takes the target's name at the commit.
    if (sharing == FileSharing::WithFolder) shareWithFolder(file.handle(), QFileInfo(file.fileName()).absolutePath());
    if (!file.commit()) return false;
    syncFolderOf(file.fileName());
    return true;
}

bool syncFolderOf(const QString& path) {
    return syncPath(QFileInfo(path).absolutePath(), O_DIRECTORY);
}
