#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>

// The paths the system removes or empties at every boot: those systemd-tmpfiles is told to, by the lines of type D
// and R ("D!" and "R!" too, boot only) of its tmpfiles.d files. A back-up on a drive mounted there is gone at the next
// restart. The files are read as text anyone may have written: a line this reader cannot take exactly (a specifier it
// cannot know, such as the machine's id; an escape or quote left open) is skipped, and a file that is not a plain file
// is not read at all.
class BootEmptiedPaths {
public:
    // Where the files lie, every folder systemd reads them from, in the order they win: a file takes the place of
    // those of its name in later folders (a link to /dev/null turns them off).
    static inline const QStringList kFolders{QStringLiteral("/etc/tmpfiles.d"), QStringLiteral("/run/tmpfiles.d"),
                                             QStringLiteral("/usr/local/lib/tmpfiles.d"),
                                             QStringLiteral("/usr/lib/tmpfiles.d")};

    static BootEmptiedPaths read(const QStringList& folders = kFolders);

    // Whether `path`, absolute and clean, is one of them: its own bytes, as the mount table gives a mount point, so
    // that a name in another encoding than the system's is matched as it is.
    bool contains(const QByteArray& path) const;

private:
    QByteArrayList m_patterns; // fnmatch patterns: an R line's path is a glob, a D line's is taken as it is
};
