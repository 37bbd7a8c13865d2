#pragma once

#include "core/database_check.h"
#include "core/database_file_kind.h"
#include "core/gzip_file.h"
#include "core/open_archive.h"
#include "platform/database_snapshot.h"
#include "platform/file_lock.h"
#include "platform/free_space.h"
#include "platform/vb_error.h"
#include "platform/working_file.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace dao {
class Database;
}

// Back-up and restore of the database file through an archive (Horalis.BKP), and the checked copy a restore installs.
// Failures throw VbError with a description in Portuguese; nothing that was there before is lost when they do. The
// working files of the data go into a working folder of this user's alone in the temporary folder
// (platform/working_file.h): where that cannot be used, each refuses, naming it, before anything is written.
namespace database_backup {

// The largest database a restore writes, far beyond any installation's data: it keeps a forged
// archive from expanding for ever.
constexpr int64_t kMaxDatabaseBytes = int64_t{2} << 30;

// What a restore leaves free on the disk it expands the archive onto and on the database's (see CheckedCopy): the
// settings, Config.cfg, the database's saves and the other programs' files keep room to be written. A disk too full
// for that gets its restore refused, not filled.
constexpr int64_t kFreeSpaceKept = int64_t{32} << 20;

// The working folders' names in the temporary folder (platform/working_file.h): the back-up's, where it makes the
// snapshot it compresses, and the restore's, where the database to install is checked.
inline const QString kSnapshotBase = QStringLiteral("Horalis-copia");
inline const QString kRestoreBase = QStringLiteral("Horalis-restauracao");
// The database's name inside a working folder.
inline const QString kWorkingDatabase = QStringLiteral("Dados.mdb");

// The name the archive stores for its one file.
inline const QString kStoredName = QStringLiteral("Dados.mdb");

// What a back-up did.
struct BackUpResult {
    DatabaseCheck restorable;        // what a restore would find of the copy, naming the database backed up
    QString writtenTo;               // the archive, or, when a restore would refuse the copy, the file beside it
    bool earlierArchiveKept = false; // the copy was refused and an archive was there before: it stays as it was
};

// Compresses a consistent snapshot of the database at `databasePath` (never the live file, which another computer
// may be writing) into `archivePath`. The snapshot is checked whole, as a restore checks an archive, while it is
// compressed; the archive is written under a working name and takes the place of an older one only when it is
// complete and the check has passed. A copy that fails the check (a damaged page, tables that
// are not the program's, objects another tool gave the database) never replaces an archive: it is still written, since
// a copy of the data beats none, beside it as "Horalis.recusado.BKP" for "Horalis.BKP" ("-2", "-3" after "recusado"
// when an earlier one is there), and an archive already there stays byte for byte as it was. `progress` runs over the
// copy of the database and then the compression. Working files a killed back-up left in the temporary folder or beside
// the archive are removed first (this user's, made under the names a back-up uses). In a folder its group shares,
// the archive and the refused copy are the group's, as the program's own files are (FileSharing::WithFolder).
BackUpResult backUp(const QString& databasePath, const QString& archivePath, const gzip_file::Progress& progress = {});

// A restore refused because the database it would install fails its check (core/database_check.h); what fails is
// the description, naming the file the user knows (the archive, the restored copy), never a working file.
class RefusedCopy : public VbError {
public:
    using VbError::VbError;
};

// A database checked whole, in a working folder of this user's alone (platform/working_file.h), ready to be
// installed: what is installed is what was checked, with the record of the restore added. The folder goes with what
// it holds when this object goes, installed or not.
class CheckedCopy {
public:
    // `name` of the file in `folder` checked; `shownPath` the file the user knows (an archive, a restored copy);
    // `copyDigest` what the record of the restore names (core/restore_log.h): a restored copy's digest, none for an
    // archive.
    CheckedCopy(std::unique_ptr<WorkingFolder> folder, QString name, QString shownPath, QByteArray copyDigest = {});
    ~CheckedCopy();
    CheckedCopy(CheckedCopy&&) noexcept;
    CheckedCopy& operator=(CheckedCopy&&) noexcept;

    // The file checked, which is installed: what a comparison with the data in use reads.
    QString checkedPath() const;
    // The working folder the file lies in, where what is compared with it is copied, to go with it.
    WorkingFolder& folder() { return *m_folder; }

