#pragma once

#include "platform/dao/dao_error.h"
#include "platform/dao/field.h"
#include "platform/dao/row_store.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace dao {
struct SchemaObject;
}

namespace dao::detail {

// A prepared statement borrowed from the connection's cache; reset and handed back when it goes.
class Statement {
public:
    Statement(class Connection& connection, std::string sql, sqlite3_stmt* stmt)
        : m_connection(&connection), m_sql(std::move(sql)), m_stmt(stmt) {}
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    sqlite3_stmt* get() const { return m_stmt; }
    // The query's parameters in order; the last `ownParameters` are the layer's own, bound apart.
    void bind(const QVariantList& params, int ownParameters = 0);
    bool step(); // true while there is a row
    int run();   // runs to the end; the number of rows changed

private:
    Connection* m_connection;
    std::string m_sql;
    sqlite3_stmt* m_stmt;
};

// What the layer learned about one SELECT: whether its rows can be written back, and how.
struct ColumnInfo {
    QString name;       // as the query names it
    QString originName; // the table column behind it; empty for computed columns
    FieldType type = FieldType::Variant;
    int textSize = 0;
};

struct QueryPlan {
    QString sql;   // what actually runs: the caller's query, with the row id in front when updatable
    QString table; // the one table the rows come from; empty when read-only
    std::vector<ColumnInfo> columns;
    // Each column's position under its name as the query gives it and under that name case-folded, so a
    // recordset of this query finds a field without going through the columns (the first of equal names).
    QHash<QString, int> columnByName;
    QString rereadSql; // one row again, by row id, in the same column order
    // The query wrapped so that SQLite hands each row's fields to the layer in a few calls (row_reader.h), and the
    // fields each call takes; empty when the query reads field by field.
    QString handingSql;
    int fieldsPerCall = 0;
    bool updatable() const { return !table.isEmpty(); }
};

// One open SQLite connection, shared by a Database and the recordsets opened from it, so a
// recordset stays usable whatever order the caller closes things in.
class Connection {
public:
    explicit Connection(sqlite3* handle);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_handle; }
    Statement prepare(const QString& sql);
    // The plan of a SELECT, made at its first use and kept (platform/dao/connection_plans.cpp).
    std::shared_ptr<const QueryPlan> plan(const QString& select);
    void forgetPlans(); // after a change of structure

    // The storage of a recordset that went, kept for the next one, so that reading one employee's months after
    // another's takes no new memory each time (nor the page faults of memory the heap gave back in between).
    // Storage larger than a few megabytes is let go.
    RowStore spareRows(int columnCount);
    void keepSpareRows(RowStore rows);

    [[noreturn]] void fail(int resultCode, const QString& context = QString()) const;

private:
    friend class Statement;
    void giveBack(std::string sql, sqlite3_stmt* stmt);
    std::shared_ptr<QueryPlan> makePlan(const QString& select);

    sqlite3* m_handle;
    std::unordered_multimap<std::string, sqlite3_stmt*> m_idle;
    std::unordered_map<std::string, std::shared_ptr<const QueryPlan>> m_plans;
    RowStore m_spareRows;
};

// Binds one value as the layer stores it: Booleans as -1/0, dates as ISO text.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
void bindText(sqlite3_stmt* stmt, int index, const QString& text);
// "yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" when the value carries a time of day.
QString storedDateText(const QVariant& value);

// The tables of a connection's database (SQLite's own left out), by name; a table's fields in order.
QStringList tableNames(Connection& connection);
QStringList fieldNames(Connection& connection, const QString& table, const QString& schema = QStringLiteral("main"));
// Every object of the schema, SQLite's own included.
std::vector<SchemaObject> schemaObjects(Connection& connection);

// Registers the PTBR collation (pt_BR order, case ignored, accents not) on a connection.
void registerPtbrCollation(sqlite3* handle);
// Registers utf16_length(x): the length of a text as the program counts it everywhere, in UTF-16 units (a character
// beyond U+FFFF counts two), where SQLite's length counts characters up to the first NUL. Null for Null; a blob's
// bytes read as UTF-8.
void registerUtf16Length(sqlite3* handle);
// The UTF-16 units of a value read as text, as utf16_length counts them.
qsizetype utf16Units(sqlite3_value* value);
// Registers two checks that read many values in one call, for a scan that checks every row of a wide table at once:
// integers_outside(low, high, v...), 1 when a value is neither Null nor an integer from low to high, and
// texts_longer(units, v...), 1 when a value is a blob or, besides Null, counts more than `units` UTF-16 units; else
// 0. Each takes as many values as SQLite lets a function take (SQLITE_LIMIT_FUNCTION_ARG) less its first ones.
void registerValueChecks(sqlite3* handle);

// The DAO error for SQLite's failure `extendedCode`, with SQLite's message (and where it happened) as `detail`.
DaoError errorFor(int extendedCode, const QString& detail);

// Raised for a write to a file or to rows that can only be read.
DaoError readOnlyError();

QString quoted(const QString& identifier);
// The text SQLite hands back, or the null text for none.
QString textOrEmpty(const char* text);

// The file layer SQLite opens `path` through: the confined one of the working folder that holds it
// (platform/dao/confined_files.h), or none for SQLite's own. Every open of the layer asks it.
const char* fileLayerFor(const QString& path);

// A URI (for SQLITE_OPEN_URI) naming `path` as a file nobody changes while it is open: SQLite then
// takes no locks and makes no -wal or -shm file beside it, even when the file asks for a write-ahead log.
// The folder's links are resolved, so that SQLITE_OPEN_NOFOLLOW refuses only a link at the file's own name. It names
// the file's layer, so that an ATTACH opens it through that too.
QByteArray unchangingFileUri(const QString& path);
// `path` with the links of its folder resolved where they may be followed (platform/trusted_links.h; as it is when the
// folder is missing, and with another account's link left in it); a file in a working folder keeps its name as given,
// which the folder's layer maps to the folder held: resolved again, the folder's path could lead wherever another
// account made it lead since.
QString withResolvedFolder(const QString& path);
bool isPlainIdentifier(const QString& name);

} // namespace dao::detail
