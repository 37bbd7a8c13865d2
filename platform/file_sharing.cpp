#include "platform/file_sharing.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void shareWithFolder(int descriptor, const QString& folder) {
    struct stat folderStatus {};
    struct stat file {};
    if (::stat(QFile::encodeName(folder).constData(), &folderStatus) != 0 ||
        !(folderStatus.st_mode & (S_IWGRP | S_ISGID)))
        return;
    // Only a file this user made: one of another user's, or a hard link to some other file (root may link any), is
    // not the program's to hand to a group. A file still being written may have no name at all (QSaveFile's).
    if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode) || file.st_nlink > 1) return;
    if (file.st_uid != ::geteuid()) return;
    // A set-group-ID folder gives its group already; elsewhere only a member of the group (or root) may give it.
    if (file.st_gid != folderStatus.st_gid && ::fchown(descriptor, uid_t(-1), folderStatus.st_gid) != 0) return;
    mode_t mode = (file.st_mode & 07777) | S_IRGRP;
    if (file.st_mode & S_IWUSR) mode |= S_IWGRP;
    if (mode != (file.st_mode & 07777)) ::fchmod(descriptor, mode);
}

void shareWithFolder(const QString& path, const QString& folder) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return;
    shareWithFolder(descriptor, folder);
    ::close(descriptor);
}
