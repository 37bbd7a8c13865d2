#include "platform/file_sharing.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

void shareWithFolder(int descriptor, const QString& folder) {
    // Only a file this user made: one of another user's, or a hard link to some other file (root may link any), is
    // not the program's to hand to a group. A file still being written may have no name at all (QSaveFile's).
    struct stat file {};
    if (::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode) || file.st_nlink > 1) return;
    if (file.st_uid != ::geteuid()) return;
    // The office's names and hours, or where they are kept: other accounts get nothing, wherever the file lies.
    mode_t mode = file.st_mode & 07777 & ~mode_t(S_IRWXO);
    struct stat folderStatus {};
    const bool shared = ::stat(QFile::encodeName(folder).constData(), &folderStatus) == 0 &&
                        (folderStatus.st_mode & (S_IWGRP | S_ISGID));
    // A set-group-ID folder gives its group already; elsewhere only a member of the group (or root) may give it.
    if (shared && (file.st_gid == folderStatus.st_gid || ::fchown(descriptor, uid_t(-1), folderStatus.st_gid) == 0)) {
        mode |= S_IRGRP;
        if (file.st_mode & S_IWUSR) mode |= S_IWGRP;
    }
    if (mode != (file.st_mode & 07777)) ::fchmod(descriptor, mode);
}

void shareWithFolder(const QString& path, const QString& folder) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return;
    shareWithFolder(descriptor, folder);
    ::close(descriptor);
}

namespace {

// A group by its name, or by its number where it has none.
QString groupNamed(gid_t group) {
    const struct group* entry = ::getgrgid(group);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(group);
}

bool memberOf(gid_t group) {
    if (::getegid() == group) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int read = ::getgroups(count, groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(read, 0), group) != groups.begin() + std::max(read, 0);
}

} // namespace

std::optional<QString> groupTheUserIsOutside(const QString& path, int access) {
    const QByteArray name = QFile::encodeName(path);
    if (::access(name.constData(), access) == 0 || errno != EACCES) return std::nullopt;
    struct stat status {};
    if (::stat(name.constData(), &status) != 0 || status.st_uid == ::geteuid() || memberOf(status.st_gid))
        return std::nullopt;
    mode_t needed = 0;
    if (access & R_OK) needed |= S_IRGRP;
    if (access & W_OK) needed |= S_IWGRP;
    if (access & X_OK) needed |= S_IXGRP;
    if ((status.st_mode & needed) != needed) return std::nullopt;
    return groupNamed(status.st_gid);
}

QString groupNameOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return QString();
    return groupNamed(status.st_gid);
}

QString ownerAndPermissionsOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return QString();
    const struct passwd* user = ::getpwuid(status.st_uid);
    QString bits;
    const char letters[] = "rwx";
    for (int bit = 8; bit >= 0; --bit)
        bits += (status.st_mode & (1u << bit)) ? QLatin1Char(letters[(8 - bit) % 3]) : QLatin1Char('-');
    return QStringLiteral("de '%1', do grupo '%2', com as permissões %3 (%4)")
        .arg(user ? QString::fromLocal8Bit(user->pw_name) : QString::number(status.st_uid), groupNamed(status.st_gid),
             bits, QString::number(status.st_mode & 0777, 8));
}
