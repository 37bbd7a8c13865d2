/*
 * Looks up the device and inode behind a path or an open descriptor and compares them. Every
 * lookup asks the system anew, so an answer holds only for that moment. A failed status call gives
 * an empty optional, whatever the reason.
 */
#include "platform/file_identity.h"

#include <QFile>
#include <sys/stat.h>

FileIdentity identityIn(const struct stat& status) {
    return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return identityIn(status);
}

std::optional<FileIdentity> identityOfName(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return identityIn(status);
}

std::optional<FileIdentity> identityOfOpen(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return std::nullopt;
    return identityIn(status);
}

bool leadsTo(const QString& path, const FileIdentity& file, Link link) {
    // An empty optional never equals a value, so a failed lookup gives false without a test of its
    // own.
    return (link == Link::Followed ? identityOf(path) : identityOfName(path)) == file;
}

bool leadsTo(const QString& path, int descriptor, Link link) {
    const std::optional<FileIdentity> held = identityOfOpen(descriptor);
    return held && leadsTo(path, *held, link);
}

std::optional<dev_t> deviceOf(const QString& path) {
    const std::optional<FileIdentity> file = identityOf(path);
    if (!file) return std::nullopt;
    return file->device;
}
