#pragma once

#include "platform/dao/database.h"
#include "tests/support/ui_test.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

// What another tool can do to a copy of the program's database, for tests of the check a restore makes: rebuild a
// table under its own name with another definition (its rows and the program's indexes on it kept), edit the
// schema SQLite keeps, as a tool that writes it directly would, or call its own functions of the program's names.

// Rebuilds `table` with its definition after `from` is replaced by `to`.
inline void rebuildTable(const QString& path, const QString& table, const QString& from, const QString& to) {
    dao::Database database = dao::Database::open(path, QStringLiteral(";pwd=358024"));
    const auto statements = [&](const QString& sql) {
        QStringList found;
        for (dao::Recordset rs = database.OpenRecordset(sql, {table}); !rs.Eof(); rs.MoveNext())
            found << rs.Fields(0).Value().toString();
        return found;
    };
    QString definition =
        statements(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?")).value(0);
    definition.replace(from, to);
    const QStringList indexes = statements(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"));
    dao::Transaction rebuilding(database);
    database.Execute(QStringLiteral("ALTER TABLE %1 RENAME TO rebuilt_from").arg(table));
    database.Execute(definition);
    database.Execute(QStringLiteral("INSERT INTO %1 SELECT * FROM rebuilt_from").arg(table));
    database.Execute(QStringLiteral("DROP TABLE rebuilt_from"));
    for (const QString& index : indexes)
        database.Execute(index);
    rebuilding.commit();
}

// Runs `statements` one by one with the schema writable, as SQLite lets a tool do.
inline void editSchema(const QString& path, const QStringList& statements) {
    dao::Database database = dao::Database::open(path, QStringLiteral(";pwd=358024"));
    database.Execute(QStringLiteral("PRAGMA writable_schema = ON"));
    for (const QString& statement : statements)
        database.Execute(statement);
}

// Leaves the index `index` on `table` (`columns`) holding entries that no longer match its table's rows, as a crash
// of another tool or a damaged disk can: it takes the entries of a copy of the table whose rows `change` altered.
// The schema and every page stay sound; only a check that compares each index with its table finds it.
inline void misalignIndex(const QString& path, const QString& index, const QString& table, const QString& columns,
                          const QString& change) {
    const auto open = [&path] { return dao::Database::open(path, QStringLiteral(";pwd=358024")); };
    qint64 indexRoot = 0;
    qint64 copyRoot = 0;
    {
        dao::Database database = open();
        database.Execute(QStringLiteral("CREATE TABLE misaligned AS SELECT * FROM %1").arg(table));
        database.Execute(QStringLiteral("UPDATE misaligned SET %1").arg(change));
        database.Execute(QStringLiteral("CREATE INDEX misaligned_index ON misaligned (%1)").arg(columns));
        const auto rootOf = [&database](const QString& name) {
            return database.OpenRecordset(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {name})
                .Fields(0)
                .Value()
                .toLongLong();
        };
        indexRoot = rootOf(index);
        copyRoot = rootOf(QStringLiteral("misaligned_index"));
    }
    editSchema(
        path,
        {QStringLiteral("UPDATE sqlite_master SET rootpage = %1 WHERE name = '%2'").arg(copyRoot).arg(index),
         QStringLiteral("UPDATE sqlite_master SET rootpage = %1 WHERE name = 'misaligned_index'").arg(indexRoot)});
    // A new connection reads the schema anew; the copy and the index's old entries go, their pages freed.
    dao::Database database = open();
    database.Execute(QStringLiteral("DROP INDEX misaligned_index"));
    database.Execute(QStringLiteral("DROP TABLE misaligned"));
}

// Runs `statements` as another tool that has functions of its own under the names of the program's (utf16_length,
// texts_longer) can, so that its indexes, generated columns and triggers may call them.
inline void editWithFunctionsOfTheProgramsNames(const QString& path, const QStringList& statements) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    const auto length = [](sqlite3_context* context, int, sqlite3_value** values) {
        sqlite3_result_int(context, sqlite3_value_bytes(values[0]));
    };
    const auto zero = [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_int(context, 0); };
    sqlite3_create_function_v2(handle, "utf16_length", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, length, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(handle, "texts_longer", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, zero, nullptr,
                               nullptr, nullptr);
    for (const QString& statement : statements) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(handle, statement.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << statement << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    sqlite3_close(handle);
}

inline void switchToWal(const QString& path) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

// A database as a writer killed in the middle of a transaction left it: half its pages written beside the hot journal
// that undoes them, or its last transaction only in the write-ahead log beside it.
inline void leaveUnfinishedWrite(const QString& path, bool writeAheadLog) {
    if (writeAheadLog) switchToWal(path);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &writer), SQLITE_OK);
    const char* unfinished = writeAheadLog
                                 ? "PRAGMA wal_autocheckpoint=0; UPDATE EMPRESAS SET Nome = Nome || ' (no log)';"
                                 : "PRAGMA cache_size=1; BEGIN; UPDATE EMPRESAS SET Nome = 'Pela metade'; "
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                   "INSERT INTO FUNCS (Nome, Empresa) SELECT 'Funcionário ' || i, 1 FROM n;";
    ASSERT_EQ(sqlite3_exec(writer, unfinished, nullptr, nullptr, nullptr), SQLITE_OK);
    const QString companion = path + (writeAheadLog ? "-wal" : "-journal");
    const QByteArray file = readFile(path);
    const QByteArray journal = readFile(companion);
    ASSERT_FALSE(journal.isEmpty());
    sqlite3_close(writer); // rolls back, or checkpoints the log, and takes the journal away
    writeFile(path, file);
    writeFile(companion, journal);
}
