#pragma once

#include "core/restored_copy.h"

#include <QString>
#include <functional>

// The start's step for a restored copy at `restoredCopy`, which would replace the data of the database at
// `database`. No clock decides whether a copy replaces the data: the user who starts does, asked one question, "Não"
// the default, with what installing would undo (core/copy_comparison.h). In order: a setting aside a stopped start
// left is completed (core/restored_copy.h), so that no copy is read with another's journal; a copy that is the
// database itself, or no plain file, is named and left alone, and one beside a journal or log of another account's
// waits, not read; one this user cannot open is named with its owner; a database this user's database password does
// not open, or that cannot be read now, is not replaced, and the copy waits; the copy is read with its journal into a
// working folder and checked there (core/restored_copy_reading.h), one that fails set aside as Dados.BKR.recusado;
// then `accessGranted` (the access password, where the database has one: false ends the program, the copy left where
// it is); a copy the database records as installed is set aside as Dados.BKR.instalado; then the question.
//
// The step holds the copy as the file it found and opened (restored_copy::HeldCopy); every box names it by one label,
// made once. SQLite opens the database in use once, before the copy is read, and where it can, that connection serves
// the question, the restore record, the watch for what others commit while the question is open (PRAGMA data_version)
// and the install. Where it cannot, it opens the database again only to see whether it can be read now, at the
// question and on "Sim", and by name to install into it (a damaged one is written whole, without SQLite); the record
// is then read by name. The question is of one moment: the count of writes, the record and a copy of every page of the
// database, made beside the checked copy, are read in one short read transaction, and the comparison reads that copy,
// so that no colleague's save waits on it. "Sim" replaces the database as it was at the question, and nothing else:
// held alone (DatabaseHeldAlone), its file and its count of writes are compared with that moment, and the copy is
// installed only into the file the lock is on. No box is open while the database is held alone, and at the end this
// start holds it shared (AppState::databaseLock), as every running copy does. Where the copy is not installed now it
// waits, and the next start asks again. While the copy is read, checked and compared, a window of its own says so
// (core/work_in_progress.h), gone before any box.
AfterRestoredCopy putRestoredCopyInPlace(const QString& restoredCopy, const QString& database,
                                         const std::function<bool()>& accessGranted);

// For the restore window, which holds the database alone and has just replaced its data: sets aside the restored copy
// waiting in `programFolder`, with its journal, since installing it at the next start would undo that restore, by the
// step's own rules (a stopped setting aside completed first; a copy the step leaves alone left so). What to add to the
// window's box; empty when no copy was there.
QString setAsideCopyThatWouldUndoThisRestore(const QString& programFolder, const QString& database);
