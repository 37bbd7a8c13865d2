#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

struct stat;

// A file as the system knows it, whatever name leads to it: its device and inode. A name is only where a file is
// now; a file judged under one name and acted on later is made sure of by this, never by the name.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file `path` leads to, through a link; none when nothing is there (or it cannot be looked at).
std::optional<FileIdentity> identityOf(const QString& path);
// The file under the name `path` itself: a link is the link, not the file it leads to.
std::optional<FileIdentity> identityOfName(const QString& path);
// The file open as `descriptor`.
std::optional<FileIdentity> identityOfOpen(int descriptor);
// The file a status read by stat(2), lstat(2) or fstat(2) describes.
FileIdentity identityIn(const struct stat& status);
// The disk (file system) that holds `path`, through a link; none when nothing is there.
std::optional<dev_t> deviceOf(const QString& path);

// How a name is looked at: the file a symbolic link there leads to, or the name itself (a link is the link).
enum class Link { Followed, Itself };
// Whether the name `path` still leads to the file held, `file`, by device and inode; false where nothing is there.
// The one question of a file judged under a name and acted on later.
bool leadsTo(const QString& path, const FileIdentity& file, Link link);
// The same, the file held open as `descriptor`; false where that cannot be looked at.
bool leadsTo(const QString& path, int descriptor, Link link);
