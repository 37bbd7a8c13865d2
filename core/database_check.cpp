#include "core/database_check.h"

#include "core/database_connection.h"
#include "platform/dao/database.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

const char* const kProgramTables[] = {"EMPRESAS", "FUNCS", "HORAS", "Config"};
constexpr int kHeaderSize = 100;
const QByteArray kMagic("SQLite format 3\0", 16);
// A foreign file may lack a hundred fields; the first few tell the user enough.
constexpr int kFieldsNamed = 5;

DatabaseCheck failed(const QString& problem) {
    return {false, problem};
}

quint32 bigEndian(const QByteArray& bytes, int offset, int size) {
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | static_cast<quint8>(bytes[offset + i]);
    return value;
}

// The size the file's own header promises: pages times page size (0 when the header does not say).
qint64 promisedSize(const QByteArray& header) {
    const quint32 pageSize = bigEndian(header, 16, 2) == 1 ? 65536 : bigEndian(header, 16, 2);
    const bool pageCountValid = bigEndian(header, 92, 4) == bigEndian(header, 24, 4);
    return pageCountValid ? qint64(pageSize) * bigEndian(header, 28, 4) : 0;
}

QByteArray headerOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kHeaderSize) : QByteArray();
}

QStringList missingTables(const dao::Database& database) {
    const QStringList tables = database.TableNames();
    QStringList missing;
    for (const char* table : kProgramTables)
        if (!tables.contains(QString::fromLatin1(table), Qt::CaseInsensitive)) missing << QString::fromLatin1(table);
    return missing;
}

bool addedAtStart(const QString& table, const QString& field) {
    for (const modHoralis::AddedField& added : modHoralis::kFieldsAddedAtStart)
        if (table.compare(QLatin1String(added.table), Qt::CaseInsensitive) == 0 &&
            field.compare(QLatin1String(added.field), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// "TABLE.field" for every field of the delivered schema that the database lacks.
QStringList missingFields(const dao::Database& database) {
    QStringList missing;
    for (const dao::TableFields& wanted : dao::tablesOfSchema(deliveredSchema())) {
        const QStringList present = database.FieldNames(wanted.table);
        for (const QString& field : wanted.fields)
            if (!present.contains(field, Qt::CaseInsensitive) && !addedAtStart(wanted.table, field))
                missing << wanted.table + '.' + field;
    }
    return missing;
}

// SQLite's own: the AUTOINCREMENT counters, the indexes behind UNIQUE, what ANALYZE keeps.
bool ownedBySqlite(const dao::SchemaObject& object) {
    return (object.type == QLatin1String("table") || object.type == QLatin1String("index")) &&
           object.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

bool sameObject(const dao::SchemaObject& a, const dao::SchemaObject& b) {
    return a.type == b.type && a.name.compare(b.name, Qt::CaseInsensitive) == 0;
}

QString kindName(const QString& type) {
    if (type == QLatin1String("trigger")) return QStringLiteral("gatilho");
    if (type == QLatin1String("view")) return QStringLiteral("visão");
    if (type == QLatin1String("table")) return QStringLiteral("tabela");
    if (type == QLatin1String("index")) return QStringLiteral("índice");
    return QStringLiteral("objeto");
}

// The kinds of object the database holds that the program never makes: a trigger would run with the
// program's own saves (one that empties FUNCS when a day is saved), a view or a table is nobody's data.
// Only kinds are named; a name from the file has no place in a message.
QStringList foreignObjectKinds(const dao::Database& database) {
    std::vector<dao::SchemaObject> ours = dao::objectsOfSchema(deliveredSchema());
    ours.push_back({QStringLiteral("index"), QString::fromLatin1(modHoralis::kIndexAddedAtStart)});
    ours.push_back({QStringLiteral("table"), dao::kPasswordTable});
    QStringList kinds;
    for (const dao::SchemaObject& object : database.SchemaObjects()) {
        const bool known = ownedBySqlite(object) || std::any_of(ours.begin(), ours.end(), [&](const auto& our) {
                               return sameObject(our, object);
                           });
        if (!known && !kinds.contains(kindName(object.type))) kinds << kindName(object.type);
    }
    return kinds;
}

QString listed(const QStringList& names) {
    QString text = names.mid(0, kFieldsNamed).join(QStringLiteral(", "));
    if (names.size() > kFieldsNamed) text += QStringLiteral(" e mais %1").arg(names.size() - kFieldsNamed);
    return text;
}

// What a copy of the program's database needs to take the place of the one in use.
DatabaseCheck installable(const dao::Database& database, const QString& path, const QString& connect) {
    // Installed, a file with another password would not open at the next start (3031).
    database.verifyPassword(connect);
    const QStringList fieldsMissing = missingFields(database);
    if (!fieldsMissing.isEmpty())
        return failed(QStringLiteral("O arquivo '%1' não é um banco de dados do Horalis (faltam as colunas %2).")
                          .arg(path, listed(fieldsMissing)));
    const QStringList foreign = foreignObjectKinds(database);
    if (!foreign.isEmpty())
        return failed(QStringLiteral("O arquivo '%1' está danificado (tem objetos que não são do Horalis: %2).")
                          .arg(path, foreign.join(QStringLiteral(", "))));
    // A file without a password opens with any, where this installation's open only with its own.
    if (!dao::passwordOf(connect).isEmpty() && !database.isPasswordProtected())
        return failed(QStringLiteral("O arquivo '%1' está danificado (não tem a senha de banco de dados).").arg(path));
    return {true, QString()};
}

// What checkDatabaseFile checks, and with `connect` what checkRestorableDatabase adds.
DatabaseCheck check(const QString& path, const std::optional<QString>& connect) {
    const QFileInfo info(path);
    if (!info.isFile()) return failed(QStringLiteral("O arquivo '%1' não foi encontrado.").arg(path));
    const QByteArray header = headerOf(path);
    if (header.size() < kHeaderSize || !header.startsWith(kMagic))
        return failed(QStringLiteral("O arquivo '%1' não é um banco de dados.").arg(path));
    // A copy cut short still opens; its header promises more pages than the file holds.
    if (info.size() < promisedSize(header)) return failed(QStringLiteral("O arquivo '%1' está incompleto.").arg(path));
    try {
        dao::Database database = dao::Database::openReadOnly(path);
        const QString integrity =
            database.OpenRecordset(QStringLiteral("PRAGMA integrity_check(1)")).Fields(0).Value().toString();
        if (integrity != QLatin1String("ok"))
            return failed(QStringLiteral("O arquivo '%1' está danificado (%2).").arg(path, integrity));
        const QStringList tablesMissing = missingTables(database);
        if (!tablesMissing.isEmpty())
            return failed(QStringLiteral("O arquivo '%1' não é um banco de dados do Horalis (faltam as tabelas %2).")
                              .arg(path, tablesMissing.join(QStringLiteral(", "))));
        return connect ? installable(database, path, *connect) : DatabaseCheck{true, QString()};
    } catch (const dao::DaoError& error) {
        if (error.number() == dao::errors::kInvalidPassword)
            return failed(QStringLiteral("O arquivo '%1' está protegido por outra senha de banco de dados.").arg(path));
        return failed(QStringLiteral("O arquivo '%1' está danificado (%2).").arg(path, error.description()));
    }
}

} // namespace

DatabaseCheck checkDatabaseFile(const QString& path) {
    return check(path, std::nullopt);
}

DatabaseCheck checkRestorableDatabase(const QString& path) {
    return check(path, databaseConnectString());
}
