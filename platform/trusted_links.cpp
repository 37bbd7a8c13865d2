#include "platform/trusted_links.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <climits>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows on one path before it gives up (ELOOP).
constexpr int kMostLinksFollowed = 40;

// Whether the link whose status is `link`, in the folder `folder` (resolved, without a link), may be followed.
bool trusted(const struct stat& link, const QByteArray& folder) {
    if (link.st_uid == ::geteuid() || link.st_uid == 0) return true;
    struct stat holder {};
    return ::stat(folder.isEmpty() ? "/" : folder.constData(), &holder) == 0 && holder.st_uid == link.st_uid;
}

std::optional<QByteArray> contentOf(const QByteArray& link) {
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0 || length == ssize_t(sizeof target)) return std::nullopt;
    return QByteArray(target, length);
}

QString accountName(uid_t owner) {
    const struct passwd* entry = ::getpwuid(owner);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(owner);
}

// The folders resolved so far followed by the names still to look at, as they were given.
QString joined(const QByteArray& reached, const QByteArrayList& left) {
    QByteArray path = reached;
    for (const QByteArray& part : left)
        if (!part.isEmpty()) path += '/' + part;
    return QFile::decodeName(path.isEmpty() ? QByteArray("/") : path);
}

} // namespace

FollowedLinks followTrustedLinks(const QString& path) {
    // Not cleaned first: "link/.." is the folder that holds where the link leads, not the link's own.
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    QByteArrayList left = QFile::encodeName(absolute).split('/');
    QByteArray reached; // without a link; empty for the root folder
    int followed = 0;
    while (!left.isEmpty()) {
        const QByteArray part = left.takeFirst();
        if (part.isEmpty() || part == ".") continue;
        if (part == "..") {
            reached.truncate(std::max<qsizetype>(reached.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray next = reached + '/' + part;
        struct stat status {};
        if (::lstat(next.constData(), &status) == 0 && !S_ISLNK(status.st_mode)) {
            reached = next;
            continue;
        }
        const std::optional<QByteArray> target = S_ISLNK(status.st_mode) ? contentOf(next) : std::nullopt;
        if (!target || ++followed > kMostLinksFollowed) {
            left.prepend(part);
            return {joined(reached, left), std::nullopt};
        }
        if (!trusted(status, reached)) {
            const QByteArray leadsTo = target->startsWith('/') ? *target : reached + '/' + *target;
            const QString link = QFile::decodeName(next);
            return {link, RefusedLink{link, accountName(status.st_uid), QDir::cleanPath(QFile::decodeName(leadsTo))}};
        }
        left = target->split('/') + left;
        if (target->startsWith('/')) reached.clear();
    }
    return {joined(reached, {}), std::nullopt};
}
