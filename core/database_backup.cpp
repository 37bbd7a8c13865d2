#include "core/database_backup.h"

#include "core/database_check.h"
#include "core/database_connection.h"
#include "core/planner_statistics.h"
#include "core/restore_log.h"
#include "platform/dao/database.h"
#include "platform/database_snapshot.h"
#include "platform/failure_texts.h"
#include "platform/file_identity.h"
#include "platform/file_replace.h"
#include "platform/free_space.h"
#include "platform/kept_copy.h"
#include "platform/vb_error.h"
#include "platform/working_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <future>
#include <optional>

namespace database_backup {
namespace {

const QString kRefusedMark = QStringLiteral("recusado");

// The bar runs from 0 to kSteps: the copy of the database's pages takes its first kCopySteps, the compression the
// rest. Copying a large database takes about a quarter of the time compressing it does (bench/bench_backup).
constexpr int64_t kSteps = 1000;
constexpr int64_t kCopySteps = 200;

// An archive that could not be opened is told as what it is: none there, something else there, or a failure to read.
void requireOpen(const OpenArchive& archive) {
    if (archive.isOpen()) return;
    if (!archive.foundInstead().isEmpty())
        failFile(QStringLiteral("ler"), archive.path(),
                 QStringLiteral("é %1, não um arquivo de back-up").arg(archive.foundInstead()));
    if (archive.openError() == ENOENT)
        throw VbError(vb_errors::kFileNotFound, QStringLiteral("Arquivo não encontrado: %1").arg(archive.path()));
    failFile(QStringLiteral("ler"), archive.path(), systemFailureText(archive.openError()));
}

// The held archive from its start, through a handle that leaves the descriptor open.
void openFromStart(const OpenArchive& archive, QFile& file) {
    if (!file.open(archive.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !file.seek(0))
        failFile(QStringLiteral("ler"), archive.path(), file.errorString());
}

void openForWriting(QFile& file) {
    if (!file.open(QIODevice::WriteOnly)) failFile(QStringLiteral("gravar"), file.fileName(), file.errorString());
}

// Reports `done` of `total` as the part of the bar that begins at `from` and is `width` steps wide.
void reportPart(const gzip_file::Progress& progress, int64_t from, int64_t width, int64_t done, int64_t total) {
    if (progress && total > 0) progress(from + width * done / total, kSteps);
}

void compressInto(QFile& snapshot, const QString& archivePath, const gzip_file::Progress& progress) {
    if (!snapshot.seek(0)) failFile(QStringLiteral("ler"), snapshot.fileName(), snapshot.errorString());
    QFile archive(archivePath);
    openForWriting(archive);
    gzip_file::compress(snapshot, archive, kStoredName, progress);
}

// A new file `name` in the working folder, open on `file`.
void makeFileIn(WorkingFolder& folder, const QString& name, QFile& file) {
    if (!folder.makeFile(name, file))
        failFile(QStringLiteral("criar"), folder.filePath(name), systemFailureText(errno));
}

// "Horalis.recusado.BKP" beside "Horalis.BKP", then "Horalis.recusado-2.BKP" and on.
QString refusedArchivePath(const QString& archivePath, int number) {
    const QFileInfo archive(archivePath);
    return archive.dir().filePath(numberedName(archive.completeBaseName() + QLatin1Char('.') + kRefusedMark,
                                               QLatin1Char('.') + archive.suffix(), number));
}

// A copy a restore would refuse goes under the first refused name no earlier one holds.
QString setRefusedCopyBeside(const QString& workingPath, const QString& archivePath) {
    for (int number = 1;; ++number) {
        const QString target = refusedArchivePath(archivePath, number);
        if (moveToNewName(workingPath, target, FileSharing::WithFolder)) return target;
        if (errno != EEXIST) failFile(QStringLiteral("gravar"), target, systemFailureText(errno));
    }
}

// SQLite's rollback journal keeps each page it overwrites with 8 bytes more (its number and a checksum), after a
// header of a sector or so; an install overwrites at most every page of the database in use, and the replacement of a
// damaged one journals every page of the old file, the last padded to a whole page of 512 bytes at most.
int64_t journalBound(int64_t databaseBytes) {
    return databaseBytes + databaseBytes / 64 + 64 * 1024;
}

// Throws for an archive that fails the check, naming the archive the user chose rather than our working file.
void requireRestorable(const QString& workingPath, const QString& archivePath) {
    const DatabaseCheck check = checkRestorableDatabase(workingPath);
    if (check.ok) return;
    QString problem = check.problem;
    problem.replace(workingPath, QDir::toNativeSeparators(archivePath));
    throw RefusedCopy(vb_errors::kBadFileFormat, problem);
}

// An archive a few megabytes long may hold a database that is nearly all free pages: its data would be installed as a
// file of gigabytes, which every later back-up reads again. Such a copy is compacted into a new file of the working
// folder, within the free space the restore keeps, and checked again, as a file written after its check is unchecked;
// the name of the file to install is returned. A copy with more data than free pages is kept as it is.
QString compactedIfMostlyFree(const WorkingFolder& folder, const QString& name, const RoomKept& kept,
                              const QString& shownPath) {
    dao::Database source = dao::Database::openReadOnly(folder.filePath(name));
    const PageCounts counts = pageCountsOf(source);
    if (counts.freePages * 2 <= counts.pages) return name;
    // Rebuilt, a database takes no more pages than it uses; a quarter more leaves room for indexes laid out anew.
    requireRoom(QFileInfo(folder.path()).absolutePath(),
                QStringLiteral("compactar o banco de dados do arquivo '%1' (%2 MB, dos quais %3 MB são espaço livre), "
                               "que precisa ser compactado antes de ser usado,")
                    .arg(QDir::toNativeSeparators(shownPath), QString::number(counts.bytes() / kMegabyte),
                         QString::number(counts.freePages * counts.pageSize / kMegabyte)),
                counts.usedBytes() + counts.usedBytes() / 4 + kMegabyte, kept);
    const QString compacted = QStringLiteral("compactado-") + name;
    try {
        source.Execute(QStringLiteral("VACUUM INTO ?"), {folder.filePath(compacted)});
    } catch (const dao::DaoError& error) {
        failFile(QStringLiteral("compactar"), shownPath, error.description());
    }
    source.Close();
    requireRestorable(folder.filePath(compacted), shownPath);
    return compacted;
}

} // namespace

// What a restore keeps free on the disk it expands or copies onto: the margin, and, when the database in use lies on
// that disk too, the room its install takes there afterwards (the journal of every page it overwrites).
PageCounts pageCountsOf(dao::Database& database) {
    const auto pragma = [&database](const char* name) {
        return database.OpenRecordset(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)))
            .Fields(0)
            .Value()
            .toLongLong();
    };
    return {pragma("page_size"), pragma("page_count"), pragma("freelist_count")};
}

