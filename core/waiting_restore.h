#pragma once

#include <QString>

// A restore waits in the program folder (Dados.BKR) from the moment the restore window leaves it there until a start
// installs it, and the install replaces whatever was typed meanwhile, in this copy of the program or another. The
// user is told of a waiting restore when the restore window makes it and at each start that cannot install it yet;
// what the copy and the database in use were at the last such moment is kept in Config.cfg, which every user of the
// program folder shares, so that a restore is never installed over data typed after that without asking first.

// How the database stands against the moment the user was last told of a waiting restore.
enum class SinceTold {
    Unchanged, // it is as it was: nothing typed since would be lost
    Changed,   // it was written since, or is another file
    Unknown,   // nothing was kept (a copy an older version of the program left, or a Config.cfg that cannot be written)
};

// Keeps what the database at `database` is now, as the user is about to be told of the restore waiting to replace
// it: called before the box shows, so that whatever is saved while it is open counts as saved after it. False when
// Config.cfg could not be written; the install will then ask, and the box should say so.
//
// Only the database is kept, not the copy: a database unchanged since the user was told of one restore is
// unchanged since every later telling too, so a value left from an earlier restore can make an install ask, and
// never lets one through that should have asked.
bool noteWaitingRestoreTold(const QString& database);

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
