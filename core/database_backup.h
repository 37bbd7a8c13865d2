#pragma once

#include "core/database_check.h"
#include "core/gzip_file.h"
#include "platform/database_snapshot.h"
#include "platform/file_identity.h"
#include "platform/file_lock.h"
#include "platform/vb_error.h"
#include "platform/working_file.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Back-up and restore of the database file. Failures throw VbError with a description in Portuguese;
// nothing that was there before is lost when they do. Their working files go only into the temporary folder
// (usableTemporaryFolder): where it cannot be used, each refuses, naming it, before anything is written.
namespace database_backup {

// The largest database a restore writes, far beyond any installation's data: it keeps a forged
// archive from expanding for ever.
constexpr int64_t kMaxDatabaseBytes = int64_t{2} << 30;

// What a restore leaves free on the disk it expands the archive onto and on the database's (see CheckedCopy): the
// settings, Config.cfg, the database's saves and the other programs' files keep room to be written. A disk too full
// for that gets its restore refused, not filled.
constexpr int64_t kFreeSpaceKept = int64_t{32} << 20;

// What a restore keeps free on the disk it expands or copies the restored database onto: the margin, and apart, when
// the database in use lies on that disk too, the room its install takes there afterwards. The boxes name the two
// apart.
struct RoomKept {
    int64_t margin = kFreeSpaceKept;
    int64_t forTheInstall = 0;
    int64_t total() const { return margin + forTheInstall; }
};

// The working names in the temporary folder (working files, platform/working_file.h): the snapshot a back-up
// compresses, and the database a restore installs; the archive's is its own name.
inline const QString kSnapshotBase = QStringLiteral("Horalis-copia");
inline const QString kRestoreBase = QStringLiteral("Horalis-restauracao");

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

// A restored copy as its check read it: the files read, the copy and the journal or log beside it, each known by its
// device and inode, with its size and a digest of all their bytes; and the digest of what they hold once the journal
// is rolled back, which is what is installed and what the database's record of restores names (core/restore_log.h).
struct CopyAsRead {
    struct File {
        QString suffix; // "" for the copy, "-journal" or "-wal" for a companion
        FileIdentity identity;
        int64_t size = 0;
        bool operator==(const File&) const = default;
    };
    std::vector<File> files;
    QByteArray bytesDigest;
    QByteArray digest;
    // Whether the name `path` and its companions' hold the very files read, byte for byte, none added or taken away:
    // how the start looks again at a copy it asked about. It reads them whole again.
    bool stillAt(const QString& path) const;
};

// A restore in two steps: a copy checked whole, in a working file only this restore writes, and then installed.
// What is installed is what was checked, with the record of this restore added: the working file lies in the
// temporary folder (usableTemporaryFolder, platform/working_file.h), which only this user may write or rename (the
// folder's sticky bit), and goes with whatever lies beside it when this object goes, installed or not.
class CheckedCopy {
public:
    CheckedCopy(std::unique_ptr<WorkingFile> working, QString shownPath, std::optional<CopyAsRead> asRead = {});
    ~CheckedCopy();
    CheckedCopy(CheckedCopy&&) noexcept;
    CheckedCopy& operator=(CheckedCopy&&) noexcept;

    // The restored copy as read; none for an archive's.
    const std::optional<CopyAsRead>& asRead() const { return m_asRead; }
    // The working file checked, which is installed: what a comparison with the data in use reads.
    QString checkedPath() const { return m_working->path(); }

    // Installs the copy into the database at `database`, the file a link there leads to: its data replace the data
    // in use in one SQLite transaction, so that a kill or a power cut at any moment leaves the earlier data whole or
    // the restored data whole, and the file stays the very file it was (its inode, its permissions, the links that
    // lead to it). The same transaction brings the record of this restore (core/restore_log.h), of the restored copy
    // by its digest or of an archive. The caller holds the database alone (core/database_lock.h) through `held`, and
    // only that file is written (NotTheFileLocked, platform/database_snapshot.h). Refused (VbError 61) before
    // anything is written when the database's disk would keep less than kFreeSpaceKept free with the install's
    // journal (at most the database's size, a 64th more and 64 KiB) and the file's growth on it. Where there is no
    // database yet, the copy is made beside it and put in place under its name (InstallTarget::NewFile), never over
    // nor into a database another start put there meanwhile (VbError 58), and already locked exclusive: that lock is
    // returned, for the caller to hold as its own (none for an ExistingFile).
    std::unique_ptr<FileLock> installInto(const QString& database, InstallTarget target,
                                          const FileLock* held = nullptr);

private:
    std::unique_ptr<WorkingFile> m_working;
    QString m_shownPath;
    std::optional<CopyAsRead> m_asRead;
};

// Expands the archive at `archivePath` into a working file in the temporary folder and checks it whole: the gzip
// stream's CRC and length, the size cap, an SQLite database that passes checkRestorableDatabase once its planner
// statistics are dropped (core/planner_statistics.h); a failure throws RefusedCopy. A database whose free pages are
// most of its file is compacted into a new working file first, and that is checked again. The expansion and the
// compaction stop before the disk would keep less than kFreeSpaceKept free, and, when the database in use at
// `database` lies on that disk, the room of the install's rollback journal more (see installInto) (RoomKept).
// Working files a killed restore left are removed first.
CheckedCopy checkArchive(const QString& archivePath, const QString& database, const gzip_file::Progress& progress = {});

// The same for the database file at `copyPath` (a restored copy that waits under the program's name Dados.BKR): it is
// read, with the journal or log a killed writer left beside it, into the working file and new files beside it, and
// these are settled there as SQLite would settle them at the copy's first read (dao::settleWorkingCopy): the working
// file alone is then what SQLite reads of the copy, and that is checked. Nothing is written into the copy or beside
// it, so a copy this user may only read is checked as any other. RefusedCopy for what the copy brings: not a database
// (a compressed back-up under its name is named as one, with the way to restore it), larger than the size cap with
// what is beside it or alone, a journal or log SQLite finds damaged. VbError 61 for a disk without room for it, and
// VbError for a temporary folder that cannot be used, or another failure to read it: the copy waits for a start
// where these pass. The start has removed the working files a killed check left.
CheckedCopy readIntoWorkingFileAndCheck(const QString& copyPath, const QString& database);

// The restore window's restore: checkArchive, then installInto `database`, the file `held` is on. The name is looked
// at again after the long expansion and check, right before the install: a database replaced or removed meanwhile is
// not written (NotTheFileLocked, as where the install finds it so).
void restore(const QString& archivePath, const QString& database, const FileLock& held,
             const gzip_file::Progress& progress = {});

} // namespace database_backup
