#include "core/restore_log.h"

#include "core/database_connection.h"
#include "platform/dao/database.h"
#include "platform/failure_texts.h"
#include "platform/vb_error.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <ctime>
#include <sys/stat.h>

namespace restore_log {
namespace {

constexpr Moment kNanosecondsPerSecond = 1000000000;

} // namespace

Moment now() {
    struct timespec time {};
    // The kernel stamps a file's times from its coarse clock: read from the same one, a copy put in place after a
    // restore is never stamped before it.
    ::clock_gettime(CLOCK_REALTIME_COARSE, &time);
    return Moment{time.tv_sec} * kNanosecondsPerSecond + time.tv_nsec;
}

std::optional<Moment> placedAt(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return Moment{status.st_ctim.tv_sec} * kNanosecondsPerSecond + status.st_ctim.tv_nsec;
}

QString shown(Moment moment) {
    return QDateTime::fromMSecsSinceEpoch(moment / 1000000, Qt::UTC)
        .toLocalTime()
        .toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss"));
}

QByteArray digestOf(const QString& path) {
    QFile file(path);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file))
        throw VbError(
            vb_errors::kPathFileAccessError,
            QStringLiteral("Não foi possível ler %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return digest.result().toHex();
}

void record(const QString& path, Moment at, const QByteArray& copyDigest) {
    try {
        dao::Database database = dao::Database::open(path, databaseConnectString(), dao::Database::AtLink::Refuse);
        dao::Transaction recording(database);
        database.Execute(
            QString(kSchema).replace(QStringLiteral("CREATE TABLE"), QStringLiteral("CREATE TABLE IF NOT EXISTS")));
        database.Execute(
            QStringLiteral("INSERT INTO %1 (restored_at, copy_digest) VALUES (?, ?)").arg(kTable),
            {qlonglong(at), copyDigest.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(copyDigest))});
        recording.commit();
    } catch (const dao::DaoError& error) {
        throw VbError(vb_errors::kPathFileAccessError,
                      QStringLiteral("Não foi possível registrar a restauração: %1").arg(error.description()));
    }
}

History historyOf(const QString& database, const QByteArray& copyDigest) {
    History history;
    try {
        dao::Database opened = dao::Database::open(database, databaseConnectString());
        if (!opened.TableNames().contains(kTable, Qt::CaseInsensitive)) return history;
        // A moment that is no whole number was not written by the program, and tells nothing of when.
        dao::Recordset found = opened.OpenRecordset(
            QStringLiteral("SELECT max(CASE WHEN typeof(restored_at) = 'integer' THEN restored_at END), "
                           "count(CASE WHEN copy_digest = ?1 THEN 1 END), "
                           "max(CASE WHEN copy_digest = ?1 AND typeof(restored_at) = 'integer' THEN restored_at END) "
                           "FROM %1")
                .arg(kTable),
            {QString::fromLatin1(copyDigest)});
        const auto moment = [&found](int field) -> std::optional<Moment> {
            const QVariant value = found.Fields(field).Value();
            if (!value.isValid() || value.isNull()) return std::nullopt;
            return value.toLongLong();
        };
        history.lastRestore = moment(0);
        history.copyInstalled = found.Fields(1).Value().toLongLong() > 0;
        history.copyInstalledAt = moment(2);
    } catch (const dao::DaoError&) {
        // Nothing recorded can be read: the copy is taken as new, as it was before restores were recorded.
    }
    return history;
}

} // namespace restore_log
