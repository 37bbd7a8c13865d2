#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

// Sets the process's umask while it lives and puts the earlier one back, so a test knows which permissions a
// new file gets.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_earlier(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_earlier); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_earlier;
};

// The permission bits of the file at `path`; -1 when there is none.
inline int permissionBits(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return -1;
    return static_cast<int>(status.st_mode & 07777);
}

inline void setPermissionBits(const QString& path, mode_t mode) {
    ::chmod(QFile::encodeName(path).constData(), mode);
}
