/*
 * Writes and reads the table in which a database lists its own restores. Writing opens the file by
 * path and commits the table and its new row together. The readers share one query helper, which
 * takes a missing table for an empty record; recordIn and recordOf turn database errors into a
 * state, while lastIn lets them reach its caller.
 */
#include "core/restore_log.h"

#include "core/database_connection.h"
#include "platform/dao/database.h"
#include "platform/failure_texts.h"
#include "platform/vb_error.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace restore_log {
Moment now() {
    // The clock gives milliseconds, so the last six digits are zero: 1500 ms becomes 1500000000.
    // The braces make the product 64-bit.
    return Moment{QDateTime::currentMSecsSinceEpoch()} * 1000000;
}

QDateTime localTime(Moment moment) {
    return QDateTime::fromMSecsSinceEpoch(moment / 1000000, Qt::UTC).toLocalTime();
}

QString shown(Moment moment) {
    return localTime(moment).toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss"));
}

QString shownWhen(const std::optional<Entry>& entry, const QString& pattern) {
    return entry && entry->at ? pattern.arg(shown(*entry->at)) : QString();
}

QByteArray digestOf(const QString& path) {
    QFile file(path);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // addData reads to the end of the file and returns false when a read fails, so a partly read
    // file gives no digest.
    if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file))
        throw VbError(
            vb_errors::kPathFileAccessError,
            QStringLiteral("Não foi possível ler %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return digest.result().toHex();
}

void record(const QString& path, Moment at, const QByteArray& copyDigest) {
    try {
        dao::Database database = dao::Database::open(path, databaseConnectString());
        dao::Transaction recording(database);
        // A copy may already hold the table with earlier rows; IF NOT EXISTS keeps them and lets
        // the insert add to them.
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

std::optional<Entry> Record::last() const {
    if (entries.empty()) return std::nullopt;
    return entries.back();
}

std::optional<Entry> Record::installOf(const QByteArray& copyDigest) const {
    const QString digest = QString::fromLatin1(copyDigest);
    // Searched from the newest: with digests A, B, A in rows 1 to 3, asking for A gives row 3. An
    // empty digest matches nothing, since it would otherwise find the rows of archive restores.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (!digest.isEmpty() && entry->copyDigest == digest) return *entry;
    return std::nullopt;
}

namespace {

// The record's rows in the database `schema` of the connection, in the order they were written; only the last when
// `lastOnly`.
std::vector<Entry> entriesIn(dao::Database& database, const QString& schema, bool lastOnly) {
    std::vector<Entry> entries;
    const QString schemaName = dao::quoted(schema);
    dao::Recordset table = database.OpenRecordset(
        QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
            .arg(schemaName),
        {kTable});
    // Asked first because selecting from a missing table is an error in SQLite, and recordIn would
    // then report Unreadable instead of Read with no entries.
    if (table.Eof()) return entries;
    // A moment that is no whole number was not written by the program, and tells nothing of when.
    dao::Recordset rows = database.OpenRecordset(
        QStringLiteral("SELECT rowid, CASE WHEN typeof(restored_at) = 'integer' THEN restored_at END, copy_digest "
                       "FROM %1.%2 ORDER BY rowid %3")
            .arg(schemaName, kTable, lastOnly ? QStringLiteral("DESC LIMIT 1") : QString()));
    for (; !rows.Eof(); rows.MoveNext()) {
        const QVariant at = rows.Fields(1).Value();
        // The CASE has no ELSE, so a moment stored as text arrives as NULL. The row is still kept,
        // without a moment, and holds its place in the order.
        entries.push_back({rows.Fields(0).Value().toLongLong(),
                           at.isValid() && !at.isNull() ? std::optional<Moment>(at.toLongLong()) : std::nullopt,
                           rows.Fields(2).Value().toString()});
    }
    return entries;
}

} // namespace

std::optional<Entry> lastIn(dao::Database& database, const QString& schema) {
    std::vector<Entry> last = entriesIn(database, schema, true);
    if (last.empty()) return std::nullopt;
    return last.front();
}

Record recordIn(dao::Database& database) {
    // Starts as Unreadable and becomes Read only once the rows are in.
    Record record{Record::State::Unreadable, {}};
    try {
        record.entries = entriesIn(database, QStringLiteral("main"), false);
        record.state = Record::State::Read;
    } catch (const dao::DaoError&) {
        record.entries.clear(); // nothing recorded can be read: the copy is taken as never installed
    }
    return record;
}

Record recordOf(const QString& database) {
    if (!QFileInfo::exists(database)) return Record{};
    try {
        dao::Database opened = dao::Database::open(database, databaseConnectString());
        // recordIn handles errors in reading the rows; the catch below is for a database that
        // cannot be opened.
        return recordIn(opened);
    } catch (const dao::DaoError&) {
        return Record{Record::State::Unreadable, {}};
    }
}

} // namespace restore_log
