#pragma once

#include "platform/dao/dao_error.h"
#include "platform/dao/field.h"
#include "platform/dao/recordset.h"
#include "platform/dao/schema_object.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace dao {

class Database;

namespace detail {
class Connection;
// The SQLite handle of an open connection, for the platform's whole-file copies (platform/database_snapshot.h).
sqlite3* handleOf(Database& database);
} // namespace detail

// How long a statement waits for another connection's lock before it reports the file busy.
void setBusyTimeout(int milliseconds);
int busyTimeout();

// The table in which a database keeps the hash of its password, and the statement that creates it.
inline const QString kPasswordTable = QStringLiteral("dao_password");
inline const QString kPasswordTableSchema = QStringLiteral("CREATE TABLE dao_password (hash TEXT NOT NULL)");

// One connection to a database file, opened shared and read-write; closes itself when it goes.
class Database {
public:
    // Never creates a file, and never follows a link at its name: the start settles the database's name with the
    // links on the way resolved where they may be followed (platform/trusted_links.h), so a link there now was put in
    // place since, and the file a link at a name of the program's own (a restored copy, Dados.BKR) leads to is not the
    // program's. A link on the way that another account made is refused too. Raises 3024 (missing, a link, a file with
    // a second name: a hard link), 3343 (SQLite refuses it: not a database, damaged, a header field or
    // a schema it does not read, with SQLite's reason), 3043 (a read failed), 3045 (held by another connection), 3051
    // (no permission to write), 3031 (connect string with another password), 3041 (a password record of a form another
    // version writes).
    static Database open(const QString& path, const QString& connect);
    // Read-only and without the password gate: for checking a file before it is put in place, never through a
    // link at its name. The file is taken to be one nobody writes while it is open, so nothing is left beside it,
    // not even for a file kept with a write-ahead log; a journal beside it is not read (see hasUnfinishedTransaction
    // in platform/database_files.h, which a check asks first).
    static Database openReadOnly(const QString& path);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    const QString& Name() const { return m_path; }
    bool isOpen() const { return m_connection != nullptr; }
    void Close();

    // A table name or a SELECT; `params` are bound to its `?` in order.
    Recordset OpenRecordset(const QString& sqlOrTable, const QVariantList& params = {});
    // One statement with bound parameters; the number of rows it changed.
    int Execute(const QString& sql, const QVariantList& params = {});
    qint64 LastInsertedRowId() const;

    void BeginTrans();
    void CommitTrans();
    void Rollback();
    // Whether a transaction is open on this connection (begun here or by a caller further up).
    bool InTransaction() const;

    // Raises 3191 when the table already has the field (names compared without regard to case).
    void AppendField(const QString& table, const QString& field, FieldType type, int textSize = 0);
    QStringList TableNames() const;
    // Of the database `schema` of the connection: main, or one attached to it.
    QStringList FieldNames(const QString& table, const QString& schema = QStringLiteral("main")) const;
    std::vector<SchemaObject> SchemaObjects() const;
    // Raises 3031 when the file is protected with a password other than the one `connect` names,
    // as open() would; for a file opened with openReadOnly.
    void verifyPassword(const QString& connect) const;
    // Whether the file holds a password record, so that it opens only with its password.
    bool isPasswordProtected() const;

    // Attaches the database file at `path` to this connection as `schema`, read-only and as a file nobody writes while
    // it is attached: nothing is written into it or beside it, no journal beside it is read, no lock is taken, and a
    // link at its name is refused. SQLite attaches inside a transaction too. Raises 3024 (no such file, a link), 3343
    // (not a database).
    void attachUnchanging(const QString& path, const QString& schema);
    // SQLite detaches no database that the open transaction has read: after the COMMIT or ROLLBACK, then.
    void detach(const QString& schema);

private:
    friend sqlite3* detail::handleOf(Database& database);
    Database(QString path, std::shared_ptr<detail::Connection> connection);
    // open() without the password gate.
    static Database openWritable(const QString& path);
    detail::Connection& connection() const;

    QString m_path;
    std::shared_ptr<detail::Connection> m_connection;
};

// An identifier (a schema's, a table's, a column's name) quoted for a statement, whatever characters it holds.
QString quoted(const QString& identifier);

// Rolls back what it began unless committed; a save of several rows or fields runs in one.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_database;
    bool m_done = false;
};

// A read transaction, ended when this goes: what is read through it is of one moment, and it takes no write lock, so
// it holds others' saves no longer than it lasts.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& database);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& m_database;
};

// The database file at `path` attached to the connection as `schema` (attachUnchanging) for as long as this lives.
class Attached {
public:
    Attached(Database& database, const QString& path, const QString& schema);
    ~Attached();
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

private:
    Database& m_database;
    QString m_schema;
};

// Rolls the journal a writer killed in the middle of a transaction left beside the file at `path` back into it, as
// SQLite does at the first read by a connection that may write the file, so that whatever looks into the file next
// finds it whole, as it was before that transaction, whatever it holds; a journal with nothing to roll back (its
// writer killed before its header was written) SQLite takes over and removes. Nothing else is read or written; a link
// at the file's name is not followed, a file that cannot be opened so is left as it is, and a failure is ignored:
// SQLite tries again at the next read.
void rollBackUnfinishedWrite(const QString& path);

// Rolls the journal or write-ahead log read beside a copy in a working folder (platform/working_file.h) into it, as
// SQLite would at the copy's first read, and removes what is left beside it: a journal SQLite does not roll back
// (empty, or with its header zeroed), a log's index. The copy alone is then what SQLite read. SQLite works there
// through the folder's confined layer (platform/dao/confined_files.h): no file past the folder's size. Raises
// kDatabaseTooLarge where a journal or log would make the copy larger, kDiskFull where the disk fills, kDiskError for
// an I/O error or a file in no working folder, and kUnrecognizedFormat, in SQLite's words, for whatever else SQLite
// refuses there (damage, a log of another format version, a file it cannot open): nothing in a working folder is
// another's, so no failure there is told as a permission the user lacks.
void rollInCompanions(const QString& path);

// The password of a connect string such as ";pwd=358024"; empty when it names none.
QString passwordOf(const QString& connect);

// Builds a new database file from `schemaSql`, protected by `password` (none when empty), and puts
// it in place of `path` only when complete. Raises DaoError on failure, leaving `path` untouched.
void createDatabaseFile(const QString& path, const QString& schemaSql, const QString& password);

// The tables `schemaSql` creates, each with its fields, in the order it creates them.
struct TableFields {
    QString table;
    QStringList fields;
};
std::vector<TableFields> tablesOfSchema(const QString& schemaSql);
// Every object `schemaSql` creates, SQLite's own (sqlite_sequence, automatic indexes) included.
std::vector<SchemaObject> objectsOfSchema(const QString& schemaSql);

} // namespace dao
