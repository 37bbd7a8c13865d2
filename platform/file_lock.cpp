#include "platform/file_lock.h"

#include "platform/file_sharing.h"
#include "platform/plain_file.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// flock cannot wait with a time limit, so a wait is a series of tries; SQLite's busy wait is alike.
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

// The whole file, for the read locks of open file descriptions that mark each shared holder.
struct flock wholeFile(short type) {
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    return region;
}

// Who is in the way of a lock that `descriptor` could not take: an exclusive holder keeps a shared lock out too,
// while shared holders let one more in.
FileLock::Failure::Kind holderOf(int descriptor, FileLock::Mode wanted) {
    if (wanted == FileLock::Mode::Shared) return FileLock::Failure::Kind::HeldExclusive;
    if (::flock(descriptor, LOCK_SH | LOCK_NB) == 0) {
        ::flock(descriptor, LOCK_UN);
        return FileLock::Failure::Kind::HeldShared;
    }
    return errno == EWOULDBLOCK ? FileLock::Failure::Kind::HeldExclusive : FileLock::Failure::Kind::HeldShared;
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
    while (::flock(descriptor, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        const int error = errno;
        const auto now = std::chrono::steady_clock::now();
        if ((error != EWOULDBLOCK && error != EINTR) || now >= deadline) {
            if (error == EWOULDBLOCK || error == EINTR)
                fail(failure, holderOf(descriptor, mode));
            else
                fail(failure, Failure::Kind::Unopenable, error);
            ::close(descriptor);
            return nullptr;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kRetryInterval, deadline - now));
    }
    if (mode == Mode::Shared) {
        // The mark sharedWithOthers asks about; where the file system has no such locks, nobody is seen.
        struct flock mark = wholeFile(F_RDLCK);
        ::fcntl(descriptor, F_OFD_SETLK, &mark);
    }
    return std::unique_ptr<FileLock>(new FileLock(descriptor));
}

bool FileLock::sharedWithOthers() const {
    // Asked through the holder's own description, whose mark is no conflict to itself.
    struct flock probe = wholeFile(F_WRLCK);
    return ::fcntl(m_descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

FileLock::~FileLock() {
    ::close(m_descriptor);
}
