/*
 * Builds databases from schema SQL, either as a new file on disk or as one in memory that lives
 * just long enough to be read back. Both routes register the collation before the schema runs, and
 * give the handle to a detail::Connection before checking the open's result, since SQLite can hand
 * one out even on failure.
 */
#include "platform/dao/connection.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/file_replace.h"
#include "platform/password_hash.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace dao {
namespace {

// SQLite runs the statements of `sql` in turn and stops at the first that fails; the message must
// be copied before it is freed.
void execOrThrow(sqlite3* handle, const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK) return;
    const QString detail = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    throw DaoError(errors::kInvalidSql, QStringLiteral("Instrução SQL inválida (%1).").arg(detail));
}

void removeIfPresent(const QString& path) {
    if (QFileInfo::exists(path)) QFile::remove(path);
}

// Runs `read` on an empty database in memory built from `schemaSql`.
template <class Read> void withSchemaInMemory(const QString& schemaSql, Read read) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE, nullptr);
    detail::Connection connection(handle);
    if (rc != SQLITE_OK) connection.fail(rc);
    detail::registerPtbrCollation(handle);
    execOrThrow(handle, schemaSql);
    // The database vanishes with its connection, so `read` must copy out what it keeps.
    read(connection);
}

} // namespace

void createDatabaseFile(const QString& path, const QString& schemaSql, const QString& password) {
    const QString building = path + QStringLiteral(".building");
    removeIfPresent(building);
    // SQLite finds a journal by the database's name, so one left by an interrupted build must not
    // meet the new file.
    removeIfPresent(building + kJournalSuffix);
    {
        sqlite3* handle = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(building).constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        detail::Connection connection(handle);
        if (rc != SQLITE_OK) connection.fail(rc, building);
        try {
            detail::registerPtbrCollation(handle);
            execOrThrow(handle, QStringLiteral("PRAGMA journal_mode=DELETE"));
            // Schema and password record commit together; `schemaSql` cannot hold a BEGIN of its
            // own, which SQLite refuses inside a transaction.
            execOrThrow(handle, QStringLiteral("BEGIN"));
            execOrThrow(handle, schemaSql);
            if (!password.isEmpty()) {
                execOrThrow(handle, kPasswordTableSchema);
                detail::Statement insert =
                    connection.prepare(QStringLiteral("INSERT INTO %1 (hash) VALUES (?)").arg(kPasswordTable));
                insert.bind({password_hash::makeSaltedSha256(password)});
                insert.run();
            }
            execOrThrow(handle, QStringLiteral("COMMIT"));
        } catch (const DaoError&) {
            removeIfPresent(building);
            throw;
        }
    }
    // Comes after the block so that the connection is gone before its file is moved.
    if (!replaceFile(building, path)) {
        removeIfPresent(building);
        throw DaoError(errors::kDiskError, QStringLiteral("Não foi possível gravar '%1'.").arg(path));
    }
}

// A schema SQLite refuses raises before the lambda runs, so no partial list is returned.
std::vector<TableFields> tablesOfSchema(const QString& schemaSql) {
    std::vector<TableFields> tables;
    withSchemaInMemory(schemaSql, [&tables](detail::Connection& connection) {
        for (const QString& table : detail::tableNames(connection))
            tables.push_back({table, detail::fieldNames(connection, table)});
    });
    return tables;
}

std::vector<SchemaObject> objectsOfSchema(const QString& schemaSql) {
    std::vector<SchemaObject> objects;
    withSchemaInMemory(schemaSql,
                       [&objects](detail::Connection& connection) { objects = detail::schemaObjects(connection); });
    return objects;
}

} // namespace dao
