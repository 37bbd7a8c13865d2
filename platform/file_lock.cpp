#include "platform/file_lock.h"

#include "platform/clock.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock held by another cannot be waited for with a time limit, so a wait is a series of tries; SQLite's busy wait
// is alike. The pauses are the program clock's, so that a test sees the wait and acts while it goes on.
constexpr int64_t kRetryIntervalMs = 10;

void fail(FileLock::Failure* failure, FileLock::Failure::Kind kind, int error = 0) {
    if (failure) *failure = {kind, error};
}

// The file to lock, read-write when this user may write it, else read-only; -1 with `failure` set when there is none.
// O_NONBLOCK only for the open: a FIFO under the name answers at once instead of holding the start for ever.
int openFileToLock(const QByteArray& name, FileLock::Failure* failure) {
    constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    int descriptor = ::open(name.constData(), O_RDWR | kFlags);
    if (descriptor < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        descriptor = ::open(name.constData(), O_RDONLY | kFlags);
    if (descriptor < 0) {
        const int error = errno;
        const bool strange = error == EISDIR || error == ENXIO || error == ELOOP;
        fail(failure, strange ? FileLock::Failure::Kind::NotAFile : FileLock::Failure::Kind::Unopenable, error);
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        fail(failure, FileLock::Failure::Kind::NotAFile);
        return -1;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

struct flock lockedByte(short type) {
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = FileLock::kLockedByte;
    region.l_len = 1;
    return region;
}

short typeOf(FileLock::Mode mode) {
    return mode == FileLock::Mode::Shared ? F_RDLCK : F_WRLCK;
}

// Who is in the way of a lock that `descriptor` could not take: an exclusive holder keeps a shared lock out too,
// while shared holders let one more in.
FileLock::Failure::Kind holderOf(int descriptor) {
    struct flock probe = lockedByte(F_RDLCK);
    if (::fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_UNLCK)
        return FileLock::Failure::Kind::HeldShared;
    return FileLock::Failure::Kind::HeldExclusive;
}

// One try at setting the lock of `descriptor` to `mode`; false, with `failure`, when it cannot be had now.
bool setLock(int descriptor, FileLock::Mode mode, FileLock::Failure* failure) {
    struct flock region = lockedByte(typeOf(mode));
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

std::unique_ptr<FileLock> FileLock::tryLock(const QString& path, Mode mode, Failure* failure) {
    return waitForLock(path, mode, std::chrono::milliseconds(0), failure);
}

std::unique_ptr<FileLock> FileLock::waitForLock(const QString& path, Mode mode, std::chrono::milliseconds wait,
                                                Failure* failure) {
    const QByteArray name = QFile::encodeName(path);
    Clock& clock = appClock();
    const int64_t deadline = clock.tickMs() + wait.count();
    int descriptor = openFileToLock(name, failure);
    for (;;) {
        if (descriptor < 0) return nullptr;
        Failure kept;
        if (setLock(descriptor, mode, &kept)) {
            // A file renamed over the name between the open and the lock (a database put in place where there was
            // none) is the one every later open reaches, and the one to lock. Only a descriptor this call opened a
            // moment ago is ever closed here.
            if (leadsTo(path, descriptor, Link::Itself)) return std::unique_ptr<FileLock>(new FileLock(descriptor));
            ::close(descriptor);
            descriptor = openFileToLock(name, failure);
            continue;
        }
        const int64_t left = deadline - clock.tickMs();
        const bool held = kept.kind == Failure::Kind::HeldShared || kept.kind == Failure::Kind::HeldExclusive;
        if (!held || left <= 0) {
            ::close(descriptor);
            if (failure) *failure = kept;
            return nullptr;
        }
        clock.pause(static_cast<int>(std::min(kRetryIntervalMs, left)));
    }
}

bool FileLock::change(Mode mode, Failure* failure) {
    // Another holder is looked for before anything changes, so a refused change leaves this one's lock as it was.
    return setLock(m_descriptor, mode, failure);
}

FileLock::FileLock(int descriptor)
    : m_descriptor(descriptor), m_file(identityOfOpen(descriptor).value_or(FileIdentity{})) {}

bool FileLock::isReservedByThisProcess() const {
    // A lock of this descriptor's own (open file description) and SQLite's record locks, which belong to the process,
    // have different owners and so meet each other: the probe reports SQLite's, with this process's pid.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kSqliteReservedByte;
    probe.l_len = 1;
    return ::fcntl(m_descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_WRLCK && probe.l_pid == ::getpid();
}

FileLock::~FileLock() {
    ::close(m_descriptor);
}
