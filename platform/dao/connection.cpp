/*
 * Runs SQL on one SQLite connection: statements are prepared once and reused by their text, values
 * are bound from variants, and SQLite's failures become DaoError with a Portuguese message.
 * Connection::prepare hands out a Statement, the caller binds and steps it, and its destructor
 * returns it to the connection's idle statements. A Statement points back to its Connection, so it
 * must be gone before the connection is. The path helpers decide how a file is spelt for SQLite
 * and which file layer opens it.
 */
#include "platform/dao/connection.h"

#include "platform/dao/confined_files.h"
#include "platform/dao/schema_object.h"
#include "platform/trusted_links.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace dao::detail {
namespace {

// Counts idle statements; those in use are outside the limit.
constexpr size_t kMaxIdleStatements = 64;
// 8 shifted left by 20 bits is 8388608 bytes, 8 MiB.
constexpr size_t kMaxSpareRowBytes = size_t{8} << 20;

// SQLite gives the same general code for a missing table, a missing column and a syntax error, so
// the start of its English message tells them apart. An unknown column gets the same error number
// as a wrong count of parameters in Statement::bind.
DaoError sqlError(const QString& detail) {
    if (detail.startsWith(QLatin1String("no such table")))
        return {errors::kTableNotFound,
                QStringLiteral("Não foi possível encontrar a tabela de entrada (%1).").arg(detail)};
    if (detail.startsWith(QLatin1String("no such column")))
        return {errors::kUnknownColumn, QStringLiteral("Parâmetros insuficientes (%1).").arg(detail)};
    return {errors::kInvalidSql, QStringLiteral("Instrução SQL inválida (%1).").arg(detail)};
}

DaoError constraintError(int extendedCode, const QString& detail) {
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return {errors::kDuplicateValue, QStringLiteral("As alterações solicitadas na tabela não foram bem-sucedidas "
                                                        "porque criariam valores duplicados (%1).")
                                             .arg(detail)};
    case SQLITE_CONSTRAINT_NOTNULL:
        return {errors::kFieldRequired, QStringLiteral("O campo não pode conter valor nulo (%1).").arg(detail)};
    default:
        return {errors::kInvalidArgument, QStringLiteral("Argumento inválido (%1).").arg(detail)};
    }
}

} // namespace

DaoError errorFor(int extendedCode, const QString& detail) {
    // The low byte is the primary code: 2067, a broken UNIQUE, gives 19, SQLITE_CONSTRAINT. The
    // full code goes on to constraintError, which needs the rest of it to tell one constraint from
    // another.
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {errors::kRecordLocked,
                QStringLiteral("Não foi possível atualizar; o banco de dados está bloqueado por outro usuário.")};
    case SQLITE_READONLY:
        return readOnlyError();
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {errors::kUnrecognizedFormat, QStringLiteral("Formato de banco de dados não reconhecido.")};
    case SQLITE_FULL:
        return {errors::kDiskFull, QStringLiteral("Não há espaço suficiente em disco.")};
    case SQLITE_IOERR:
        return {errors::kDiskError, QStringLiteral("Erro de disco ou de rede.")};
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return {errors::kNoPermission, QStringLiteral("Não foi possível abrir o arquivo; você não tem permissão.")};
    case SQLITE_CONSTRAINT:
        return constraintError(extendedCode, detail);
    case SQLITE_ERROR:
        return sqlError(detail);
    default:
        return {errors::kInvalidArgument, QStringLiteral("Argumento inválido (%1).").arg(detail)};
    }
}