RoomKept roomKeptOn(const QString& folder, const QString& databaseInUse) {
    const std::optional<dev_t> databaseDisk = databaseInUse.isEmpty() ? std::nullopt : deviceOf(databaseInUse);
    const bool sameDisk = databaseDisk && databaseDisk == deviceOf(folder);
    return {kFreeSpaceKept, sameDisk ? journalBound(QFileInfo(databaseInUse).size()) : 0};
}

CheckedCopy checkedCopy(std::unique_ptr<WorkingFolder> folder, const QString& name, const QString& shownPath,
                        const RoomKept& kept, QByteArray copyDigest) {
    // The statistics go before the check, so that the file checked is the file installed; this open also gives the
    // copy a rollback journal, as a database in a shared folder keeps, whatever the archive's kept.
    const QString path = folder->filePath(name);
    std::optional<QString> notPrepared;
    try {
        dropPlannerStatistics(path);
    } catch (const VbError& error) {
        notPrepared = error.description();
    }
    requireRestorable(path, shownPath);
    if (notPrepared) failFile(QStringLiteral("preparar"), shownPath, *notPrepared);
    const QString checked = compactedIfMostlyFree(*folder, name, kept, shownPath);
    return CheckedCopy(std::move(folder), checked, shownPath, std::move(copyDigest));
}

