#include "platform/file_lock.h"

#include "platform/file_sharing.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// flock cannot wait with a time limit, so a wait is a series of tries; SQLite's busy wait is alike.
constexpr std::chrono::milliseconds kRetryInterval(10);

void fail(FileLock::Failure* failure, FileLock::Failure::Kind kind, int error = 0) {
    if (failure) *failure = {kind, error};
}

// The lock file, made when missing; -1 with `failure` set when there is none to lock. Never through a link: a lock
// file is the program's own, and the file a link leads to is not.
int openLockFile(const QString& lockPath, FileLock::Failure* failure) {
    const QByteArray name = QFile::encodeName(lockPath);
    int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR))
        descriptor = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        fail(failure, errno == ELOOP ? FileLock::Failure::Kind::NotAFile : FileLock::Failure::Kind::Unopenable, errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        fail(failure, FileLock::Failure::Kind::NotAFile);
        return -1;
    }
    shareWithFolder(descriptor, QFileInfo(lockPath).absolutePath());
    return descriptor;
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
            ::close(descriptor);
            fail(failure, error == EWOULDBLOCK || error == EINTR ? Failure::Kind::Held : Failure::Kind::Unopenable,
                 error);
            return nullptr;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kRetryInterval, deadline - now));
    }
    return std::unique_ptr<FileLock>(new FileLock(descriptor));
}

FileLock::~FileLock() {
    ::close(m_descriptor);
}