    // Installs the copy into the database open on `database`, the file `held` is on (the caller holds it alone,
    // core/database_lock.h): its data replace the data in use in one SQLite transaction, so that a kill or a power
    // cut at any moment leaves the earlier data whole or the restored data whole, and the file stays the very file it
    // was (installDatabase, platform/database_snapshot.h). The same transaction brings the record of this restore.
    // Refused (VbError 61) before anything is written when the database's disk would keep less than kFreeSpaceKept
    // free with the install's journal (at most the database's size, a 64th more and 64 KiB) and the file's growth to
    // the copy's pages.
    void installInto(dao::Database& database, const FileLock& held);
    // The same over what lies at `database`, the file `held` is on, where the program cannot open it as a database
    // and a back-up may take its place (DatabaseFound::replaceableWhole, core/database_file_kind.h): what lies there is
    // first copied beside it under a name that says what it is and when (keepCopyBeside, platform/kept_copy.h, marked
    // keptCopyMark(kind)), then replaced whole, in one step that a kill or a power cut leaves undone or done
    // (installOverUnreadable, platform/database_snapshot.h), the very file it was. Refused for room as installInto is,
    // the copy kept counted too, and (VbError 58) beside a journal or log SQLite did not roll back. The path of the
    // copy kept; none remains where the install failed.
    QString installOver(const QString& database, const FileLock& held, DatabaseKind kind);
    // Where there is no database yet: the copy, with its record, becomes the database at `database`, already locked
    // exclusive, and that lock is returned for the caller to hold as its own (installAsNewDatabase); VbError 58 when
    // another start made one meanwhile.
    std::unique_ptr<FileLock> becomeDatabaseAt(const QString& database);

private:
    // `kept`: the bytes a copy of what the install replaces takes beside it.
    void requireRoomToInstall(const QString& databaseFile, int64_t kept = 0) const;
    void record() const;

    std::unique_ptr<WorkingFolder> m_folder;
    QString m_name;
    QString m_shownPath;
    QByteArray m_copyDigest;
};

// What a restore keeps free on the disk of `folder`, where it expands or copies a database to install, the database in
// use lying at `database`: kFreeSpaceKept, and, when the database lies on that disk too, the room its install takes
// there afterwards.
RoomKept roomKeptOn(const QString& folder, const QString& database);

// The pages of the database open on `database`, and how many of them are free: what a copy of it writes is its pages,
// never the size of a file that may have holes.
struct PageCounts {
    int64_t pageSize = 0;
    int64_t pages = 0;
    int64_t freePages = 0;
    int64_t bytes() const { return pages * pageSize; }
    int64_t usedBytes() const { return (pages - freePages) * pageSize; }
};
PageCounts pageCountsOf(dao::Database& database);

// Drops the planner statistics of the database `name` in `folder` and checks it whole (checkRestorableDatabase, the
// failure a RefusedCopy naming `shownPath`); a database whose free pages are most of its file is compacted into a new
// file of the folder first, within the room kept, and that is checked again.
CheckedCopy checkedCopy(std::unique_ptr<WorkingFolder> folder, const QString& name, const QString& shownPath,
                        const RoomKept& kept, QByteArray copyDigest = {});

// Expands the archive held open (read from its start through its descriptor, never looked for by its name again) into
// a working folder and checks it whole: the gzip stream's CRC and length, the size cap, an SQLite database that passes
// checkRestorableDatabase once its planner statistics are dropped (core/planner_statistics.h); a failure throws
// RefusedCopy. The expansion and the compaction stop before the disk would keep less than kFreeSpaceKept free, and,
// when the database in use at `database` lies on that disk, the room of the install's rollback journal more
// (RoomKept). Working folders a killed restore left are removed first. An archive that could not be opened, or whose
// reading fails, is refused naming it.
CheckedCopy checkArchive(const OpenArchive& archive, const QString& database, const gzip_file::Progress& progress = {});

// The restore window's restore: checkArchive, then installInto the database at `database`, the file `held` is on, or,
// where the program cannot open it as a database and a back-up may take its place (core/database_file_kind.h),
// installOver it; what lies there otherwise (a read that fails, another version's database, another password) is
// refused with the reason. The name is looked at again after the long expansion and check, right before the install:
// a database replaced or removed meanwhile is not written (NotTheFileLocked, as where the install finds it so). The
// path of the copy kept of what was replaced; empty where a sound database took the copy's data.
QString restore(const OpenArchive& archive, const QString& database, const FileLock& held,
                const gzip_file::Progress& progress = {});

} // namespace database_backup
