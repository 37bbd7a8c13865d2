#pragma once

#include <QString>
#include <functional>

// A restored database waiting in the program folder to take the place of the database at the next start. The
// restore window installs its archive at once and leaves none; an earlier version's restore window left its copy
// here, and a user may put one here by hand.
inline const QString kRestoredCopyName = QStringLiteral("Dados.BKR");
// A copy the start does not install is set aside under its name with one of these added, so that what was said of it
// is said once and not at every start; "-2", "-3" after it when an earlier one is there. A refused copy (it fails its
// check, or the user answered "Não") becomes "Dados.BKR.recusado"; one installed already, "Dados.BKR.instalado".
inline const QString kRefusedCopySuffix = QStringLiteral(".recusado");
inline const QString kInstalledCopySuffix = QStringLiteral(".instalado");

// What the start's step for a restored copy came to.
enum class RestoredCopyOutcome {
    Installed, // the copy's data are the database's now
    GoOn,      // nothing was installed; the program goes on with the data as they were
    End,       // the program ends
};

// The start's step for a restored copy at `restoredCopy`, which would replace the data of the database at
// `database`. No clock decides whether a copy replaces the data: the user who starts does, asked one question, "Não"
// the default, with what installing would undo, read from the copy and the data (core/copy_comparison.h). In order:
// a copy that is the database itself, or no plain file, is named and left alone; one this user cannot read is named
// with its owner; it is read with its journal into a working file, rolled back and checked there, so that nothing is
// written into it or beside it before the answer (one that fails is set aside as Dados.BKR.recusado); then
// `accessGranted` (the access password, where the database has one: false ends the program, the copy left where it
// is); a copy the database records as installed is set aside as Dados.BKR.instalado; then the question.
//
// "Sim" replaces the database as it was at the question, and nothing else: under the database's lock held exclusive,
// its file (device and inode) and SQLite's count of its committed writes are compared with that moment, and the copy
// is installed only into the file the lock is on, and said installed only where the name still leads there. Each
// outcome is a value told by one function (restore_swap.cpp, `Came` and `tell`). Where the copy is not installed now
// it waits, and the next start asks again. No box is open while the database is held alone, and at the end this
// start keeps the lock shared (AppState::databaseLock), as every running copy holds it. Whatever is set aside or
// taken away is the file judged, known by device and inode: a file put under the name since stays where it is.
RestoredCopyOutcome putRestoredCopyInPlace(const QString& restoredCopy, const QString& database,
                                           const std::function<bool()>& accessGranted);

// For the restore window, which holds the database alone and has just replaced its data: sets aside the restored copy
// waiting in `programFolder`, whose question at the next start would offer to undo that restore. What to add to the
// window's box; empty when no copy was there.
QString setAsideCopyOlderThanThisRestore(const QString& programFolder, const QString& database);
