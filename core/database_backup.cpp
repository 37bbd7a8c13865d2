#include "core/database_backup.h"

#include "core/backup_drives.h"
#include "core/database_check.h"
#include "core/database_connection.h"
#include "core/planner_statistics.h"
#include "core/restore_log.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/database_snapshot.h"
#include "platform/failure_texts.h"
#include "platform/file_identity.h"
#include "platform/file_replace.h"
#include "platform/free_space.h"
#include "platform/plain_file.h"
#include "platform/vb_error.h"
#include "platform/working_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>

namespace database_backup {
namespace {

const QString kRefusedMark = QStringLiteral("recusado");
constexpr int64_t kMegabyte = int64_t{1} << 20;

// The bar runs from 0 to kSteps: the copy of the database's pages takes its first kCopySteps, the compression the
// rest. Copying a large database takes about a quarter of the time compressing it does (bench/bench_backup).
constexpr int64_t kSteps = 1000;
constexpr int64_t kCopySteps = 200;

[[noreturn]] void failFile(const QString& what, const QString& path, const QString& why) {
    throw VbError(vb_errors::kPathFileAccessError,
                  QStringLiteral("%1 %2: %3").arg(what, QDir::toNativeSeparators(path), why));
}

void openForReading(QFile& file) {
    if (!file.exists())
        throw VbError(vb_errors::kFileNotFound, QStringLiteral("Arquivo não encontrado: %1").arg(file.fileName()));
    if (!file.open(QIODevice::ReadOnly))
        failFile(QStringLiteral("Não foi possível ler"), file.fileName(), file.errorString());
}

void openForWriting(QFile& file) {
    if (!file.open(QIODevice::WriteOnly))
        failFile(QStringLiteral("Não foi possível gravar"), file.fileName(), file.errorString());
}

std::unique_ptr<WorkingFile> makeWorkingFile(const QString& folder, const QString& base,
                                             FileSharing sharing = FileSharing::Personal) {
    std::unique_ptr<WorkingFile> file = WorkingFile::create(folder, base, sharing);
    if (!file)
        failFile(QStringLiteral("Não foi possível criar"), QDir(folder).filePath(base), systemFailureText(errno));
    return file;
}

// Reports `done` of `total` as the part of the bar that begins at `from` and is `width` steps wide.
void reportPart(const gzip_file::Progress& progress, int64_t from, int64_t width, int64_t done, int64_t total) {
    if (progress && total > 0) progress(from + width * done / total, kSteps);
}

void compressInto(const QString& snapshotPath, const QString& archivePath, const gzip_file::Progress& progress) {
    QFile snapshot(snapshotPath);
    openForReading(snapshot);
    QFile archive(archivePath);
    openForWriting(archive);
    gzip_file::compress(snapshot, archive, kStoredName, progress);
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
        if (errno != EEXIST) failFile(QStringLiteral("Não foi possível gravar"), target, systemFailureText(errno));
    }
}

// SQLite's rollback journal keeps each page it overwrites with 8 bytes more (its number and a checksum), after a
// header of a sector or so; an install overwrites at most every page of the database in use.
int64_t journalBound(int64_t databaseBytes) {
    return databaseBytes + databaseBytes / 64 + 64 * 1024;
}

// What a restore keeps free on the disk it expands or copies onto: the margin, and, when the database in use lies on
// that disk too, the room its install takes there afterwards (the journal of every page it overwrites).
RoomKept roomKeptOn(const QString& folder, const QString& databaseInUse) {
    const std::optional<dev_t> databaseDisk = databaseInUse.isEmpty() ? std::nullopt : deviceOf(databaseInUse);
    const bool sameDisk = databaseDisk && databaseDisk == deviceOf(folder);
    return {kFreeSpaceKept, sameDisk ? journalBound(QFileInfo(databaseInUse).size()) : 0};
}

// "32 MB livres", and apart the room the install takes there.
QString roomKeptText(const RoomKept& kept) {
    return QStringLiteral("%1 MB livres").arg(gzip_file::megabytesUp(kept.margin)) +
           gzip_file::roomForInstallText(kept.forTheInstall);
}

// Throws for an archive that fails the check, naming the archive the user chose rather than our working file.
void requireRestorable(const QString& workingPath, const QString& archivePath) {
    const DatabaseCheck check = checkRestorableDatabase(workingPath);
    if (check.ok) return;
    QString problem = check.problem;
    problem.replace(workingPath, QDir::toNativeSeparators(archivePath));
    throw RefusedCopy(vb_errors::kBadFileFormat, problem);
}

// The pages of a database, and how many of them are free.
struct PageCounts {
    int64_t pageSize = 0;
    int64_t pages = 0;
    int64_t freePages = 0;
    int64_t usedBytes() const { return (pages - freePages) * pageSize; }
};

PageCounts pageCountsOf(dao::Database& database) {
    const auto pragma = [&database](const char* name) {
        return database.OpenRecordset(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)))
            .Fields(0)
            .Value()
            .toLongLong();
    };
    return {pragma("page_size"), pragma("page_count"), pragma("freelist_count")};
}

