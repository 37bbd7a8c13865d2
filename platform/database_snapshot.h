#pragma once

#include "platform/file_lock.h"
#include "platform/vb_error.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// Whole-database copies through SQLite's online back-up, which copies every page inside one
// transaction: a copy is always the database as it stood at one moment, never half of it.

// Called as a copy goes, with the pages copied so far and the pages in all.
using CopyProgress = std::function<void(int64_t pagesDone, int64_t pagesTotal)>;

// Copies the database at `databasePath` into `targetPath`, a new file or an empty one. The source is read inside
// one read transaction, so the copy is one moment's even while other connections write to it, and never through a
// link at its name. Throws VbError when it cannot.
void snapshotDatabase(const QString& databasePath, const QString& targetPath, const CopyProgress& progress = {});

namespace dao {
class Database;
}

// Copies every page of the database open on `source` into `targetPath`, a new file or an empty one, in one step of
// SQLite's online back-up. Inside a read transaction the caller holds on `source`, the copy is of the moment the
// caller reads the rest at, and holds the file from others' saves no longer than the copy takes. Throws VbError as
// snapshotDatabase does.
void snapshotFrom(dao::Database& source, const QString& targetPath);

// Raised by installDatabase when the file SQLite writes through the connection is not the one the caller holds
// locked (another file was put under the database's name, or the database removed, before the connection opened it):
// nothing was written.
class NotTheFileLocked : public VbError {
public:
    using VbError::VbError;
    // An install into the database at `into` (as shown) refused so.
    static NotTheFileLocked atInstall(const QString& into);
};

// Copies the finished database at `from` (a restored copy, which nobody writes) into the database open on `into` by
// SQLite's own back-up, in one write transaction SQLite journals itself, waiting for other connections as long as a
// statement waits (dao::busyTimeout): a copy stopped at any page is undone from that journal by whoever opens the file
// next, so the file holds the earlier data whole or the copy whole. The file stays the very file it was, with its
// inode, a link that leads to it and its permissions, so every connection, on this computer or another, reads the new
// data at its next read; it keeps a rollback journal whatever `from` kept. It is written only when it is the file
// `held` is on: made sure of once SQLite holds its write lock and before its first page is written (NotTheFileLocked
// otherwise). `from` is never read through a link at its name. Throws VbError, leaving the file as it was: 3045 when
// other connections held it beyond the wait, 61 when the disk filled, 3043 for any other failure.
void installDatabase(const QString& from, dao::Database& into, const FileLock& held);

// The same into the file at `database` (a link at its name followed), the file `held` is on, which SQLite cannot open
// as a sound database: what lies there (a damaged database, a file of zeros, emptied or cut short, an Access file, an
// archive, anything) is replaced whole, through a connection that takes it for an empty database
// (SQLITE_DBCONFIG_RESET_DATABASE), in the one transaction SQLite journals. A journal or log of SQLite's beside the
// file is never taken into it: VbError 58 naming it, nothing written.
void installOverUnreadable(const QString& from, const QString& database, const FileLock& held);

// Makes the finished database at `from` the database at `into`, where there is none: it is copied beside `into` under
// a working name and moved into place, a file of the folder's users (FileSharing::WithFolder), never over nor into a
// file another put there meanwhile, nor beside a journal or log a database of that name left, which SQLite would roll
// into it. The database so made is locked exclusive (platform/file_lock.h) before it takes its name, so that no copy of
// the program starts on it before its maker lets go, and that lock is returned. Throws VbError: 58 when the name was
// taken meanwhile or a journal or log lies beside it (named), 3043 for any other failure.
std::unique_ptr<FileLock> installAsNewDatabase(const QString& from, const QString& into);

// Refuses (VbError 58, naming it) a journal or log of SQLite's beside `file`, the name of a database about to be
// written whole or made: SQLite would read it with the new file.
void requireNoJournalBeside(const QString& file);
