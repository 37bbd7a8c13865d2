#pragma once

#include "platform/file_lock.h"

#include <QString>

// A database file SQLite cannot open as a database (its schema torn by a power cut or a disk error, the file emptied or
// cut short by a copy onto a full disk, a file of zeros) replaced whole by a finished database. SQLite's back-up
// (installDatabase, platform/database_snapshot.h) writes into the database it finds, and cannot where the file's first
// page is not a database's; so the file is written here through SQLite's own rollback protocol, in the format SQLite
// documents for its rollback journal: under SQLite's exclusive lock, a journal of every page of the old file beside
// it, then the new pages, then the journal removed, which is the commit. Killed at any moment before the journal goes,
// the file is given back as it was by whoever opens it next with SQLite (every start does); after, it is the new
// database whole.

// Replaces the file at `database`, the file `held` is on (the caller holds it alone, core/database_lock.h), with the
// finished database at `from` (a checked copy nobody writes, never read through a link at its name). The file stays the
// very file it was, with its inode and permissions: it is written only through a descriptor made sure of against the
// lock (NotTheFileLocked, platform/database_snapshot.h, otherwise: nothing written). Other SQLite connections are
// waited for as long as a statement waits (dao::busyTimeout). Throws VbError, the file left as it was (or given back so
// by SQLite at its next open): 3045 when other connections held it beyond the wait, 61 when the disk filled, 58 when a
// journal or log of SQLite's lies beside it already, 3043 for any other failure.
void replaceWholeDatabase(const QString& from, const QString& database, const FileLock& held);
