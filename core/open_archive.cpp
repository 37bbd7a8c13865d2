/*
 * Opens an archive once and takes its time and owner from the open descriptor, so both describe
 * the file that will be read even if its name later leads to another. The descriptor belongs to
 * one object at a time: a move hands it over, and the destructor closes it. Nothing is thrown here
 * when the opening fails; the caller learns of it from the object returned.
 */
#include "core/open_archive.h"

#include "platform/plain_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString accountName(uid_t owner) {
    const struct passwd* entry = ::getpwuid(owner);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(owner);
}

// Whether accounts besides the owner may put files in the folder `path`.
bool othersMayWrite(const QString& path) {
    struct stat folder {};
    return ::stat(QFile::encodeName(path).constData(), &folder) == 0 && (folder.st_mode & (S_IWGRP | S_IWOTH));
}

} // namespace

OpenArchive OpenArchive::at(const QString& path) {
    OpenArchive archive(path);
    archive.m_descriptor = openRegularFile(path, O_RDONLY | O_NOCTTY, &archive.m_foundInstead);
    struct stat file {};
    if (archive.m_descriptor < 0 || ::fstat(archive.m_descriptor, &file) != 0) {
        archive.m_openError = errno;
        return archive;
    }
    archive.m_writtenAt = QDateTime::fromSecsSinceEpoch(file.st_mtim.tv_sec);
    // Both tests must hold: another account's file is named in a folder of mode 0775 or 1777, but
    // not in one of 0755.
    if (file.st_uid != ::geteuid() && othersMayWrite(QFileInfo(path).absolutePath()))
        archive.m_otherAccount = accountName(file.st_uid);
    return archive;
}

OpenArchive::~OpenArchive() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

// Leaving -1 behind keeps the destructor of the moved-from object from closing the descriptor this
// one now holds.
OpenArchive::OpenArchive(OpenArchive&& other) noexcept
    : m_path(std::move(other.m_path)), m_descriptor(std::exchange(other.m_descriptor, -1)),
      m_openError(other.m_openError), m_foundInstead(std::move(other.m_foundInstead)),
      m_writtenAt(std::move(other.m_writtenAt)), m_otherAccount(std::move(other.m_otherAccount)) {}
