#pragma once

#include "core/database_check.h"
#include "core/gzip_file.h"

#include <QString>
#include <cstdint>

// Back-up and restore of the database file. Failures throw VbError with a description in Portuguese;
// nothing that was there before is lost when they do.
namespace database_backup {

// The largest database a restore writes, far beyond any installation's data: it keeps a forged
// archive from expanding for ever.
constexpr int64_t kMaxDatabaseBytes = int64_t{2} << 30;

// What a restore leaves free on the disk of the program folder, besides room for a journal of the database in use
// when that lies on the same disk (see restore): the settings, Config.cfg, a second copy's small saves and the
// other programs' files keep room to be written. A disk too full for that gets its restore refused, not filled.
constexpr int64_t kFreeSpaceKept = int64_t{32} << 20;

// The snapshot's working name in the temporary folder (a working file, platform/working_file.h); the archive's and
// the expanded copy's are their own names.
inline const QString kSnapshotBase = QStringLiteral("Horalis-copia");

// The name the archive stores for its one file.
inline const QString kStoredName = QStringLiteral("Dados.mdb");

// What a back-up did.
struct BackUpResult {
    DatabaseCheck restorable;        // what a restore would find of the copy, naming the database backed up
    QString writtenTo;               // the archive, or, when a restore would refuse the copy, the file beside it
    bool earlierArchiveKept = false; // the copy was refused and an archive was there before: it stays as it was
};

// Compresses a consistent snapshot of the database at `databasePath` (never the live file, which another computer
// may be writing) into `archivePath`. The snapshot is checked as a restore checks an archive while it is
// compressed, whole, as a restore checks it; the archive is written under a working name and takes the place of an
// older one only when it is complete and the check has passed. A copy that fails the check (a damaged page, tables that
// are not the program's, objects another tool gave the database) never replaces an archive: it is still written, since
// a copy of the data beats none, beside it as "Horalis.recusado.BKP" for "Horalis.BKP" ("-2", "-3" after "recusado"
// when an earlier one is there), and an archive already there stays byte for byte as it was. `progress` runs over the
// copy of the database and then the compression. Working files a killed back-up left in the temporary folder or beside
// the archive are removed first (this user's, made under the names a back-up uses). In a folder its group shares,
// the archive and the refused copy are the group's, as the program's own files are (FileSharing::WithFolder).
BackUpResult backUp(const QString& databasePath, const QString& archivePath, const gzip_file::Progress& progress = {});

// Expands `archivePath` into `waitingCopyPath`. The archive is expanded beside the waiting copy under a working
// name, checked whole (the gzip stream's CRC and length, the size cap, an SQLite database that passes its
// integrity check with the program's tables and fields and this installation's database password), and only then
// renamed into place, with the permissions of a file of the program folder's users, and a journal an earlier
// waiting copy left removed first. A database whose free pages are most of its file is compacted into a new working
// file first, and that is checked again. The expansion and the compaction stop before the disk would keep less than
// kFreeSpaceKept free, and, when `databaseInUse` lies on that disk, its size more: a save's rollback journal never
// holds more than the whole database, so every save of it (the import's, which rewrites every row, included) still
// has room for its journal. Working files a killed restore left beside the waiting copy are removed first, and a
// link or a folder under the waiting copy's name or its journal's is refused and left alone.
void restore(const QString& archivePath, const QString& waitingCopyPath, const QString& databaseInUse,
             const gzip_file::Progress& progress = {});

} // namespace database_backup
