#include "platform/dao/database.h"

#include "platform/dao/confined_files.h"
#include "platform/dao/connection.h"
#include "platform/dao/program_functions.h"
#include "platform/dao/row_reader.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/password_hash.h"
#include "platform/plain_file.h"
#include "platform/working_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace dao {
namespace {

int g_busyTimeout = 3000;

QString columnText(sqlite3_stmt* stmt, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
}

DaoError fileInUse(const QString& path) {
    return {errors::kFileInUse, QStringLiteral("Não foi possível usar '%1'; o arquivo já está em uso.").arg(path)};
}

// `why`, when known, in words that follow a colon: SQLite's reason, or ours.
DaoError unrecognizedFormat(const QString& path, const QString& why = QString()) {
    if (why.isEmpty())
        return {errors::kUnrecognizedFormat,
                QStringLiteral("Formato de banco de dados não reconhecido '%1'.").arg(path)};
    return {errors::kUnrecognizedFormat,
            QStringLiteral("Formato de banco de dados não reconhecido '%1': %2.").arg(path, why)};
}

// The file's name with its folder's links resolved: SQLite's refusal of links (SQLITE_OPEN_NOFOLLOW) looks at every
// part of the name, and only the file's own name is to be refused.
QByteArray withoutLinks(const QString& path) {
    return QFile::encodeName(detail::withResolvedFolder(path));
}

// A name SQLite would read as a URI ("file:…", relative) taken as the file's own name.
QByteArray notAnUri(const QByteArray& name) {
    return name.startsWith("file:") ? "./" + name : name;
}

// What the open or the first read of the file at `path` on `handle` failed with (`probe`), SQLite's message kept: a
// file SQLite refuses to read as a database, damaged, with a header field it does not read (the schema's format past
// its own) or a schema it cannot parse, is one not recognised (3343), never a statement of the program's; a read that
// failed is the disk's (3043).
DaoError refusedAtOpen(sqlite3* handle, int probe, const QString& path) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    switch (probe & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
        return unrecognizedFormat(path, sqliteFailureText(SQLITE_NOTADB, message));
    case SQLITE_IOERR:
        return {errors::kDiskError,
                QStringLiteral("Não foi possível ler '%1': %2.").arg(path, sqliteFailureText(probe, message))};
    default:
        return detail::errorFor(probe, message + QStringLiteral(": ") + path);
    }
}

// Opens and probes at once: SQLite defers reading the file, and a lock or a foreign file must be
// reported here, where the program tells the user, and not at some later query.
// Raises for what is no database file to open at `path`: nothing there, or an empty file, which would pass for an
// empty SQLite database (no program of ours writes one); with `plainOnly`, anything but a plain file, a link included.
void requireDatabaseFile(const QString& path, bool plainOnly) {
    const QString file = heldPathOf(path);
    if (plainOnly) {
        const QString found = notAPlainFile(file);
        if (!found.isEmpty())
            throw DaoError(errors::kFileNotFound,
                           QStringLiteral("'%1' não é um arquivo comum; é %2, e não foi aberto.").arg(path, found));
    }
    const QFileInfo info(file);
    if (!info.isFile())
        throw DaoError(errors::kFileNotFound, QStringLiteral("Não foi possível localizar o arquivo '%1'.").arg(path));
    if (info.size() == 0) throw unrecognizedFormat(path, QStringLiteral("o arquivo está vazio"));
}

std::shared_ptr<detail::Connection> connect(const QString& path, int flags, const QByteArray& name) {
    requireDatabaseFile(path, flags & SQLITE_OPEN_NOFOLLOW);

    sqlite3* handle = nullptr;
    // Each connection is used by the one user-interface thread, so SQLite need not lock around every call.
    const int rc = sqlite3_open_v2(name.constData(), &handle, flags | SQLITE_OPEN_NOMUTEX, detail::fileLayerFor(path));
    auto connection = std::make_shared<detail::Connection>(handle);
    if (rc != SQLITE_OK) throw refusedAtOpen(handle, rc, path);
    sqlite3_extended_result_codes(handle, 1);
    detail::registerPtbrCollation(handle);
    detail::registerUtf16Length(handle);
    detail::registerValueChecks(handle);
    detail::registerRowHanding(handle);
    sqlite3_busy_timeout(handle, g_busyTimeout);

    const int probe = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if ((probe & 0xff) == SQLITE_BUSY || (probe & 0xff) == SQLITE_LOCKED) throw fileInUse(path);
    if (probe != SQLITE_OK) {
        // SQLite refuses to read a schema that calls the program's functions on the program's connections. The
        // schema looked into is that of the file opened, the one a link leads to when links are followed.
        const bool followed = !(flags & SQLITE_OPEN_NOFOLLOW);
        const std::vector<ObjectCallingProgram> calling =
            objectsCallingProgramFunctions(followed ? QFileInfo(path).canonicalFilePath() : path);
        if (!calling.empty())
            throw DaoError(errors::kUnrecognizedFormat, databaseCallingProgramFunctions(path, calling));
    }
    if (probe != SQLITE_OK) throw refusedAtOpen(handle, probe, path);
    return connection;
}