// An archive a few megabytes long may hold a database that is nearly all free pages: its data would be installed as a
// file of gigabytes, which every later back-up reads again. Such a copy is compacted into a new working file, within
// the free space the restore keeps, and checked again, as a file written after its check is unchecked; the
// compacted file takes its place. A copy with more data than free pages is kept as it is.
std::unique_ptr<WorkingFile> compactedIfMostlyFree(std::unique_ptr<WorkingFile> expanded, const QString& folder,
                                                   const QString& base, const RoomKept& kept,
                                                   const QString& archivePath) {
    dao::Database source = dao::Database::openReadOnly(expanded->path());
    const PageCounts counts = pageCountsOf(source);
    if (counts.freePages * 2 <= counts.pages) return expanded;
    // Rebuilt, a database takes no more pages than it uses; a quarter more leaves room for indexes laid out anew.
    const int64_t needed = counts.usedBytes() + counts.usedBytes() / 4 + kMegabyte;
    if (freeBytesIfShort(folder, needed, kept.total()))
        throw VbError(vb_errors::kDiskFull,
                      QStringLiteral("O banco de dados do arquivo '%1' tem %2 MB, dos quais %3 MB são espaço livre, e "
                                     "precisa ser compactado antes de ser usado; o disco de '%4' não tem espaço para "
                                     "isso e ainda deixar %5.")
                          .arg(QDir::toNativeSeparators(archivePath))
                          .arg(counts.pages * counts.pageSize / kMegabyte)
                          .arg(counts.freePages * counts.pageSize / kMegabyte)
                          .arg(QDir::toNativeSeparators(folder), roomKeptText(kept)));
    std::unique_ptr<WorkingFile> compacted = makeWorkingFile(folder, base);
    try {
        source.Execute(QStringLiteral("VACUUM INTO ?"), {compacted->path()});
    } catch (const dao::DaoError& error) {
        failFile(QStringLiteral("Não foi possível compactar"), expanded->path(), error.description());
    }
    source.Close();
    requireRestorable(compacted->path(), archivePath);
    return compacted;
}

// Drops the copy's planner statistics and checks it, then compacts it when most of it is free pages: the checked
// copy, under `shownPath` in what it says.
CheckedCopy checked(std::unique_ptr<WorkingFile> working, const QString& shownPath, const RoomKept& kept,
                    std::optional<CopyAsRead> asRead = {}) {
    // The statistics go before the check, so that the file checked is the file installed; this open also gives the
    // copy a rollback journal, as a database in a shared folder keeps, whatever the archive's kept.
    std::optional<QString> notPrepared;
    try {
        dropPlannerStatistics(working->path());
    } catch (const VbError& error) {
        notPrepared = error.description();
    }
    requireRestorable(working->path(), shownPath);
    if (notPrepared) failFile(QStringLiteral("Não foi possível preparar"), shownPath, *notPrepared);
    const QFileInfo workingFile(working->path());
    working = compactedIfMostlyFree(std::move(working), workingFile.absolutePath(), kRestoreBase, kept, shownPath);
    return CheckedCopy(std::move(working), shownPath, std::move(asRead));
}

