#include "platform/file_lock.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {
// flock cannot wait with a time limit, so a wait is a series of tries; SQLite's busy wait is alike.
constexpr std::chrono::milliseconds kRetryInterval(10);
} // namespace

std::unique_ptr<FileLock> FileLock::tryLock(const QString& lockPath, Mode mode) {
    return waitForLock(lockPath, mode, std::chrono::milliseconds(0));
}

std::unique_ptr<FileLock> FileLock::waitForLock(const QString& lockPath, Mode mode, std::chrono::milliseconds wait) {
    const int descriptor = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(descriptor, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        const auto now = std::chrono::steady_clock::now();
        if ((errno != EWOULDBLOCK && errno != EINTR) || now >= deadline) {
            ::close(descriptor);
            return nullptr;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kRetryInterval, deadline - now));
    }
    return std::unique_ptr<FileLock>(new FileLock(descriptor));
}

FileLock::~FileLock() {
    ::close(m_descriptor);
}