bool hasTable(detail::Connection& connection, const QString& table) {
    detail::Statement statement =
        connection.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    statement.bind({table});
    return statement.step();
}

// The stored hash of the file's password; none for a file that was never protected.
std::optional<QString> storedPasswordHash(detail::Connection& connection) {
    if (!hasTable(connection, kPasswordTable)) return std::nullopt;
    detail::Statement statement = connection.prepare(QStringLiteral("SELECT hash FROM %1").arg(kPasswordTable));
    if (!statement.step()) return std::nullopt;
    return columnText(statement.get(), 0);
}

// A file without the password record was never protected, and opens with any connect string, as
// an unprotected file does under Jet. A record in the form the layer writes that no password can match (edited by
// hand) is damage, not another password: whoever says so sends the user looking for a password nobody has. A record
// of another form is another version's (a newer one's, sharing the database during an upgrade), which this one
// cannot check: told as that, never as damage, which a restore would be offered to mend.
void checkPassword(detail::Connection& connection, const QString& password, const QString& path) {
    const std::optional<QString> hash = storedPasswordHash(connection);
    if (!hash) return;
    if (password_hash::namesAnotherFormThanSaltedSha256(*hash))
        throw DaoError(errors::kWrittenByAnotherVersion,
                       QStringLiteral("O banco de dados '%1' guarda a sua senha numa forma que esta versão do Horalis "
                                      "não conhece: ela foi gravada por outra versão, talvez mais nova, do Horalis.")
                           .arg(path));
    if (!password_hash::isWellFormedSaltedSha256(*hash))
        throw DaoError(errors::kUnrecognizedFormat,
                       QStringLiteral("O registro da senha do banco de dados '%1' está danificado: nenhuma senha o "
                                      "abre.")
                           .arg(path));
    if (!password_hash::verifySaltedSha256(*hash, password))
        throw DaoError(errors::kInvalidPassword, QStringLiteral("Senha inválida."));
}

// SQLite's failure in a working folder (platform/working_file.h). Everything there is the program's own, made by it:
// a file SQLite cannot open or may not write there is never a permission the user lacks, but what the files brought
// (a log of another format version, a journal it refuses), told in SQLite's words. A full disk and an I/O error are
// this machine's.
DaoError refusedInWorkingFolder(int resultCode) {
    QString why = sqliteFailureText(resultCode);
    why[0] = why.at(0).toUpper();
    why += u'.';
    switch (resultCode & 0xff) {
    case SQLITE_FULL:
        return {errors::kDiskFull, why};
    case SQLITE_IOERR:
        return {errors::kDiskError, why};
    default:
        return {errors::kUnrecognizedFormat, why};
    }
}

// Queries planned before a change of structure would read the old columns.
bool changesStructure(const QString& sql) {
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

} // namespace

void setBusyTimeout(int milliseconds) {
    g_busyTimeout = milliseconds;
}
int busyTimeout() {
    return g_busyTimeout;
}

QString passwordOf(const QString& connect) {
    for (const QString& part : connect.split(';')) {
        const qsizetype equals = part.indexOf('=');
        if (equals > 0 && part.left(equals).trimmed().compare(QLatin1String("pwd"), Qt::CaseInsensitive) == 0)
            return part.mid(equals + 1);
    }
    return QString();
}

