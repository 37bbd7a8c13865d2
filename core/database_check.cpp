#include "core/database_check.h"

#include "platform/dao/database.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char* const kProgramTables[] = {"EMPRESAS", "FUNCS", "HORAS", "Config"};
constexpr int kHeaderSize = 100;
const QByteArray kMagic("SQLite format 3\0", 16);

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

} // namespace

DatabaseCheck checkDatabaseFile(const QString& path) {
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
        const QStringList tables = database.TableNames();
        QStringList missing;
        for (const char* table : kProgramTables)
            if (!tables.contains(QString::fromLatin1(table), Qt::CaseInsensitive))
                missing << QString::fromLatin1(table);
        if (!missing.isEmpty())
            return failed(QStringLiteral("O arquivo '%1' não é um banco de dados do Horalis (faltam as tabelas %2).")
                              .arg(path, missing.join(QStringLiteral(", "))));
    } catch (const dao::DaoError& error) {
        return failed(QStringLiteral("O arquivo '%1' está danificado (%2).").arg(path, error.description()));
    }
    return {true, QString()};
}
