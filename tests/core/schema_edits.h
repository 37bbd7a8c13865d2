#pragma once

#include "platform/dao/database.h"

#include <QString>
#include <QStringList>

// What another tool can do to a copy of the program's database, for tests of the check a restore makes: rebuild a
// table under its own name with another definition (its rows and the program's indexes on it kept), or edit the
// schema SQLite keeps, as a tool that writes it directly would.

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
