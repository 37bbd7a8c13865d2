#pragma once

#include <QString>

// A restore waits in the program folder (Dados.BKR) from the moment the restore window leaves it there until a start
// installs it, and the install replaces whatever was typed meanwhile, in this copy of the program or another. The
// user is told of a waiting restore when the restore window makes it and at each start that cannot install it yet;
// what the database in use was when the restore window told of it is kept in Config.cfg, which every user of the
// program folder shares, so that a restore is never installed over data typed after that without asking first.
//
// What is kept is recorded before the box that tells shows, so that whatever is saved while it is open counts as saved
// after it, and a later box about the same restore does not move it on: a save made between two boxes stays a save
// the install asks about. Only the database is kept, not the copy, so a value left from an earlier restore can make
// an install ask, and never lets one through that should have asked.

// How the database stands against the moment the user was first told of the waiting restore.
enum class SinceTold {
    Unchanged, // it is as it was: nothing typed since would be lost
    Changed,   // it was written since, or is another file, or the user must be asked for another reason
    Unknown,   // nothing was kept (a copy an older version of the program left, or a Config.cfg that cannot be written)
};

// The restore window has made a new waiting restore: what the database is now replaces whatever was kept. False when
// Config.cfg could not be written; the box should say so.
bool noteRestoreMade(const QString& database);

// The user is about to be told again of the waiting restore: what is kept stays, and is recorded only when nothing is.
// False when Config.cfg could not be written.
bool noteWaitingRestoreTold(const QString& database);

// The install must ask, whatever the database is then: the user wanted the restore cancelled, and it could not be.
// False when Config.cfg could not be written.
bool askBeforeInstallingRestore();

SinceTold waitingRestoreSinceTold(const QString& database);

// What the database at `database` is now, for a comparison within one start (a question about the install, and a
// save while it is open): another file, or the same file written to, gives another fingerprint. Empty when there
// is no file.
QString databaseFingerprint(const QString& database);

// Rolls back what a start killed while it wrote into the database left in its journal, so that the database is read
// as it stands and not as the killed write left its pages. Nothing is done to a database that cannot be opened now.
void settleDatabaseJournal(const QString& database);

// No restore waits any more: it was installed or set aside.
void forgetWaitingRestore();

// A start about to install the copy at `copy` gives it a mark of its own (SQLite's application id, which an install
// copies along and nothing else writes), one the database at `database` does not carry. Raises the copy's errors.
void markCopyForInstall(const QString& copy, const QString& database);

// The restore takes away the mark an archive's database carried from an install of its own, before the copy is
// checked, so that a copy waits unmarked until the start that installs it marks it. A file that cannot be opened
// keeps what it has; its check says why.
void clearInstallMark(const QString& copy);

// Whether the database at `database` carries the mark of the copy at `copy`: an install of that copy went through,
// whatever was written into the database after it. Settle both journals first.
bool installedFrom(const QString& database, const QString& copy);