void rollBackUnfinishedWrite(const QString& path) {
    if (!QFileInfo::exists(path + kJournalSuffix)) return;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(withoutLinks(path).constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(handle, g_busyTimeout);
        // SQLite rolls a hot journal back as it takes its first lock. A journal whose writer was killed before its
        // header was on the disk holds nothing to roll back, and SQLite leaves it beside the file until its own next
        // write transaction takes it over and removes it: one is begun and rolled back here, as over an empty
        // database (set before anything is read), so that a file SQLite cannot read as one gets it too. It journals
        // the first page and writes nothing into the file.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_RESET_DATABASE, 1, static_cast<int*>(nullptr));
        if (sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(handle);
}

void rollInCompanions(const QString& path) {
    const QByteArray name = withoutLinks(path);
    const detail::ConfinedFiles* confined = detail::ConfinedFiles::holding(name);
    if (!confined)
        throw DaoError(errors::kDiskError, QStringLiteral("'%1' não está numa pasta de trabalho.").arg(path));
    const auto tooLarge = [&] {
        return DaoError(errors::kDatabaseTooLarge,
                        QStringLiteral("O arquivo '%1' passaria do tamanho permitido.").arg(path));
    };
    {
        sqlite3* handle = nullptr;
        const int opened =
            sqlite3_open_v2(name.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, confined->name());
        detail::Connection connection(handle);
        const auto require = [&](int rc) {
            if (rc == SQLITE_OK) return;
            if (confined->keptFromGrowing()) throw tooLarge();
            throw refusedInWorkingFolder(rc);
        };
        require(opened);
        sqlite3_extended_result_codes(handle, 1);
        // The header alone, not the schema, which may call functions a connection without the program's lacks.
        require(sqlite3_exec(handle, "PRAGMA schema_version", nullptr, nullptr, nullptr));
        // A log is rolled in by a checkpoint: the one SQLite makes as the connection closes says nothing of a failure.
        require(sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr));
    }
    if (confined->keptFromGrowing()) throw tooLarge();
    if (!removeCompanions(heldPathOf(path)))
        throw DaoError(errors::kDiskError, QStringLiteral("Não foi possível remover o que está ao lado de '%1' (%2).")
                                               .arg(path, systemFailureText(errno)));
}

Database Database::open(const QString& path, const QString& connectString) {
    Database database = openWritable(path);
    checkPassword(database.connection(), passwordOf(connectString), path);
    return database;
}

Database Database::openWritable(const QString& path) {
    // URIs are taken so that a copy can be attached read-only (attachUnchanging); the file's own name is never read as
    // one.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI;
    auto connection = connect(path, flags | SQLITE_OPEN_NOFOLLOW, notAnUri(withoutLinks(path)));
    // SQLite quietly falls back to reading when it may not write; the program needs to write. On a file system
    // mounted read-only (a share mounted so) no permission is to blame.
    if (sqlite3_db_readonly(connection->handle(), "main") == 1) {
        const bool writable = ::access(QFile::encodeName(path).constData(), W_OK) == 0;
        // No permission is missing where the file may be written: SQLite only reads a file whose header asks for a
        // way of writing it does not know (a write version past its own), which is one not recognised.
        if (writable)
            throw unrecognizedFormat(
                path, sqliteFailureText(SQLITE_NOTADB, QStringLiteral("o cabeçalho pede uma versão de gravação que o "
                                                                      "SQLite não conhece")));
        const bool readOnlyMount = errno == EROFS;
        throw DaoError(errors::kNoPermission,
                       readOnlyMount ? QStringLiteral("Não foi possível abrir '%1' para gravação: ele está num sistema "
                                                      "de arquivos montado somente para leitura.")
                                           .arg(path)
                                     : QStringLiteral("Não foi possível abrir '%1' para gravação; você não tem "
                                                      "permissão.")
                                           .arg(path));
    }
    // The file may lie in a shared folder, where a write-ahead log does not work; a file that another
    // program switched to WAL stays readable, so a refusal here is left alone.
    sqlite3_exec(connection->handle(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    return Database(path, std::move(connection));
}

Database Database::openReadOnly(const QString& path) {
    return Database(path, connect(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                  detail::unchangingFileUri(path)));
}

void Database::verifyPassword(const QString& connectString) const {
    checkPassword(connection(), passwordOf(connectString), m_path);
}

bool Database::isPasswordProtected() const {
    return storedPasswordHash(connection()).has_value();
}

void Database::attachUnchanging(const QString& path, const QString& schema) {
    detail::Connection& attaching = connection();
    requireDatabaseFile(path, true);
    try {
        Execute(QStringLiteral("ATTACH ? AS %1").arg(detail::quoted(schema)),
                {QString::fromUtf8(detail::unchangingFileUri(path) + "&mode=ro")});
        // SQLite reads the schema of what it attached only when first asked.
        OpenRecordset(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(detail::quoted(schema)));
    } catch (const DaoError& error) {
        if (error.number() != errors::kUnrecognizedFormat) throw;
        try {
            detach(schema);
        } catch (const DaoError&) {
            // Not attached after all: nothing to undo.
        }
        throw unrecognizedFormat(path);
    }
    attaching.forgetPlans();
}

void Database::detach(const QString& schema) {
    Execute(QStringLiteral("DETACH %1").arg(detail::quoted(schema)));
    connection().forgetPlans();
}

Database::Database(QString path, std::shared_ptr<detail::Connection> connection)
    : m_path(std::move(path)), m_connection(std::move(connection)) {}

Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

void Database::Close() {
    m_connection.reset();
}

sqlite3* detail::handleOf(Database& database) {
    return database.connection().handle();
}

detail::Connection& Database::connection() const {
    if (!m_connection) throw DaoError(errors::kInvalidArgument, QStringLiteral("O banco de dados já foi fechado."));
    return *m_connection;
}

Recordset Database::OpenRecordset(const QString& sqlOrTable, const QVariantList& params) {
    connection();
    return Recordset(m_connection, sqlOrTable, params);
}

int Database::Execute(const QString& sql, const QVariantList& params) {
    detail::Connection& c = connection();
    int changed = 0;
    {
        detail::Statement statement = c.prepare(sql);
        statement.bind(params);
        changed = statement.run();
    }
    if (changesStructure(sql)) c.forgetPlans();
    return changed;
}

qint64 Database::LastInsertedRowId() const {
    return sqlite3_last_insert_rowid(connection().handle());
}

void Database::BeginTrans() {
    Execute(QStringLiteral("BEGIN IMMEDIATE"));
}
void Database::CommitTrans() {
    Execute(QStringLiteral("COMMIT"));
}
void Database::Rollback() {
    Execute(QStringLiteral("ROLLBACK"));
}
bool Database::InTransaction() const {
    return sqlite3_get_autocommit(connection().handle()) == 0;
}

QStringList Database::TableNames() const {
    return detail::tableNames(connection());
}

QStringList Database::FieldNames(const QString& table, const QString& schema) const {
    return detail::fieldNames(connection(), table, schema);
}

std::vector<SchemaObject> Database::SchemaObjects() const {
    return detail::schemaObjects(connection());
}

void Database::AppendField(const QString& table, const QString& field, FieldType type, int textSize) {
    if (!detail::isPlainIdentifier(table) || !detail::isPlainIdentifier(field) || type == FieldType::Variant)
        throw DaoError(errors::kInvalidArgument, QStringLiteral("Argumento inválido."));
    const QStringList existing = FieldNames(table);
    if (existing.isEmpty())
        throw DaoError(errors::kItemNotFound, QStringLiteral("Item não encontrado nesta coleção (%1).").arg(table));
    if (existing.contains(field, Qt::CaseInsensitive))
        throw DaoError(errors::kFieldExists,
                       QStringLiteral("Não é possível definir o campo '%1' mais de uma vez.").arg(field));
    Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                .arg(detail::quoted(table), detail::quoted(field), declarationOf(type, textSize)));
}

Transaction::Transaction(Database& database) : m_database(database) {
    m_database.BeginTrans();
}

Transaction::~Transaction() {
    if (m_done) return;
    // Already unwinding from the failure that stopped the save; a failed rollback leaves SQLite
    // to roll the journal back itself.
    try {
        m_database.Rollback();
    } catch (const DaoError&) {
    }
}

void Transaction::commit() {
    m_database.CommitTrans();
    m_done = true;
}

QString quoted(const QString& identifier) {
    return detail::quoted(identifier);
}

ReadTransaction::ReadTransaction(Database& database) : m_database(database) {
    m_database.Execute(QStringLiteral("BEGIN"));
}

ReadTransaction::~ReadTransaction() {
    try {
        m_database.Execute(QStringLiteral("COMMIT"));
    } catch (const DaoError&) {
        // Nothing was written: a transaction left open ends with the connection, which keeps no lock then.
    }
}

Attached::Attached(Database& database, const QString& path, const QString& schema)
    : m_database(database), m_schema(schema) {
    m_database.attachUnchanging(path, m_schema);
}

Attached::~Attached() {
    try {
        m_database.detach(m_schema);
    } catch (const DaoError&) {
        // Left attached, read-only, until the connection closes.
    }
}

} // namespace dao