// The copy's files under its name now: the copy, then each journal or log beside it, never through a link.
std::vector<CopyAsRead::File> filesAt(const QString& path) {
    std::vector<CopyAsRead::File> files;
    // The journal and the log hold the other half of a transaction a killed writer left unfinished: read with the
    // copy, they are the copy.
    for (const QString& suffix : {QString(), kUnfinishedHalfSuffixes[0], kUnfinishedHalfSuffixes[1]}) {
        struct stat status {};
        if (::lstat(QFile::encodeName(path + suffix).constData(), &status) == 0)
            files.push_back({suffix, identityIn(status), status.st_size});
    }
    return files;
}

// Where the copy's files are read into: a file open to write, and its path.
struct ReadInto {
    QFile& file;
    QString path;
};

// Reads the plain file at `from` into `digest`, and into `target` when given: the file read, known by the descriptor
// it was read through.
CopyAsRead::File readPlainFile(const QString& from, const QString& suffix, QCryptographicHash& digest,
                               const std::optional<ReadInto>& target = std::nullopt) {
    QFile source;
    const int descriptor = openPlainFile(from, O_RDONLY);
    if (descriptor < 0 || !source.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        failFile(QStringLiteral("Não foi possível ler"), from, systemFailureText(errno));
    QByteArray buffer(int(kMegabyte), Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(buffer.data(), buffer.size());
        if (got < 0) failFile(QStringLiteral("Não foi possível ler"), from, source.errorString());
        if (got == 0) break;
        if (target && target->file.write(buffer.constData(), got) != got)
            failFile(QStringLiteral("Não foi possível gravar"), target->path, target->file.errorString());
        digest.addData(QByteArrayView(buffer.constData(), got));
    }
    if (target && !target->file.flush())
        failFile(QStringLiteral("Não foi possível gravar"), target->path, target->file.errorString());
    struct stat status {};
    ::fstat(descriptor, &status);
    return {suffix, identityIn(status), status.st_size};
}

// Where the copy's file `suffix` is read into: the copy into the working file made for it, a journal or log into a new
// file beside it, made as the working file is, this user's alone and under a name nobody made first.
void openCopyTarget(const WorkingFile& working, const QString& suffix, QFile& target) {
    bool opened = false;
    if (suffix.isEmpty()) {
        target.setFileName(working.path());
        opened = target.open(QIODevice::WriteOnly);
    } else {
        opened = working.openNewCompanion(suffix, target);
    }
    if (!opened) failFile(QStringLiteral("Não foi possível gravar"), working.path() + suffix, systemFailureText(errno));
}

// "o diário de transação '…/Dados.BKR-journal'", and the log, as the boxes name what was read beside the copy.
QString companionsRead(const QString& copyPath, const std::vector<CopyAsRead::File>& files) {
    QStringList named;
    for (const CopyAsRead::File& file : files) {
        const QString path = QDir::toNativeSeparators(copyPath + file.suffix);
        if (file.suffix == kJournalSuffix) named << QStringLiteral("o diário de transação '%1'").arg(path);
        if (file.suffix == kLogSuffix) named << QStringLiteral("o registro de transações '%1'").arg(path);
    }
    return named.join(QStringLiteral(" e "));
}

// Rolls the journal or log read beside the copy into its working file, as SQLite would roll it into the copy. What
// the copy brings (a journal or log that would make it larger than any database of the program's, or that SQLite
// finds damaged) refuses it; a disk without room, or another failure of this machine's, is waited out.
void settle(const WorkingFile& working, const QString& copyPath, const std::vector<CopyAsRead::File>& files) {
    try {
        dao::settleWorkingCopy(working.path(), kMaxDatabaseBytes);
    } catch (const dao::DaoError& error) {
        const QString copy = QDir::toNativeSeparators(copyPath);
        const QString beside = companionsRead(copyPath, files);
        const QString folder = QDir::toNativeSeparators(QFileInfo(working.path()).absolutePath());
        switch (error.number()) {
        case dao::errors::kDatabaseTooLarge:
            throw RefusedCopy(vb_errors::kBadFileFormat,
                              QStringLiteral("O arquivo '%1', lido com %2 ao lado dele, passaria de %3 MB, mais do que "
                                             "um banco de dados do Horalis.")
                                  .arg(copy, beside)
                                  .arg(kMaxDatabaseBytes / kMegabyte));
        case dao::errors::kUnrecognizedFormat:
            throw RefusedCopy(vb_errors::kBadFileFormat,
                              QStringLiteral("O arquivo '%1', lido com %2 ao lado dele, não é um banco de dados que o "
                                             "SQLite consiga ler (%3).")
                                  .arg(copy, beside, afterColon(error.description())));
        case dao::errors::kDiskFull:
            throw VbError(vb_errors::kDiskFull,
                          QStringLiteral("Não há espaço suficiente em disco em '%1' para ler a cópia restaurada '%2' "
                                         "com %3 ao lado dela. Nada foi alterado; libere espaço nesse disco.")
                              .arg(folder, copy, beside));
        default:
            throw VbError(vb_errors::kPathFileAccessError,
                          QStringLiteral("Não foi possível ler '%1' com %2 ao lado dele na pasta temporária '%3': %4.")
                              .arg(copy, beside, folder, afterColon(error.description())));
        }
    }
}

// A back-up archive copied under the copy's name by someone who did not know it is compressed.
void refuseIfCompressedBackUp(const QString& workingPath, const QString& copyPath) {
    QFile working(workingPath);
    if (!working.open(QIODevice::ReadOnly) || !gzip_file::looksCompressed(working.read(gzip_file::kMagicBytes))) return;
    throw RefusedCopy(
        vb_errors::kBadFileFormat,
        QStringLiteral("O arquivo '%1' não é um banco de dados: é um back-up compactado do Horalis, como o %2 que "
                       "\"Criar um backup...\" grava, e um back-up não é instalado com este nome. Para restaurá-lo, "
                       "copie-o com o nome %2 para a raiz de um drive (um pen drive, por exemplo) e escolha esse drive "
                       "em \"Arquivo\" → \"Backup\" → \"Restaurar um backup...\".")
            .arg(QDir::toNativeSeparators(copyPath), kArchiveName));
}

// The room the install of `copy` takes on the disk of the database file at `database`: the journal of the pages it
// overwrites and the file's growth to the copy's size; a database not made yet is the copy's size. When the copy lies
// on that disk too, it took its room as it was written, and the free space asked counts it. Refused, naming the disk
// and the margin, before anything is written.
void requireRoomToInstall(const QString& copy, const QFileInfo& database, const QString& shownPath) {
    const int64_t copyBytes = QFileInfo(copy).size();
    const int64_t databaseBytes = database.exists() ? database.size() : 0;
    const int64_t needed =
        database.exists() ? journalBound(databaseBytes) + std::max<int64_t>(0, copyBytes - databaseBytes) : copyBytes;
    const QString folder = database.absolutePath();
    const std::optional<int64_t> available = freeBytesIfShort(folder, needed, kFreeSpaceKept);
    if (!available) return;
    throw VbError(vb_errors::kDiskFull,
                  QStringLiteral("Não há espaço suficiente em disco em '%1' para instalar o banco de dados de '%2': a "
                                 "instalação precisa ali de %3 MB e de deixar ainda %4 MB livres, e o disco tem %5 MB "
                                 "livres. Nada foi alterado; libere espaço nesse disco.")
                      .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(shownPath))
                      .arg(gzip_file::megabytesUp(needed))
                      .arg(kFreeSpaceKept / kMegabyte)
                      .arg(std::max<int64_t>(0, *available) / kMegabyte));
}

} // namespace

