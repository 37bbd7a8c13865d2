#include "core/waiting_restore.h"

#include "core/config_file.h"
#include "core/database_connection.h"
#include "core/settings_keys.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"

#include <QCryptographicHash>
#include <QFile>
#include <sys/stat.h>

namespace {

// SQLite's file change counter (bytes 24 to 27 of the header), which every write transaction on a database with a
// rollback journal moves on, and byte 18, which is 2 for a database kept with a write-ahead log.
constexpr int kHeaderSize = 100;
constexpr int kChangeCounterOffset = 24;
constexpr int kChangeCounterSize = 4;
constexpr int kWriteVersionOffset = 18;
// A fingerprint's length in hexadecimal digits, within the 50 characters Config.cfg keeps of a value.
constexpr int kFingerprintDigits = 16;

QByteArray statusText(const QString& path, bool withTime) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return QByteArray();
    QByteArray text = QByteArray::number(qulonglong(status.st_dev)) + ':' +
                      QByteArray::number(qulonglong(status.st_ino)) + ':' +
                      QByteArray::number(qlonglong(status.st_size));
    if (withTime)
        text += ':' + QByteArray::number(qlonglong(status.st_mtim.tv_sec)) + '.' +
                QByteArray::number(qlonglong(status.st_mtim.tv_nsec));
    return text;
}

// Which file is at `path` and what it holds: another file, or the same file written to, gives another fingerprint.
// A database with a rollback journal tells its writes by its change counter; its times are left out, so that a
// transaction rolled back (a killed install's) does not count as data typed. One kept with a write-ahead log moves
// no counter, and is told by its times and its log's. Empty when there is no file.
QString fingerprintOf(const QString& path) {
    QByteArray identity = statusText(path, false);
    if (identity.isEmpty()) return QString();
    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(kHeaderSize) : QByteArray();
    identity += ':' + header.mid(kChangeCounterOffset, kChangeCounterSize).toHex();
    if (header.size() <= kWriteVersionOffset || header.at(kWriteVersionOffset) != 1)
        identity += ':' + statusText(path, true) + ':' + statusText(path + QStringLiteral("-wal"), true);
    return QString::fromLatin1(
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(kFingerprintDigits));
}

} // namespace

// SQLite rolls a hot journal back at the first open.
void settleDatabaseJournal(const QString& database) {
    if (!hasUnfinishedTransaction(database)) return;
    try {
        dao::Database::open(database, databaseConnectString());
    } catch (const dao::DaoError&) {
        // The fingerprint then differs from the one kept, and the install asks: never the other way round.
    }
}

QString databaseFingerprint(const QString& database) {
    settleDatabaseJournal(database);
    return fingerprintOf(database);
}

bool noteWaitingRestoreTold(const QString& database) {
    const QString fingerprint = databaseFingerprint(database);
    return !fingerprint.isEmpty() && writeConfig(config_keys::kRestauracaoAviso, fingerprint);
}

SinceTold waitingRestoreSinceTold(const QString& database) {
    const QString kept = readConfig(config_keys::kRestauracaoAviso);
    if (kept.isEmpty()) return SinceTold::Unknown;
    return kept == databaseFingerprint(database) ? SinceTold::Unchanged : SinceTold::Changed;
}

void forgetWaitingRestore() {
    // A value left behind only makes a later install ask once more.
    writeConfig(config_keys::kRestauracaoAviso, QString());
}
