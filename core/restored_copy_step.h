#pragma once

#include "core/restored_copy.h"

#include <QString>
#include <functional>

// The start's step for a restored copy at `restoredCopy`, which would replace the data of the database at
// `database`. No clock decides whether a copy replaces the data: the user who starts does, asked one question, "Não"
// the default, with what installing would undo, read from the copy and the data (core/copy_comparison.h). In order:
// a setting aside a stopped start left is completed (core/restored_copy.h), so that no copy is read with another's
// journal; a copy that is the database itself, or no plain file, is named and left alone, and one beside a journal or
// log of another account's waits, not read; one this user cannot read is named with its owner; a database this user's
// database password does not open, or that cannot be read now, is not replaced, and the copy waits; the copy is read
// with its journal into a working folder and checked there (core/restored_copy_reading.h), so that nothing is written
// into it or beside it before the answer (one that fails is set aside as Dados.BKR.recusado); then `accessGranted`
// (the access password, where the database has one: false ends the program, the copy left where it is); a copy the
// database records as installed is set aside as Dados.BKR.instalado; then the question.
//
// The step holds the copy as the file it found and read (restored_copy::HeldCopy), and every box names it by one label,
// made once. The database in use is opened once, before the copy is read, and where SQLite opens it, that one
// connection serves the question, the restore record, the watch for what others commit while the question is open
// (PRAGMA data_version) and the install. Where it could not be opened, it is opened again only to see whether it can
// be read once the question is answered, and by name to install into it under the lock (or, damaged, it is written
// whole); its record is then read by name. "Sim" replaces the database as it was at the question, and nothing else:
// with the database held alone (DatabaseHeldAlone), its file (device and inode) and the count of its committed writes
// are compared with that moment, and the copy is installed only into the file the lock is on. Each outcome is a value
// told, and the copy put where its box says, by one function (restored_copy::tellAndConclude). Where the copy is not
// installed now it waits, and the next start asks again. No box is open while the database is held alone, and at the
// end this start holds the database shared (AppState::databaseLock), as every running copy does.
//
// The question is of one moment: the count of writes, the record of restores and a copy of every page of the database,
// made beside the checked copy, are read in one short read transaction, and the comparison reads that copy, so that no
// colleague's save waits on it. While the copy is read, checked and compared, a window of its own says so
// (core/work_in_progress.h), gone before any box.
AfterRestoredCopy putRestoredCopyInPlace(const QString& restoredCopy, const QString& database,
                                         const std::function<bool()>& accessGranted);

// For the restore window, which holds the database alone and has just replaced its data: sets aside the restored copy
// waiting in `programFolder`, with its journal, since installing it at the next start would undo that restore, by the
// step's own rules (a stopped setting aside completed first; a copy the step leaves alone left so). What to add to the
// window's box; empty when no copy was there.
QString setAsideCopyThatWouldUndoThisRestore(const QString& programFolder, const QString& database);