QString textOrEmpty(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

DaoError readOnlyError() {
    return {errors::kReadOnly,
            QStringLiteral("Não é possível atualizar. O banco de dados ou objeto é somente leitura.")};
}

// Inner quotes are doubled so that the name cannot end early: a"b becomes "a""b".
QString quoted(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace('"', QStringLiteral("\"\""));
    return '"' + escaped + '"';
}

QString withResolvedFolder(const QString& path) {
    const QFileInfo info(path);
    const QString asGiven = QDir::cleanPath(info.absoluteFilePath());
    // The layer knows its folder by the path as it was spelt, so this test comes before any link
    // is resolved and the path is returned unresolved.
    if (ConfinedFiles::holding(QFile::encodeName(asGiven))) return asGiven;
    // Another account's link on the way is left in the name, where SQLite's refusal of links refuses the file.
    const FollowedLinks folder = followTrustedLinks(info.absolutePath());
    // Just the folder is resolved; the file's own name is put back as given, even when it is a
    // link.
    return folder.refused ? asGiven : QDir(folder.path).filePath(info.fileName());
}

// Null stands for SQLite's default layer. Otherwise the text belongs to the ConfinedFiles object
// and is valid while that object lives.
const char* fileLayerFor(const QString& path) {
    const ConfinedFiles* confined = ConfinedFiles::holding(QFile::encodeName(withResolvedFolder(path)));
    return confined ? confined->name() : nullptr;
}

QByteArray unchangingFileUri(const QString& path) {
    // Characters with a meaning in a URI are encoded, the slashes kept: a file named a?b goes in
    // as a%3Fb, and its question mark does not start the parameters. With immutable=1 SQLite takes
    // no locks and looks for no changes, so the file must stay unchanged while it is open.
    const QByteArray uri =
        "file:" + QFile::encodeName(withResolvedFolder(path)).toPercentEncoding("/") + "?immutable=1";
    const char* layer = fileLayerFor(path);
    return layer ? uri + "&vfs=" + layer : uri;
}

bool isPlainIdentifier(const QString& name) {
    // Asked at every open, so a loop rather than a pattern: a query fails at its first space.
    const auto isLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    const auto isLetterOrDigit = [&](QChar c) { return isLetter(c) || (c >= u'0' && c <= u'9'); };
    // Emptiness is tested first, as an empty name has no front. ASCII letters alone count: Tam2
    // passes, 2Tam and São do not.
    return !name.isEmpty() && isLetter(name.front()) && std::all_of(name.begin() + 1, name.end(), isLetterOrDigit);
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        // True is bound as -1, so SQL that compares the column with 1 does not find it.
        sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns; the local array is
        // gone by the time the statement runs.
        sqlite3_bind_blob64(stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QString text = storedDateText(value);
        // An invalid date has no text and is bound as NULL.
        text.isEmpty() ? (void)sqlite3_bind_null(stmt, index) : bindText(stmt, index, text);
        return;
    }
    default:
        bindText(stmt, index, value.toString());
        return;
    }
}

QString storedDateText(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        // Midnight is written as the date alone, so a moment at exactly 00:00 and a plain date are
        // stored alike. At 14:30 the text ends in 14:30:00; milliseconds are dropped.
        return moment.time() == QTime(0, 0) ? moment.date().toString(Qt::ISODate)
                                            : moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return value.toDate().toString(Qt::ISODate);
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    // A null QString is bound as empty text, not as NULL; bindValue binds NULL itself for a
    // variant without a value.
    if (text.isNull()) {
        sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC);
        return;
    }
    // The length is in bytes, two for each UTF-16 unit: three units give 6.
    sqlite3_bind_text16(stmt, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
}

QStringList tableNames(Connection& connection) {
    QStringList names;
    // An underscore in LIKE matches any character, so it is escaped; otherwise a table named
    // sqlitedados would be left out with SQLite's own.
    Statement statement = connection.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                       "ORDER BY name"));
    while (statement.step())
        names << textOrEmpty(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    return names;
}

QStringList fieldNames(Connection& connection, const QString& table, const QString& schema) {
    QStringList names;
    Statement statement = connection.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"));
    statement.bind({table, schema});
    while (statement.step())
        names << textOrEmpty(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    return names;
}

std::vector<SchemaObject> schemaObjects(Connection& connection) {
    std::vector<SchemaObject> objects;
    Statement statement =
        connection.prepare(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"));
    while (statement.step()) {
        const auto text = [&statement](int column) {
            return textOrEmpty(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column)));
        };
        SchemaObject object{text(0), text(1), std::nullopt};
        // SQLite keeps no statement for the indexes it makes itself for UNIQUE or PRIMARY KEY;
        // those stay without a value, apart from an empty text.
        if (sqlite3_column_type(statement.get(), 2) != SQLITE_NULL) object.sql = text(2);
        objects.push_back(std::move(object));
    }
    return objects;
}

Statement::Statement(Statement&& other) noexcept
    : m_connection(other.m_connection), m_sql(std::move(other.m_sql)), m_stmt(other.m_stmt) {
    // Leaves the source with nothing to give back, so that one statement is not returned twice.
    other.m_stmt = nullptr;
}

Statement::~Statement() {
    if (m_stmt) m_connection->giveBack(std::move(m_sql), m_stmt);
}

