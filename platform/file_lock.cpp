#include "platform/file_lock.h"

#include "platform/file_sharing.h"
#include "platform/plain_file.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// A lock held by another cannot be waited for with a time limit, so a wait is a series of tries; SQLite's busy wait
// is alike.
constexpr std::chrono::milliseconds kRetryInterval(10);

void fail(FileLock::Failure* failure, FileLock::Failure::Kind kind, int error = 0) {
    if (failure) *failure = {kind, error};
}

// The lock file, made when missing; -1 with `failure` set when there is none to lock. Never through a link, and
// never a FIFO or a hard link: a lock file is the program's own, and whatever else bears its name is not.
int openLockFile(const QString& lockPath, FileLock::Failure* failure) {
    QString found;
    int descriptor = openPlainFile(lockPath, O_RDWR | O_CREAT, &found);
    if (descriptor < 0 && found.isEmpty() && (errno == EACCES || errno == EPERM || errno == EROFS))
        descriptor = openPlainFile(lockPath, O_RDONLY, &found);
    if (descriptor < 0) {
        fail(failure, found.isEmpty() ? FileLock::Failure::Kind::Unopenable : FileLock::Failure::Kind::NotAFile, errno);
        return -1;
    }
    shareWithFolder(descriptor, QFileInfo(lockPath).absolutePath());
    return descriptor;
}

struct flock wholeFile(short type) {
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    return region;
}

short typeOf(FileLock::Mode mode) {
    return mode == FileLock::Mode::Shared ? F_RDLCK : F_WRLCK;
}

// Who is in the way of a lock that `descriptor` could not take: an exclusive holder keeps a shared lock out too,
// while shared holders let one more in.
FileLock::Failure::Kind holderOf(int descriptor) {
    struct flock probe = wholeFile(F_RDLCK);
    if (::fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_UNLCK)
        return FileLock::Failure::Kind::HeldShared;
    return FileLock::Failure::Kind::HeldExclusive;
}

// One try at setting the lock of `descriptor` to `mode`; false, with `failure`, when it cannot be had now.
bool setLock(int descriptor, FileLock::Mode mode, FileLock::Failure* failure) {
    struct flock region = wholeFile(typeOf(mode));
    if (::fcntl(descriptor, F_OFD_SETLK, &region) == 0) return true;
    const int error = errno;
    if (error == EAGAIN || error == EACCES || error == EINTR)
        fail(failure, holderOf(descriptor));
    else if (error == EBADF) // a write lock needs a descriptor open for writing
        fail(failure, FileLock::Failure::Kind::ReadOnly, error);
    else
        fail(failure, FileLock::Failure::Kind::Unopenable, error);
    return false;
}

} // namespace

std::unique_ptr<FileLock> FileLock::tryLock(const QString& lockPath, Mode mode, Failure* failure) {
    return waitForLock(lockPath, mode, std::chrono::milliseconds(0), failure);
}

std::unique_ptr<FileLock> FileLock::waitForLock(const QString& lockPath, Mode mode, std::chrono::milliseconds wait,
                                                Failure* failure) {
    const int descriptor = openLockFile(lockPath, failure);
    if (descriptor < 0) return nullptr;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    Failure kept;
    while (!setLock(descriptor, mode, &kept)) {
        const auto now = std::chrono::steady_clock::now();
        const bool held = kept.kind == Failure::Kind::HeldShared || kept.kind == Failure::Kind::HeldExclusive;
        if (!held || now >= deadline) {
            if (failure) *failure = kept;
            ::close(descriptor);
            return nullptr;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kRetryInterval, deadline - now));
    }
    return std::unique_ptr<FileLock>(new FileLock(descriptor));
}

QString FileLock::pathFor(const QString& databasePath) {
    const QFileInfo database(databasePath);
    const QString file = database.exists() ? database.canonicalFilePath() : database.absoluteFilePath();
    return file + QStringLiteral(".lck");
}

bool FileLock::change(Mode mode, Failure* failure) {
    // Another holder is looked for before anything changes, so a refused change leaves this one's lock as it was.
    return setLock(m_descriptor, mode, failure);
}

FileLock::~FileLock() {
    ::close(m_descriptor);
}
