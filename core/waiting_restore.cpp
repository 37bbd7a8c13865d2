#include "core/waiting_restore.h"

#include "core/config_file.h"
#include "core/database_connection.h"
#include "core/settings_keys.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/plain_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's file change counter (bytes 24 to 27 of the header), which every write transaction on a database with a
// rollback journal moves on; byte 18, which is 2 for a database kept with a write-ahead log; and the application id
// (bytes 68 to 71), which only PRAGMA application_id writes.
constexpr int kHeaderSize = 100;
constexpr int kChangeCounterOffset = 24;
constexpr int kChangeCounterSize = 4;
constexpr int kWriteVersionOffset = 18;
constexpr int kApplicationIdOffset = 68;
// A fingerprint's length in hexadecimal digits, within the 50 characters Config.cfg keeps of a value.
constexpr int kFingerprintDigits = 16;
// Kept in place of a fingerprint when the install must ask whatever the database is: no fingerprint is like it.
const QString kAskAlways = QStringLiteral("perguntar");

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

// The database header of the file at `path`, read without waiting on a FIFO; empty when there is none.
QByteArray headerOf(const QString& path) {
    const int descriptor = openRegularFile(path);
    if (descriptor < 0) return QByteArray();
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return QByteArray();
    }
    return file.read(kHeaderSize);
}

quint32 applicationIdOf(const QString& path) {
    const QByteArray header = headerOf(path);
    if (header.size() < kApplicationIdOffset + 4) return 0;
    return qFromBigEndian<quint32>(header.constData() + kApplicationIdOffset);
}

// Which file is at `path` and what it holds: another file, or the same file written to, gives another fingerprint.
// A database with a rollback journal tells its writes by its change counter; its times are left out, so that a
// transaction rolled back (a killed install's) does not count as data typed. One kept with a write-ahead log moves
// no counter, and is told by its times and its log's. Empty when there is no file.
QString fingerprintOf(const QString& path) {
    QByteArray identity = statusText(path, false);
    if (identity.isEmpty()) return QString();
    const QByteArray header = headerOf(path);
    identity += ':' + header.mid(kChangeCounterOffset, kChangeCounterSize).toHex();
    if (header.size() <= kWriteVersionOffset || header.at(kWriteVersionOffset) != 1)
        identity += ':' + statusText(path, true) + ':' + statusText(path + QStringLiteral("-wal"), true);
    return QString::fromLatin1(
        QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(kFingerprintDigits));
}

bool keepFingerprintOf(const QString& database) {
    const QString fingerprint = databaseFingerprint(database);
    return !fingerprint.isEmpty() && writeConfig(config_keys::kRestauracaoAviso, fingerprint);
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

bool noteRestoreMade(const QString& database) {
    return keepFingerprintOf(database);
}

bool noteWaitingRestoreTold(const QString& database) {
    if (!readConfig(config_keys::kRestauracaoAviso).isEmpty()) return true;
    return keepFingerprintOf(database);
}

bool askBeforeInstallingRestore() {
    return writeConfig(config_keys::kRestauracaoAviso, kAskAlways);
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

void markCopyForInstall(const QString& copy, const QString& database) {
    const quint32 carried = applicationIdOf(database);
    quint32 mark = 0;
    while (mark == 0 || mark == carried)
        mark = QRandomGenerator::global()->generate() & 0x7fffffff;
    dao::Database::open(copy, databaseConnectString(), dao::Database::AtLink::Refuse)
        .Execute(QStringLiteral("PRAGMA application_id = %1").arg(mark));
}

void clearInstallMark(const QString& copy) {
    if (applicationIdOf(copy) == 0) return;
    try {
        dao::Database::open(copy, databaseConnectString(), dao::Database::AtLink::Refuse)
            .Execute(QStringLiteral("PRAGMA application_id = 0"));
    } catch (const dao::DaoError&) {
        // The check refuses what cannot be opened, and says why.
    }
}

bool installedFrom(const QString& database, const QString& copy) {
    const quint32 mark = applicationIdOf(copy);
    return mark != 0 && applicationIdOf(database) == mark;
}
