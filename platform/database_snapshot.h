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
// one read transaction, so the copy is one moment's even while other connections write to it.
// Throws VbError when it cannot.
void snapshotDatabase(const QString& databasePath, const QString& targetPath, const CopyProgress& progress = {});

// Where installDatabase puts a copy: into the database file there, which the caller holds alone, or as a new file
// where there was none.
enum class InstallTarget { ExistingFile, NewFile };

// Raised by installDatabase when the file SQLite opened under the database's name is not the one the caller holds
// locked (another file was put under the name, or the database removed, since the lock was taken): nothing was
// written.
class NotTheFileLocked : public VbError {
public:
    using VbError::VbError;
};

// Copies the finished database at `from` (a restored copy, which nobody writes) into the database
// in use at `into`, in one write transaction under an exclusive lock, waiting for other connections
// as long as a statement waits (dao::busyTimeout): its journal beside `into` undoes a copy stopped
// halfway, so `into` holds the earlier data whole or the copy whole. The file stays the very file it was, with its
// inode, a link that leads to it and its permissions, so every connection, on this computer or
// another, reads the new data at its next read. The result keeps a rollback journal whatever `from`
// kept. An ExistingFile is written only when it is the file `held` is on, as SQLite opened it: made sure of once
// SQLite holds its write reservation and before its first write (NotTheFileLocked otherwise). As a NewFile, the copy
// is made beside `into` under a working name and moved into place, a file of the folder's users
// (FileSharing::WithFolder), never over nor into a file another put there meanwhile; the database so made is locked
// exclusive (platform/file_lock.h) before it takes its name, so that no copy of the program starts on it before its
// maker lets go, and that lock is returned (none for an ExistingFile). `from` is never read through a link at its
// name.
// Throws VbError, leaving `into` as it was: 3045 when other connections held it beyond the wait, 58 when a NewFile's
// name was taken meanwhile, 3043 for any other failure.
std::unique_ptr<FileLock> installDatabase(const QString& from, const QString& into, InstallTarget target,
                                          const FileLock* held = nullptr);
