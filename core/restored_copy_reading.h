#pragma once

#include "core/database_backup.h"
#include "platform/file_identity.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QFile;

// How the start reads a restored copy left as Dados.BKR (core/restored_copy_step.h): the copy and the journal or log a
// killed writer left beside it, read once, each through a descriptor held from then on, into a working folder of this
// user's alone (platform/working_file.h), where the journal or log is rolled in as SQLite would roll it in at the
// copy's first read; what that leaves is checked whole, as an archive is. Nothing is written into the copy or beside
// it. A copy costs what its files hold, their data (platform/file_data.h), never the size a header or a hole claims:
// that is what is held to the size cap, made room for, copied (the holes stay holes) and hashed.
namespace restored_copy {

// The copy's files as read: the copy, then its journal or log, each known by device and inode, with its size.
struct FileRead {
    QString suffix; // "" for the copy, "-journal" or "-wal" for a companion
    FileIdentity identity;
    int64_t size = 0;
    bool operator==(const FileRead&) const = default;
};

// The copy as read, its files held open by the descriptors they were read through.
class CopyAsRead {
public:
    CopyAsRead();
    ~CopyAsRead();
    CopyAsRead(CopyAsRead&&) noexcept;
    CopyAsRead& operator=(CopyAsRead&&) noexcept;

    const std::vector<FileRead>& files() const { return m_files; }
    // What the copy holds, its data: the size the question tells.
    int64_t copySize() const { return m_copyHolds; }
    // What the copy holds once its journal or log is rolled in, SHA-256 over its data in order: what is installed, and
    // what the database's record of restores names (core/restore_log.h).
    QByteArray digest() const { return m_digest; }

    // Whether the name `path` and its companions' still lead to the very files read, none added or taken away, and
    // these still hold what was read: how the start looks again at a copy it asked about. Their data are read again
    // through the descriptors held.
    bool stillAt(const QString& path) const;

private:
    friend struct CopyReader;
    std::vector<FileRead> m_files;
    std::vector<std::unique_ptr<QFile>> m_held;
    int64_t m_copyHolds = 0;
    QByteArray m_bytesDigest;
    QByteArray m_digest;
};

struct ReadCopy {
    CopyAsRead read;
    database_backup::CheckedCopy checked;
};

// Reads the copy at `copyPath` with its journal or log, rolls them in and checks the result, the database in use lying
// at `database` (the room a restore keeps, database_backup::RoomKept). RefusedCopy for what the copy brings: not a
// database (a compressed back-up under its name is named as one, with the way to restore it), files that hold more
// than the size cap together, a journal or log that claims more than they hold, or anything else SQLite refuses in
// them (damage, a log of another format version). VbError 61 for a disk without room, and VbError for a temporary
// folder that cannot be used, a file of the copy's this user cannot open (named), or an I/O failure of this machine's:
// the copy waits for a start where these pass.
ReadCopy readAndCheck(const QString& copyPath, const QString& database);

// The copy's files under its name now: the copy, then each journal or log beside it, never through a link.
std::vector<FileRead> filesAt(const QString& path);

// A path as the boxes show it.
QString shown(const QString& path);
// A size as the boxes show it: "3,4 MB", "512 KB".
QString shownSize(int64_t bytes);

} // namespace restored_copy
