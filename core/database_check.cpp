#include "core/database_check.h"

#include "core/database_connection.h"
#include "core/database_rows.h"
#include "core/program_schema.h"
#include "core/row_limits.h"
#include "platform/dao/database.h"
#include "platform/dao/program_functions.h"
#include "platform/database_files.h"
#include "platform/plain_file.h"
#include "platform/working_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

constexpr int kHeaderSize = 100;
const QByteArray kMagic("SQLite format 3\0", 16);
constexpr int kWriteVersionAt = 18;
constexpr int kReadVersionAt = 19;
constexpr int kLastFormatVersion = 2;
// A foreign file may lack a hundred fields, or hold a hundred tables; the first few tell the user enough.
constexpr int kItemsNamed = 5;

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

// The codes the program keeps in its own variables: a company's in 16 bits, an employee's in 32, the highest of each
// included. A counter past them has handed out a code the program cannot hold; one at the highest code is the
// program's, and its register refuses the next (and SQLite's own limit makes every new row fail, as a full disk).
struct CodeKey {
    const char* table;
    qint64 highest;
};
constexpr CodeKey kCodeKeys[] = {{"EMPRESAS", row_limits::kHighestCompanyCode},
                                 {"FUNCS", row_limits::kHighestEmployeeCode}};

bool hasSequenceTable(const std::vector<dao::SchemaObject>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](const dao::SchemaObject& object) {
        return object.type == QLatin1String("table") && object.name == QLatin1String("sqlite_sequence");
    });
}

// Each program table's counter and highest code must be codes the program holds.
QStringList codesOutOfRange(dao::Database& database, const std::vector<dao::SchemaObject>& objects) {
    QStringList problems;
    for (const CodeKey& key : kCodeKeys) {
        const QString table = QString::fromLatin1(key.table);
        const QString range = QStringLiteral("de 1 a %1").arg(key.highest);
        if (hasSequenceTable(objects)) {
            dao::Recordset counters = database.OpenRecordset(
                QStringLiteral("SELECT seq, typeof(seq) FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"), {table});
            for (; !counters.Eof(); counters.MoveNext()) {
                const QVariant seq = counters.Fields(0).Value();
                // A counter kept as text ('9') is no number to SQLite, which would start it again from 0.
                if (counters.Fields(1).Value().toString() != QLatin1String("integer"))
                    problems << QStringLiteral("o contador de códigos da tabela %1 não é um número (%2)")
                                    .arg(table, seq.isValid()
                                                    ? QStringLiteral("'%1'").arg(shownFromFile(seq.toString()))
                                                    : QStringLiteral("vazio"));
                else if (seq.toLongLong() < 0 || seq.toLongLong() > key.highest)
                    problems << QStringLiteral("o contador de códigos da tabela %1 está em %2, e os códigos do "
                                               "Horalis vão %3")
                                    .arg(table, seq.toString(), range);
            }
        }
        const QVariant highestCode =
            database.OpenRecordset(QStringLiteral("SELECT max(Codigo) FROM %1").arg(table)).Fields(0).Value();
        if (highestCode.isValid() && highestCode.toLongLong() > key.highest)
            problems << QStringLiteral("a tabela %1 tem o código %2, e os códigos do Horalis vão %3")
                            .arg(table, highestCode.toString(), range);
    }
    return problems;
}

QString listed(const QStringList& items, const QString& separator = QStringLiteral(", ")) {
    QString text = items.mid(0, kItemsNamed).join(separator);
    if (items.size() > kItemsNamed) text += QStringLiteral(" e mais %1").arg(items.size() - kItemsNamed);
    return text;
}

