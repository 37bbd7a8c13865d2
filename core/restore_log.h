#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// The database's own record of the restores that replaced its data, kept in a table of the program's, restore_log,
// one row a restore. A restore writes its row into the copy it installs, just before the install, so the record and
// the data it speaks of are committed in the one SQLite transaction: no kill can leave the one without the other.
// What a start decides of a restored copy left as Dados.BKR it decides from here, never from files beside it:
//  - a copy whose digest the database records was installed already (its start was stopped before it took the copy
//    away), and installing it again would undo whatever was typed since;
//  - a copy put in place before the last restore (or at the same moment) would undo that restore.
// An archive restored by a later version or copied from another installation brings its own rows along: they are
// the history of the data it holds.
namespace restore_log {

inline const QString kTable = QStringLiteral("restore_log");
inline const QString kSchema =
    QStringLiteral("CREATE TABLE restore_log (restored_at INTEGER NOT NULL, copy_digest TEXT)");

// Nanoseconds since 1970-01-01 UTC, as the file system keeps a file's times.
using Moment = int64_t;

// The system's clock, as the file system stamps a copy with it: never the program's own clock, which tests may hold
// still.
Moment now();
// When the file at `path` was last put in place or changed (its inode change time, which no user can set back);
// none when it cannot be told.
std::optional<Moment> placedAt(const QString& path);
// "17/12/2026 às 05:16:33", in the local time.
QString shown(Moment moment);

// The digest that tells one restored copy from another by its content (SHA-256 of its bytes, in hexadecimal).
// Throws VbError when the file cannot be read.
QByteArray digestOf(const QString& path);

// Records, in the database at `path` (a restore's checked working copy, to be installed next), a restore at `at`: of
// the restored copy with `copyDigest`, or of an archive when that is empty. Throws VbError when it cannot.
void record(const QString& path, Moment at, const QByteArray& copyDigest = {});

// What the database in use at `database` records of its restores.
struct History {
    std::optional<Moment> lastRestore;     // the latest restore recorded; none when there was none
    bool copyInstalled = false;            // the copy asked about was installed into it
    std::optional<Moment> copyInstalledAt; // when, where the record says
};
// Reads it; a database that cannot be read records nothing (a damaged database is what a copy may be put in place
// to mend).
History historyOf(const QString& database, const QByteArray& copyDigest);

} // namespace restore_log
