#include "platform/database_snapshot.h"

#include "platform/dao/database.h"

#include <memory>
#include <sqlite3.h>

namespace {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

Connection open(const QString& path, int flags, const char* what) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK)
        throw VbError(
            dao::errors::kDiskError,
            QStringLiteral("%1 %2: %3")
                .arg(QString::fromUtf8(what), path, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))));
    sqlite3_busy_timeout(db.get(), dao::busyTimeout());
    return db;
}

[[noreturn]] void failCopy(const QString& why) {
    throw VbError(dao::errors::kDiskError, QStringLiteral("Não foi possível copiar o banco de dados: %1").arg(why));
}

} // namespace

void snapshotDatabase(const QString& databasePath, const QString& targetPath) {
    // Read-only and never created: a missing database is an error, not a new empty file.
    const Connection source = open(databasePath, SQLITE_OPEN_READONLY, "Não foi possível abrir o banco de dados");
    const Connection target =
        open(targetPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "Não foi possível criar a cópia temporária");
    // The copy is thrown away if anything goes wrong, so it needs no journal of its own.
    sqlite3_exec(target.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);

    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup) failCopy(QString::fromUtf8(sqlite3_errmsg(target.get())));
    // All pages in one step: the source stays read-locked for the whole copy, so the copy is one moment's.
    const int stepResult = sqlite3_backup_step(backup, -1);
    const int finishResult = sqlite3_backup_finish(backup);
    if (stepResult != SQLITE_DONE) failCopy(QString::fromUtf8(sqlite3_errstr(stepResult)));
    if (finishResult != SQLITE_OK) failCopy(QString::fromUtf8(sqlite3_errstr(finishResult)));
}
