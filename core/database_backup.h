#pragma once

#include "core/database_check.h"
#include "core/gzip_file.h"

#include <QString>
#include <cstdint>

// Back-up and restore of the database file. Failures throw VbError with a description in Portuguese;
// nothing that was there before is lost when they do.
namespace database_backup {

// The largest database a restore writes, far beyond any installation's data: it keeps a forged
// archive from filling the disk.
constexpr int64_t kMaxDatabaseBytes = int64_t{2} << 30;

// The name the archive stores for its one file.
inline const QString kStoredName = QStringLiteral("Dados.mdb");

// Compresses a consistent snapshot of the database at `databasePath` (never the live file, which
// another computer may be writing) into `archivePath`. The archive is written under a temporary
// name and takes the place of an older one only when it is complete. Returns what a restore would
// find of the archive: the snapshot is checked as a restore checks an archive, and a database that
// another tool has given objects of its own is still backed up (a copy of the data beats none),
// with the reason a restore would refuse it, naming `databasePath`.
DatabaseCheck backUp(const QString& databasePath, const QString& archivePath, const gzip_file::Progress& progress = {});

// Expands `archivePath` into `waitingCopyPath`. The archive is expanded beside the waiting copy under
// a temporary name, checked whole (the gzip stream's CRC and length, the size cap, an SQLite database
// that passes its integrity check with the program's tables and fields and this installation's
// database password), and only then renamed into place.
void restore(const QString& archivePath, const QString& waitingCopyPath, const gzip_file::Progress& progress = {});

} // namespace database_backup
