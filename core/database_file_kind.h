#pragma once

#include "platform/dao/database.h"

#include <QString>
#include <optional>

// What lies under the database's name, by one rule that the start, the restore window and a restored copy's question
// all ask, so that each names it alike and offers a back-up only over what a back-up may replace: a file a clerk or an
// office moving over put there by hand (the earlier program's Access file, a back-up archive) is named for what it is,
// never as damage, and neither is a read that failed for a moment nor a database another version wrote.

enum class DatabaseKind {
    Missing,       // nothing under the name
    Sound,         // an SQLite database the program opened (DatabaseFound::connection)
    NotOpenedNow,  // one SQLite reads that the program's open refused for now (another password, in use, no
                   // permission): DatabaseFound::refusal, told where the program opens it
    OtherVersion,  // its password record is of a form another version writes (a newer one's)
    ReadFailed,    // a read of it failed (a disk error, a share that dropped)
    Damaged,       // an SQLite database SQLite refuses: a damaged page or schema, a header field it does not
                   // read, a file emptied, cut short or of zeros
    CallsProgram,  // an SQLite database whose schema calls the program's own functions, which the start names
    Access,        // an Access file (Jet 3, Jet 4 or ACE), such as the earlier program's
    BackupArchive, // a back-up archive (gzip), such as a Horalis.BKP copied under the database's name
    Foreign,       // anything else: no database of the Horalis
};

struct DatabaseFound {
    DatabaseKind kind = DatabaseKind::Missing;
    // What SQLite or the system said of it, as a sentence naming the file (Damaged, ReadFailed, OtherVersion,
    // CallsProgram); the Access version ("Jet 4").
    QString why{};
    std::optional<dao::DaoError> refusal{};    // NotOpenedNow
    std::optional<dao::Database> connection{}; // Sound

    // Whether a back-up may take its place whole, what lies there kept beside it first (CheckedCopy::installOver).
    bool replaceableWhole() const;
};

// Opens the database at `database` as the program does, with the database password of `connect`, or says why it
// could not. Its first bytes are read through a descriptor of its own, closed after: asked while no SQLite connection
// of this process holds a lock on the file, as closing it lets go of those. SQLite's open rolls back the journal a
// killed write left beside a database it reads.
DatabaseFound whatLiesAt(const QString& database, const QString& connect);

// What the file at `database` is, in the sentences that begin a box about it (every kind but Missing, Sound and
// NotOpenedNow).
QString describedKind(const DatabaseFound& found, const QString& database);

// The word a copy kept of it before a back-up replaces it is named with: "danificado", "access", "backup", …
QString keptCopyMark(DatabaseKind kind);

// What a box of success tells of the copy kept at `keptAt` of what a back-up replaced.
QString whereReplacedFileIsKept(const QString& keptAt);