CheckedCopy::CheckedCopy(std::unique_ptr<WorkingFolder> folder, QString name, QString shownPath, QByteArray copyDigest)
    : m_folder(std::move(folder)), m_name(std::move(name)), m_shownPath(std::move(shownPath)),
      m_copyDigest(std::move(copyDigest)) {}
CheckedCopy::~CheckedCopy() = default;
CheckedCopy::CheckedCopy(CheckedCopy&&) noexcept = default;
CheckedCopy& CheckedCopy::operator=(CheckedCopy&&) noexcept = default;

QString CheckedCopy::checkedPath() const {
    return m_folder->filePath(m_name);
}

// The room the install takes on the disk of the database file at `databaseFile`: the journal of the pages it
// overwrites and the file's growth to the copy's pages, which it writes whatever holes the copy's file has, and the
// copy `kept` of what it replaces; a database not made yet is the copy's pages. Refused, naming the disk and the
// margin, before anything is written.
void CheckedCopy::requireRoomToInstall(const QString& databaseFile, int64_t kept) const {
    const QFileInfo database(databaseFile);
    dao::Database copy = dao::Database::openReadOnly(checkedPath());
    const int64_t copyBytes = pageCountsOf(copy).bytes();
    const int64_t databaseBytes = database.exists() ? database.size() : 0;
    const int64_t needed = database.exists()
                               ? journalBound(databaseBytes) + std::max<int64_t>(0, copyBytes - databaseBytes) + kept
                               : copyBytes;
    requireRoom(database.absolutePath(),
                QStringLiteral("instalar o banco de dados de '%1'").arg(QDir::toNativeSeparators(m_shownPath)), needed,
                {kFreeSpaceKept});
}

// The record goes into the checked copy last, so that it is written into the database with the data it speaks of.
void CheckedCopy::record() const {
    restore_log::record(checkedPath(), restore_log::now(), m_copyDigest);
}

void CheckedCopy::installInto(dao::Database& database, const FileLock& held) {
    requireRoomToInstall(QFileInfo(database.Name()).absoluteFilePath());
    record();
    installDatabase(checkedPath(), database, held);
}

QString CheckedCopy::installOver(const QString& database, const FileLock& held, DatabaseKind kind) {
    // The name the start settled, its links resolved: a link there now was put in place since, and leads to no file
    // of the program's.
    const QString file = QFileInfo(database).absoluteFilePath();
    if (!leadsTo(file, held.file(), Link::Itself))
        throw NotTheFileLocked::atInstall(QDir::toNativeSeparators(database));
    const std::optional<int64_t> kept = keptCopyBytes(file);
    requireRoomToInstall(file, kept.value_or(QFileInfo(file).size()));
    requireNoJournalBeside(file);
    record();
    const QString keptAt = keepCopyBeside(file, keptCopyMark(kind), held.file());
    try {
        installOverUnreadable(checkedPath(), database, held);
    } catch (const VbError&) {
        // What lay there is still there, or is given back by SQLite from its journal: the copy is not needed.
        QFile::remove(keptAt);
        throw;
    }
    return keptAt;
}

std::unique_ptr<FileLock> CheckedCopy::becomeDatabaseAt(const QString& database) {
    requireRoomToInstall(QFileInfo(database).absoluteFilePath());
    record();
    return installAsNewDatabase(checkedPath(), QFileInfo(database).absoluteFilePath());
}

