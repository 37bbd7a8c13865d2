#include "platform/database_snapshot.h"

#include "platform/dao/connection.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/file_identity.h"
#include "platform/file_replace.h"
#include "platform/working_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

Connection open(const QByteArray& name, const QString& path, int flags, const char* what) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &raw, flags, dao::detail::fileLayerFor(path));
    Connection db(raw);
    if (rc != SQLITE_OK)
        throw VbError(dao::errors::kDiskError, QStringLiteral("%1 %2: %3")
                                                   .arg(QString::fromUtf8(what), path,
                                                        sqliteFailureText(raw ? sqlite3_extended_errcode(raw) : rc)));
    sqlite3_busy_timeout(db.get(), dao::busyTimeout());
    return db;
}

Connection open(const QString& path, int flags, const char* what) {
    return open(QFile::encodeName(path), path, flags, what);
}

[[noreturn]] void failCopy(int resultCode) {
    const QString why =
        QStringLiteral("Não foi possível copiar o banco de dados: %1").arg(sqliteFailureText(resultCode));
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw VbError(dao::errors::kFileInUse, why);
    case SQLITE_FULL:
        throw VbError(vb_errors::kDiskFull, why);
    default:
        throw VbError(dao::errors::kDiskError, why);
    }
}

void execOrFail(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) failCopy(sqlite3_extended_errcode(db));
}

// A snapshot is copied in steps of this many pages (4 MiB of the usual 4 KiB pages), each step followed by a
// report of progress.
constexpr int kPagesPerStep = 1024;

// Every page in one step unless `progress` is asked for, so the copy is one transaction: the target's busy handler
// waits for its write lock, and a copy that fails halfway is rolled back by the target's journal. In steps, the
// caller holds a read transaction on the source, so no other connection writes to it between two steps.
void copyPages(sqlite3* source, sqlite3* target, const CopyProgress& progress = {}) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) failCopy(sqlite3_extended_errcode(target));
    int stepResult = SQLITE_OK;
    do {
        stepResult = sqlite3_backup_step(backup, progress ? kPagesPerStep : -1);
        if (progress && (stepResult == SQLITE_OK || stepResult == SQLITE_DONE)) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
    } while (stepResult == SQLITE_OK);
    const int finishResult = sqlite3_backup_finish(backup);
    if (stepResult != SQLITE_DONE) failCopy(stepResult);
    if (finishResult != SQLITE_OK) failCopy(finishResult);
}

// The file a snapshot is copied into. It is thrown away if anything goes wrong, so it needs no journal of its own.
Connection snapshotTarget(const QString& targetPath) {
    Connection target =
        open(targetPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "Não foi possível criar a cópia temporária");
    sqlite3_exec(target.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    return target;
}

} // namespace

NotTheFileLocked NotTheFileLocked::atInstall(const QString& into) {
    return NotTheFileLocked(vb_errors::kPathFileAccessError,
                            QStringLiteral("O nome '%1' não leva mais ao arquivo do banco de dados travado para a "
                                           "instalação: outro arquivo foi posto com esse nome, ou o banco de dados "
                                           "foi removido.")
                                .arg(into));
}

void snapshotDatabase(const QString& databasePath, const QString& targetPath, const CopyProgress& progress) {
    // Read-only and never created: a missing database is an error, not a new empty file. Nor read through a link at
    // its name, which the database's settled name has none of (dao::Database::open).
    const Connection source =
        open(QFile::encodeName(dao::detail::withResolvedFolder(databasePath)), databasePath,
             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, "Não foi possível abrir o banco de dados");
    const Connection target = snapshotTarget(targetPath);
    // One read transaction over every step: a write let in between two steps would start the copy over. It waits
    // for a writer as a statement does, and a database held beyond that fails as the one-step copy did.
    if (progress) execOrFail(source.get(), "BEGIN; SELECT count(*) FROM sqlite_master");
    copyPages(source.get(), target.get(), progress);
}

void snapshotFrom(dao::Database& source, const QString& targetPath) {
    const Connection target = snapshotTarget(targetPath);
    copyPages(dao::detail::handleOf(source), target.get());
}