bool CopyAsRead::stillAt(const QString& path) const {
    if (filesAt(path) != files) return false;
    QCryptographicHash read(QCryptographicHash::Sha256);
    try {
        for (const File& file : files)
            if (readPlainFile(path + file.suffix, file.suffix, read) != file) return false;
    } catch (const VbError&) {
        return false;
    }
    return read.result().toHex() == bytesDigest;
}

CheckedCopy::CheckedCopy(std::unique_ptr<WorkingFile> working, QString shownPath, std::optional<CopyAsRead> asRead)
    : m_working(std::move(working)), m_shownPath(std::move(shownPath)), m_asRead(std::move(asRead)) {}
CheckedCopy::~CheckedCopy() = default;
CheckedCopy::CheckedCopy(CheckedCopy&&) noexcept = default;
CheckedCopy& CheckedCopy::operator=(CheckedCopy&&) noexcept = default;

std::unique_ptr<FileLock> CheckedCopy::installInto(const QString& database, InstallTarget installTarget,
                                                   const FileLock* held) {
    const QFileInfo given(database);
    const bool intoTheFile = installTarget == InstallTarget::ExistingFile && given.exists();
    const QFileInfo target(intoTheFile ? given.canonicalFilePath() : given.absoluteFilePath());
    requireRoomToInstall(m_working->path(), target, m_shownPath);
    // The record goes into the checked copy last, so that it is written into the database with the data it speaks of.
    restore_log::record(m_working->path(), restore_log::now(), m_asRead ? m_asRead->digest : QByteArray());
    return installDatabase(m_working->path(), target.absoluteFilePath(), installTarget, held);
}