BackUpResult backUp(const QString& databasePath, const QString& archivePath, const gzip_file::Progress& progress) {
    const QString archiveFolder = QFileInfo(archivePath).absolutePath();
    removeAbandonedWorkingFiles(usableTemporaryFolder(), {kSnapshotBase});
    removeAbandonedWorkingFiles(archiveFolder, {QFileInfo(archivePath).fileName()});

    const std::unique_ptr<WorkingFolder> folder = WorkingFolder::create(kSnapshotBase, kMaxDatabaseBytes);
    QFile snapshot;
    makeFileIn(*folder, kWorkingDatabase, snapshot);
    snapshotDatabase(databasePath, folder->filePath(kWorkingDatabase),
                     [&](int64_t done, int64_t total) { reportPart(progress, 0, kCopySteps, done, total); });
    // The check and the compression only read the finished snapshot, each through a handle of its own, so the check
    // runs on a worker meanwhile (or at the join, where no thread can be had). Declared after the snapshot, the
    // worker is joined before the snapshot goes, whatever is thrown.
    std::future<DatabaseCheck> checking =
        std::async(std::launch::async | std::launch::deferred,
                   [path = folder->filePath(kWorkingDatabase)] { return checkRestorableDatabase(path); });
    // An archive in a folder the group shares is the group's, so that the next member can replace and restore it.
    const std::unique_ptr<WorkingFile> archive =
        WorkingFile::create(archiveFolder, QFileInfo(archivePath).fileName(), FileSharing::WithFolder);
    if (!archive) failFile(QStringLiteral("criar"), archivePath, systemFailureText(errno));
    compressInto(snapshot, archive->path(), [&](int64_t done, int64_t total) {
        reportPart(progress, kCopySteps, kSteps - kCopySteps, done, total);
    });

    BackUpResult result;
    result.restorable = checking.get();
    result.restorable.problem.replace(folder->filePath(kWorkingDatabase), QDir::toNativeSeparators(databasePath));
    if (result.restorable.ok) {
        if (!replaceFile(archive->path(), archivePath, FileSharing::WithFolder))
            failFile(QStringLiteral("gravar"), archivePath, systemFailureText(errno));
        result.writtenTo = archivePath;
    } else {
        result.earlierArchiveKept = QFileInfo::exists(archivePath);
        result.writtenTo = setRefusedCopyBeside(archive->path(), archivePath);
    }
    archive->keep();
    return result;
}

CheckedCopy checkArchive(const OpenArchive& archive, const QString& database, const gzip_file::Progress& progress) {
    requireOpen(archive);
    QFile source;
    openFromStart(archive, source);
    // What a restore killed before left takes room this one may need.
    removeAbandonedWorkingFiles(usableTemporaryFolder(), {kRestoreBase});
    std::unique_ptr<WorkingFolder> folder = WorkingFolder::create(kRestoreBase, kMaxDatabaseBytes);
    const QString temporary = QFileInfo(folder->path()).absolutePath();
    const RoomKept kept = roomKeptOn(temporary, database);
    {
        QFile target;
        makeFileIn(*folder, kWorkingDatabase, target);
        try {
            gzip_file::expand(source, target, {kMaxDatabaseBytes, temporary, kept}, progress);
        } catch (const VbError&) {
            // A read that fails is the archive's, told under the name the user chose, not as the handle's.
            if (source.error() != QFileDevice::NoError)
                failFile(QStringLiteral("ler"), archive.path(), source.errorString());
            throw;
        }
        if (!target.flush()) failFile(QStringLiteral("gravar"), archive.path(), target.errorString());
    }
    return checkedCopy(std::move(folder), kWorkingDatabase, archive.path(), kept);
}

QString restore(const OpenArchive& archive, const QString& database, const FileLock& held,
                const gzip_file::Progress& progress) {
    CheckedCopy checked = checkArchive(archive, database, progress);
    if (!leadsTo(database, held.file(), Link::Itself))
        throw NotTheFileLocked(vb_errors::kPathFileAccessError,
                               QStringLiteral("O nome '%1' não leva mais ao arquivo do banco de dados travado para a "
                                              "restauração: outro arquivo foi posto com esse nome, ou o banco de "
                                              "dados foi removido.")
                                   .arg(QDir::toNativeSeparators(database)));
    DatabaseFound found = whatLiesAt(database, databaseConnectString());
    if (found.kind == DatabaseKind::Sound) {
        checked.installInto(*found.connection, held);
        return QString();
    }
    if (found.replaceableWhole()) return checked.installOver(database, held, found.kind);
    if (found.refusal) throw *found.refusal;
    if (found.kind == DatabaseKind::Missing) throw NotTheFileLocked::atInstall(QDir::toNativeSeparators(database));
    throw VbError(dao::errors::kDiskError, describedKind(found, database));
}

} // namespace database_backup