namespace {

// The finished database at `from`, which nobody writes, never through a link at its name.
Connection openFinished(const QString& from) {
    return open(dao::detail::unchangingFileUri(from), from,
                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, "Não foi possível abrir a cópia");
}

// Every page of the finished database at `from` into the database open on `live` (`into` as the user knows it), in one
// transaction of SQLite's back-up. A step of no page takes the write lock on the file SQLite opened by its name, its
// busy handler waiting for other connections, and writes no page: the file is then made sure of against `held` before
// the step that copies every page, and the lock is kept until the copy is committed.
void copyInto(const QString& from, sqlite3* live, const FileLock& held, const QString& into) {
    const Connection source = openFinished(from);
    sqlite3_backup* backup = sqlite3_backup_init(live, "main", source.get(), "main");
    if (!backup) failCopy(sqlite3_extended_errcode(live));
    int stepResult = sqlite3_backup_step(backup, 0);
    const bool theFileHeld = stepResult != SQLITE_OK || held.isReservedByThisProcess();
    if (stepResult == SQLITE_OK && theFileHeld) stepResult = sqlite3_backup_step(backup, -1);
    // Finished before a refusal too: that undoes whatever the lock's step began.
    const int finishResult = sqlite3_backup_finish(backup);
    if (!theFileHeld) throw NotTheFileLocked::atInstall(into);
    if (stepResult != SQLITE_DONE) failCopy(stepResult);
    if (finishResult != SQLITE_OK) failCopy(finishResult);
    // The copy is in, committed: what follows cannot undo it, so it fails nothing. A copy that brought a write-ahead
    // log's header along gets a rollback journal back, as a file in a shared folder must keep (a restore's copy has
    // one already).
    sqlite3_exec(live, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
}

} // namespace

void requireNoJournalBeside(const QString& file) {
    const QString shown = QDir::toNativeSeparators(file);
    for (const QString& suffix : kUnfinishedHalfSuffixes) {
        const QString companion = file + suffix;
        if (!identityOfName(companion)) continue;
        const QString named = QDir::toNativeSeparators(companion);
        const QString what = companionNamed(companion);
        if (identityOfName(file))
            throw VbError(vb_errors::kFileAlreadyExists,
                          QStringLiteral("Ao lado do banco de dados '%1' está '%2', %3 que o SQLite não desfez ao "
                                         "abri-lo e que ele leria junto com os dados restaurados. Nada foi alterado. "
                                         "Com o Horalis fechado em todos os computadores, mova '%2' para outra pasta "
                                         "e restaure o back-up outra vez")
                              .arg(shown, named, what));
        throw VbError(vb_errors::kFileAlreadyExists,
                      QStringLiteral("Ao lado do nome do banco de dados '%1', onde não há banco de dados, está '%2', "
                                     "%3 de um banco de dados que esteve ali, que o SQLite desfaria na cópia "
                                     "instalada com esse nome, estragando-a. Se o banco de dados foi movido ou "
                                     "renomeado, ponha-o de volta com esse nome; se não, com o Horalis fechado em "
                                     "todos os computadores, mova '%2' para outra pasta")
                          .arg(shown, named, what));
    }
}

void installDatabase(const QString& from, dao::Database& into, const FileLock& held) {
    copyInto(from, dao::detail::handleOf(into), held, into.Name());
}

void installOverUnreadable(const QString& from, const QString& database, const FileLock& held) {
    requireNoJournalBeside(database);
    // Opened by the name, as every copy of the program opens it, and never through a link put there since the start
    // settled it (dao::Database::open); nothing of it is read until the back-up locks it.
    const Connection live =
        open(QFile::encodeName(dao::detail::withResolvedFolder(database)), database,
             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, "Não foi possível abrir o banco de dados");
    // The first page SQLite writes is then an empty database's, whatever lay there: the back-up writes over what it
    // could not read, and journals every page of it.
    sqlite3_db_config(live.get(), SQLITE_DBCONFIG_RESET_DATABASE, 1, static_cast<int*>(nullptr));
    copyInto(from, live.get(), held, database);
    sqlite3_db_config(live.get(), SQLITE_DBCONFIG_RESET_DATABASE, 0, static_cast<int*>(nullptr));
}

std::unique_ptr<FileLock> installAsNewDatabase(const QString& from, const QString& into) {
    requireNoJournalBeside(into);
    const QFileInfo target(into);
    const std::unique_ptr<WorkingFile> fresh =
        WorkingFile::create(target.absolutePath(), target.fileName(), FileSharing::WithFolder);
    if (!fresh)
        throw VbError(dao::errors::kDiskError,
                      QStringLiteral("Não foi possível gravar '%1': %2").arg(into, systemFailureText(errno)));
    {
        const Connection live = open(fresh->path(), SQLITE_OPEN_READWRITE, "Não foi possível abrir o banco de dados");
        copyPages(openFinished(from).get(), live.get());
        sqlite3_exec(live.get(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    // Taken once every connection to the file is closed: a lock that is not had closes the descriptor it opened, and
    // closing any descriptor of a file drops the SQLite locks the process holds on it.
    FileLock::Failure failure;
    std::unique_ptr<FileLock> made = FileLock::tryLock(fresh->path(), FileLock::Mode::Exclusive, &failure);
    if (!made)
        throw VbError(
            dao::errors::kDiskError,
            QStringLiteral("Não foi possível travar '%1': %2").arg(fresh->path(), systemFailureText(failure.error)));
    // Looked at again right before the name is taken: a journal put beside it meanwhile would be rolled into the copy.
    requireNoJournalBeside(into);
    // Never over a database another start put there meanwhile: copies of the program may already use that one.
    if (!moveToNewName(fresh->path(), into, FileSharing::WithFolder)) {
        if (errno == EEXIST)
            throw VbError(vb_errors::kFileAlreadyExists,
                          QStringLiteral("O banco de dados '%1' foi criado enquanto a cópia era instalada.").arg(into));
        throw VbError(dao::errors::kDiskError,
                      QStringLiteral("Não foi possível gravar '%1': %2").arg(into, systemFailureText(errno)));
    }
    fresh->keep();
    return made;
}