BackUpResult backUp(const QString& databasePath, const QString& archivePath, const gzip_file::Progress& progress) {
    const QString tempFolder = usableTemporaryFolder();
    const QString archiveFolder = QFileInfo(archivePath).absolutePath();
    removeAbandonedWorkingFiles(tempFolder, {kSnapshotBase});
    removeAbandonedWorkingFiles(archiveFolder, {QFileInfo(archivePath).fileName()});

    const std::unique_ptr<WorkingFile> snapshot = makeWorkingFile(tempFolder, kSnapshotBase);
    snapshotDatabase(databasePath, snapshot->path(),
                     [&](int64_t done, int64_t total) { reportPart(progress, 0, kCopySteps, done, total); });
    // The check and the compression only read the finished snapshot, each through a handle of its own, so the check
    // runs on a worker meanwhile (or at the join, where no thread can be had). Declared after the snapshot, the
    // worker is joined before the snapshot goes, whatever is thrown.
    std::future<DatabaseCheck> checking =
        std::async(std::launch::async | std::launch::deferred,
                   [path = snapshot->path()] { return checkRestorableDatabase(path); });
    // An archive in a folder the group shares is the group's, so that the next member can replace and restore it.
    const std::unique_ptr<WorkingFile> archive =
        makeWorkingFile(archiveFolder, QFileInfo(archivePath).fileName(), FileSharing::WithFolder);
    compressInto(snapshot->path(), archive->path(), [&](int64_t done, int64_t total) {
        reportPart(progress, kCopySteps, kSteps - kCopySteps, done, total);
    });

    BackUpResult result;
    result.restorable = checking.get();
    result.restorable.problem.replace(snapshot->path(), QDir::toNativeSeparators(databasePath));
    if (result.restorable.ok) {
        if (!replaceFile(archive->path(), archivePath, FileSharing::WithFolder))
            failFile(QStringLiteral("Não foi possível gravar"), archivePath, systemFailureText(errno));
        result.writtenTo = archivePath;
    } else {
        result.earlierArchiveKept = QFileInfo::exists(archivePath);
        result.writtenTo = setRefusedCopyBeside(archive->path(), archivePath);
    }
    archive->keep();
    return result;
}

