#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The database's own record of the restores that replaced its data, kept in a table of the program's, restore_log,
// one row a restore. A restore writes its row into the copy it installs, just before the install, so the record and
// the data it speaks of are committed in the one SQLite transaction: no kill can leave the one without the other.
//
// Which restore came after which is read from the order the rows were written (their rowid), never from the moments
// in them: each was stamped by the clock of whichever computer restored, and only a person reads them. A start reads
// here what it makes of a restored copy left as Dados.BKR:
//  - a copy whose digest the database records was installed already (its start was stopped before it took the copy
//    away), and installing it again would undo whatever was typed since;
//  - what happened while the user was asked whether to install a copy, once a change is seen: rows added since say
//    that a restore or an install came in between, and the install of this very copy that another start made.
// An archive restored by a later version or copied from another installation brings its own rows along: they are
// the history of the data it holds.
namespace restore_log {

inline const QString kTable = QStringLiteral("restore_log");
inline const QString kSchema =
    QStringLiteral("CREATE TABLE restore_log (restored_at INTEGER NOT NULL, copy_digest TEXT)");

// Nanoseconds since 1970-01-01 UTC, as the restoring computer's clock read them.
using Moment = int64_t;

Moment now();
// "17/12/2026 às 05:16:33", in the local time.
QString shown(Moment moment);
QDateTime localTime(Moment moment);

// The digest that tells one restored copy from another by its content (SHA-256 of its bytes, in hexadecimal).
// Throws VbError when the file cannot be read.
QByteArray digestOf(const QString& path);

// Records, in the database at `path` (a restore's checked working copy, to be installed next), a restore at `at`: of
// the restored copy with `copyDigest`, or of an archive when that is empty. Throws VbError when it cannot.
void record(const QString& path, Moment at, const QByteArray& copyDigest = {});

// One row of the record, as written.
struct Entry {
    int64_t rowid = 0;
    std::optional<Moment> at; // none for a moment the program did not write (not a whole number)
    QString copyDigest;       // empty for an archive's restore
    bool operator==(const Entry&) const = default;
};
// `pattern` (" (em %1)") with the moment `entry` was written, as a box adds it; empty where that is not known.
QString shownWhen(const std::optional<Entry>& entry, const QString& pattern);

// What the database at a path records, as read at one moment.
struct Record {
    enum class State {
        NoDatabase, // nothing at the path
        Unreadable, // a file SQLite cannot read, or not with this installation's password
        Read,
    } state = State::NoDatabase;
    std::vector<Entry> entries; // in the order they were written
    bool operator==(const Record&) const = default;

    // The last restore written; none when there was none.
    std::optional<Entry> last() const;
    // The last install of the restored copy whose digest is `copyDigest`; none when it was never installed here.
    std::optional<Entry> installOf(const QByteArray& copyDigest) const;
};

// The last restore the database `schema` of an open connection records (main, or one attached to it); none when it
// records none, or has no record at all. Raises the database's errors.
std::optional<Entry> lastIn(dao::Database& database, const QString& schema);

// Reads it through a connection open on it. A database that cannot be read records nothing (a damaged database is
// what a copy may be put in place to mend), and says so in its state.
Record recordIn(dao::Database& database);
// The same, opening the database at a path.
Record recordOf(const QString& database);

} // namespace restore_log