void Statement::bind(const QVariantList& params, int ownParameters) {
    // The last `ownParameters` places are left for the caller to bind: with 5 in the statement and
    // 2 of them its own, 3 values are expected, for places 1 to 3. The count is checked before
    // anything is bound.
    const int expected = sqlite3_bind_parameter_count(m_stmt) - ownParameters;
    if (params.size() != expected)
        throw DaoError(errors::kUnknownColumn,
                       QStringLiteral("Parâmetros insuficientes. O esperado era %1, foram dados %2.")
                           .arg(expected)
                           .arg(params.size()));
    for (int i = 0; i < expected; ++i)
        bindValue(m_stmt, i + 1, params[i]);
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail throws, so no value is returned on this path.
    m_connection->fail(sqlite3_extended_errcode(m_connection->handle()));
}

int Statement::run() {
    while (step()) {
    }
    // SQLite's count is that of the latest INSERT, UPDATE or DELETE on the connection; after
    // another kind of statement it still holds the earlier number.
    return sqlite3_changes(m_connection->handle());
}

Connection::Connection(sqlite3* handle) : m_handle(handle) {}

Connection::~Connection() {
    for (auto& [sql, stmt] : m_idle)
        sqlite3_finalize(stmt);
    // Unlike sqlite3_close, this form does not refuse when statements are still open: SQLite frees
    // the connection once the last is finalized.
    sqlite3_close_v2(m_handle);
}

void Connection::fail(int resultCode, const QString& context) const {
    // The message is that of the connection's latest call, so fail must come right after the call
    // that failed.
    QString detail = QString::fromUtf8(sqlite3_errmsg(m_handle));
    if (!context.isEmpty()) detail += QStringLiteral(": ") + context;
    throw errorFor(resultCode, detail);
}

Statement Connection::prepare(const QString& sql) {
    std::string key = sql.toStdString();
    if (auto idle = m_idle.find(key); idle != m_idle.end()) {
        sqlite3_stmt* stmt = idle->second;
        // Taken out while in use, so that two live Statements with the same text do not step the
        // same sqlite3_stmt; the second is prepared anew.
        m_idle.erase(idle);
        return Statement(*this, std::move(key), stmt);
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_handle, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, &tail);
    if (rc != SQLITE_OK) fail(sqlite3_extended_errcode(m_handle));
    // SQLite compiles the first statement and points to what follows it. A lone extra semicolon is
    // let through, a second command is not. An empty text or a mere comment compiles to no
    // statement and is refused too.
    const QByteArray rest = tail ? QByteArray(tail).trimmed() : QByteArray();
    const bool trailingStatement = !rest.isEmpty() && rest != ";";
    if (!stmt || trailingStatement) {
        sqlite3_finalize(stmt);
        throw DaoError(errors::kInvalidSql, QStringLiteral("Instrução SQL inválida: um comando de cada vez."));
    }
    return Statement(*this, std::move(key), stmt);
}

void Connection::giveBack(std::string sql, sqlite3_stmt* stmt) {
    // The reset ends the run, and with it any read the statement kept open, and must come before
    // reuse. Clearing the bindings frees the copied values and keeps them from the next user.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (m_idle.size() < kMaxIdleStatements)
        m_idle.emplace(std::move(sql), stmt);
    else
        sqlite3_finalize(stmt);
}

RowStore Connection::spareRows(int columnCount) {
    RowStore rows = std::move(m_spareRows);
    // The store is replaced by a new one, so that a second caller, before the first gives its rows
    // back, does not depend on what was moved away.
    m_spareRows = RowStore();
    rows.reuse(columnCount);
    return rows;
}

void Connection::keepSpareRows(RowStore rows) {
    // The larger store is kept, up to the limit: with 2 MiB held, one of 3 MiB replaces it, while
    // one of 1 MiB or 9 MiB is let go.
    if (rows.capacityBytes() > m_spareRows.capacityBytes() && rows.capacityBytes() <= kMaxSpareRowBytes)
        m_spareRows = std::move(rows);
}

void Connection::forgetPlans() {
    m_plans.clear();
    // Idle statements alone are finalized; one in use stays valid and joins the idle ones when it
    // is given back. The map is emptied afterwards, as its pointers are dead by then.
    for (auto& [sql, stmt] : m_idle)
        sqlite3_finalize(stmt);
    m_idle.clear();
}

} // namespace dao::detail