CheckedCopy checkArchive(const QString& archivePath, const QString& database, const gzip_file::Progress& progress) {
    QFile archive(archivePath);
    openForReading(archive);
    const QString folder = usableTemporaryFolder();
    // What a restore killed before left takes room this one may need.
    removeAbandonedWorkingFiles(folder, {kRestoreBase});
    const RoomKept kept = roomKeptOn(folder, database);
    std::unique_ptr<WorkingFile> expanded = makeWorkingFile(folder, kRestoreBase);
    {
        QFile target(expanded->path());
        openForWriting(target);
        gzip_file::expand(archive, target, {kMaxDatabaseBytes, folder, kept.margin, kept.forTheInstall}, progress);
        if (!target.flush())
            failFile(QStringLiteral("Não foi possível gravar"), expanded->path(), target.errorString());
    }
    return checked(std::move(expanded), archivePath, kept);
}

CheckedCopy readIntoWorkingFileAndCheck(const QString& copyPath, const QString& database) {
    const std::vector<CopyAsRead::File> found = filesAt(copyPath);
    if (found.empty() || !found.front().suffix.isEmpty())
        throw VbError(vb_errors::kFileNotFound,
                      QStringLiteral("Arquivo não encontrado: %1").arg(QDir::toNativeSeparators(copyPath)));
    // The copy is held to what an archive may expand to, on its disk as in its size.
    if (found.front().size > kMaxDatabaseBytes)
        throw RefusedCopy(vb_errors::kBadFileFormat,
                          QStringLiteral("O arquivo '%1' tem mais de %2 MB, mais do que um banco de dados do Horalis.")
                              .arg(QDir::toNativeSeparators(copyPath))
                              .arg(kMaxDatabaseBytes / kMegabyte));
    const QString folder = usableTemporaryFolder();
    int64_t bytes = 0;
    for (const CopyAsRead::File& file : found)
        bytes += file.size;
    const RoomKept kept = roomKeptOn(folder, database);
    if (freeBytesIfShort(folder, bytes, kept.total()))
        throw VbError(
            vb_errors::kDiskFull,
            QStringLiteral("Não há espaço suficiente em disco em '%1' para copiar '%2' e ainda deixar %3. "
                           "Nada foi alterado; libere espaço nesse disco.")
                .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(copyPath), roomKeptText(kept)));
    // Read with its journal into a working file of this user's, and the journal rolled back there: the copy and
    // whatever lies beside it stay byte for byte as they were until the user has answered.
    std::unique_ptr<WorkingFile> copied = makeWorkingFile(folder, kRestoreBase);
    QCryptographicHash read(QCryptographicHash::Sha256);
    CopyAsRead asRead;
    for (const CopyAsRead::File& file : found) {
        QFile target;
        openCopyTarget(*copied, file.suffix, target);
        asRead.files.push_back(
            readPlainFile(copyPath + file.suffix, file.suffix, read, ReadInto{target, copied->path() + file.suffix}));
    }
    if (asRead.files != found)
        failFile(QStringLiteral("Não foi possível ler"), copyPath,
                 QStringLiteral("ela foi substituída ou alterada enquanto era lida"));
    asRead.bytesDigest = read.result().toHex();
    asRead.digest = asRead.bytesDigest;
    refuseIfCompressedBackUp(copied->path(), copyPath);
    if (found.size() > 1) {
        settle(*copied, copyPath, found);
        asRead.digest = restore_log::digestOf(copied->path());
    }
    return checked(std::move(copied), copyPath, kept, std::move(asRead));
}

void restore(const QString& archivePath, const QString& database, const FileLock& held,
             const gzip_file::Progress& progress) {
    CheckedCopy checked = checkArchive(archivePath, database, progress);
    if (!held.isOn(database))
        throw NotTheFileLocked(vb_errors::kPathFileAccessError,
                               QStringLiteral("O nome '%1' não leva mais ao arquivo do banco de dados travado para a "
                                              "restauração: outro arquivo foi posto com esse nome, ou o banco de "
                                              "dados foi removido.")
                                   .arg(QDir::toNativeSeparators(database)));
    checked.installInto(database, InstallTarget::ExistingFile, &held);
}

} // namespace database_backup
