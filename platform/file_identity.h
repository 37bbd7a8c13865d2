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
