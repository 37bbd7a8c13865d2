#pragma once

#include "core/restored_copy.h"

#include <QString>
#include <functional>

// The start's step for a restored copy at `restoredCopy`, which would replace the data of the database at
// `database`. No clock decides whether it does: the user who starts does, asked one question, "Não" the default, with
// what installing would undo (core/copy_comparison.h). In order: a setting aside a stopped start left is completed
// (core/restored_copy.h); a copy that is the database itself, or no plain file, is named and left alone, and one
// beside a journal or log of another account's waits, unread; one this user cannot open is named with its owner, and
// with what is so of the database in use; one this user was told stays where it is, untouched since, is neither read
// nor asked about again; a database this user's database password does not open, that cannot be read now, or that
// another version wrote, is not replaced, nor is a copy put where there is none beside a journal or log that database
// left, which is named; what lies under the database's name is asked of the one rule (core/database_file_kind.h), and
// what a back-up may take the place of is replaced whole, kept beside it first; the copy is read with its journal into
// a working folder and checked there (core/restored_copy_reading.h), one that fails set aside as refused; then
// `accessGranted` (the access password: false ends the program, the copy left as it is); a copy the database records as
// installed is set aside; then the question. A copy this user may not move is never set aside: the box says it stays,
// once (core/restored_copy.h).
//
// The step holds the copy as the file it found and opened (restored_copy::HeldCopy). The database in use is opened
// once, before the copy is read, and that connection serves the question, the record of restores, the watch for what
// others commit (PRAGMA data_version) and the install. The question is of one moment, the database's every page
// copied in one short read transaction, so that no colleague's save waits on the comparison. "Sim" replaces the
// database as it was then, or nothing: held alone (DatabaseHeldAlone), with no box open, its file and its count of
// writes compared with that moment, the copy installed only into the file locked; this start then holds it shared, as
// every running copy does. A copy not installed now waits, and the next start asks again. While the copy is read,
// checked and compared, a window says so (core/work_in_progress.h), gone before any box.
AfterRestoredCopy putRestoredCopyInPlace(const QString& restoredCopy, const QString& database,
                                         const std::function<bool()>& accessGranted);

// For the restore window, which holds the database alone and has just replaced its data: sets aside the restored copy
// waiting in `programFolder`, which would undo that restore, by the step's own rules (a stopped setting aside completed
// first; a copy the step leaves alone left so). What to add to the window's box; empty when no copy was there.
QString setAsideCopyThatWouldUndoThisRestore(const QString& programFolder, const QString& database);
