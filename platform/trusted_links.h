#pragma once

#include <QString>
#include <optional>

// The program reaches its database and Config.cfg by names others may write into: the office's data folder is the
// group's, and any member may rename a link of theirs over a name there. Followed, such a link sends whoever runs the
// program, root included, to a file of that member's choosing: SQLite rolls a journal into it, a restore writes a
// back-up over it. So a symbolic link on the way to either is followed only where the kernel's protected links
// (fs.protected_symlinks) would follow it in a sticky folder, whatever the folder: made by this user (the effective
// one), by root, or by the owner of the folder that holds it, who could put any file there anyway. The kernel's rule is
// off on many machines, and never covers a group's folder without the sticky bit, as the office's is.

// A link not followed: its own path, its owner's name (or number, where the account has none), and what it holds,
// made absolute.
struct RefusedLink {
    QString link;
    QString owner;
    QString leadsTo;
};

// `path` made absolute with every symbolic link on the way resolved, folders' included, each one checked before it is
// followed; or, at the first link not to be followed, that link. The path has then no link left but where a name
// could not be looked at (missing, or in a folder this user may not enter): the rest is kept as given, and whatever
// opens it fails there as it would. Opened without following links (O_NOFOLLOW, SQLITE_OPEN_NOFOLLOW), it never
// reaches a file through a link put in place after this was asked.
struct FollowedLinks {
    QString path;                       // the link refused itself, where one was: no open that refuses links uses it
    std::optional<RefusedLink> refused; // none when every link on the way was followed
};
FollowedLinks followTrustedLinks(const QString& path);