// What a copy of the program's database needs to take the place of the one in use.
DatabaseCheck installable(dao::Database& database, const QString& path, const QString& connect) {
    // Installed, a file with another password would not open at the next start (3031).
    database.verifyPassword(connect);
    const std::vector<dao::SchemaObject> objects = database.SchemaObjects();
    const SchemaComparison schema = compareWithProgramSchema(objects);
    if (!schema.missingColumns.isEmpty())
        return failed(QStringLiteral("O arquivo '%1' não é um banco de dados do Horalis (faltam as colunas %2).")
                          .arg(path, listed(schema.missingColumns)));
    // A trigger would run with the program's own saves (one that empties FUNCS when a day is saved); a view or a
    // table is nobody's data.
    if (!schema.foreignObjects.isEmpty())
        return failed(QStringLiteral("O arquivo '%1' tem objetos que não são do Horalis: %2.")
                          .arg(path, listed(schema.foreignObjects)));
    if (!schema.changedDefinitions.isEmpty())
        return failed(QStringLiteral("O arquivo '%1' não tem a estrutura que o Horalis dá ao banco de dados: %2.")
                          .arg(path, listed(schema.changedDefinitions, QStringLiteral("; "))));
    const QStringList codes = codesOutOfRange(database, objects);
    if (!codes.isEmpty())
        return failed(QStringLiteral("O arquivo '%1' tem códigos fora dos limites do Horalis: %2.")
                          .arg(path, listed(codes, QStringLiteral("; "))));
    const QString unfitRow = firstUnfitRow(database);
    if (!unfitRow.isEmpty())
        return failed(QStringLiteral("O arquivo '%1' tem dados que o Horalis não pode usar: %2.").arg(path, unfitRow));
    // A file without a password opens with any, where this installation's open only with its own.
    if (!dao::passwordOf(connect).isEmpty() && !database.isPasswordProtected())
        return failed(
            QStringLiteral("O arquivo '%1' não tem a senha de banco de dados que esta instalação usa.").arg(path));
    return {true, QString()};
}

// What checkDatabaseFile checks, and with `connect` what checkRestorableDatabase adds.
DatabaseCheck check(const QString& path, const std::optional<QString>& connect) {
    // The file checked is the file at this name, and the file as it stands: a link leads to another, and a journal
    // beside it holds the other half of a transaction, which the check's open would not read. A working file is looked
    // at in the folder held, as SQLite opens it.
    const QString file = heldPathOf(path);
    const QString notAFile = notAPlainFile(file);
    if (!notAFile.isEmpty()) return failed(QStringLiteral("'%1' não é um arquivo comum: é %2.").arg(path, notAFile));
    if (hasUnfinishedTransaction(file))
        return failed(QStringLiteral("O arquivo '%1' tem uma transação inacabada ao lado dele (%2), e não pode ser "
                                     "verificado como está.")
                          .arg(path, companionsOf(file).replaceInStrings(file, path).join(QStringLiteral(", "))));
    const QFileInfo info(file);
    if (!info.isFile()) return failed(QStringLiteral("O arquivo '%1' não foi encontrado.").arg(path));
    const QByteArray header = headerOf(file);
    if (header.size() < kHeaderSize || !header.startsWith(kMagic))
        return failed(QStringLiteral("O arquivo '%1' não é um banco de dados.").arg(path));
    // A format version past 2 (a rollback journal, a write-ahead log) is a later SQLite's: this one does not read the
    // file, or reads it and quietly refuses every write.
    if (const int readVersion = quint8(header[kReadVersionAt]); readVersion > kLastFormatVersion)
        return failed(
            QStringLiteral("O arquivo '%1' é um banco de dados num formato do SQLite mais novo, que o Horalis "
                           "não sabe ler (versão de leitura %2 no cabeçalho do arquivo).")
                .arg(path)
                .arg(readVersion));
    if (const int writeVersion = quint8(header[kWriteVersionAt]); writeVersion > kLastFormatVersion)
        return failed(
            QStringLiteral("O arquivo '%1' é um banco de dados num formato do SQLite mais novo, que o Horalis "
                           "pode ler mas não gravar, e nada poderia ser lançado nele (versão de gravação %2 "
                           "no cabeçalho do arquivo).")
                .arg(path)
                .arg(writeVersion));
    // A copy cut short still opens; its header promises more pages than the file holds.
    if (info.size() < promisedSize(header)) return failed(QStringLiteral("O arquivo '%1' está incompleto.").arg(path));
    // The program's connections cannot read a schema that calls its own functions, nor run its integrity check: such
    // an object is named, as other objects the program does not make are, and never taken for damage.
    const std::vector<dao::ObjectCallingProgram> calling = dao::objectsCallingProgramFunctions(path);
    if (!calling.empty())
        return failed(
            QStringLiteral("O arquivo '%1' tem definições que não são do Horalis e que chamam funções dele: %2.")
                .arg(path, dao::describedObjects(calling)));
    try {
        dao::Database database = dao::Database::openReadOnly(path);
        const QString found =
            database.OpenRecordset(QStringLiteral("PRAGMA integrity_check(1)")).Fields(0).Value().toString();
        if (found != QLatin1String("ok"))
            return failed(
                QStringLiteral("O arquivo '%1' está danificado: a verificação de integridade do banco de dados "
                               "encontrou erros (%2).")
                    .arg(path, shownFromFile(found)));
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
