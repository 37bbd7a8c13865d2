#pragma once

#include <QFile>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// Mounts a child of a test makes in a mount namespace of its own: they reach no other process, and go with the child
// whatever happens to it.

// What a child says, and ends with, when the machine lets it make no mount namespace or mount; the test then skips.
inline const QString kCannotMount = QStringLiteral("sem montagem: ");

// In a child: whether a step of the mounts was made (`result` 0); if not, says which and why.
inline bool made(int result, const char* step) {
    if (result == 0) return true;
    std::printf("%s%s: %s\n", qPrintable(kCannotMount), step, std::strerror(errno));
    std::fflush(stdout);
    return false;
}

// In a child: a mount namespace of its own, whose mounts reach no other.
inline bool inOwnMountNamespace() {
    return made(::unshare(CLONE_NEWNS), "unshare(CLONE_NEWNS)") &&
           made(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), "mount(MS_REC | MS_PRIVATE)");
}

inline bool bindMount(const QByteArray& source, const QByteArray& target) {
    return made(::mount(source.constData(), target.constData(), nullptr, MS_BIND, nullptr), "mount(MS_BIND)");
}

inline bool bindMount(const QString& source, const QString& target) {
    return bindMount(QFile::encodeName(source), QFile::encodeName(target));
}

inline bool remountReadOnly(const QString& target) {
    return made(
        ::mount(nullptr, QFile::encodeName(target).constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
        "mount(MS_REMOUNT | MS_RDONLY)");
}

// A memory file system at `target`, open to all, of `size` ("1m", "64m").
inline bool mountMemory(const QByteArray& target, unsigned long flags = 0, const QByteArray& size = "1m") {
    const QByteArray options = "size=" + size + ",mode=0777";
    return made(::mount("tmpfs", target.constData(), "tmpfs", flags, options.constData()), "mount(tmpfs)");
}

inline bool mountMemory(const QString& target, unsigned long flags = 0, const QByteArray& size = "1m") {
    return mountMemory(QFile::encodeName(target), flags, size);
}

// In a child: a folder held open from now on, as /proc/self/fd/<n>: it stays the source of a bind mount after a mount
// put over a folder above it hides its path. Empty where it cannot be opened.
inline QString heldFolder(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return descriptor < 0 ? QString() : QStringLiteral("/proc/self/fd/%1").arg(descriptor);
}
