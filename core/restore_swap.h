#pragma once

#include <QString>

// A restored database waiting in the program folder to take the place of the database at the next start. The
// restore window installs its archive at once and leaves none; an earlier version's restore window left its copy
// here, and a user may put one here by hand.
inline const QString kRestoredCopyName = QStringLiteral("Dados.BKR");
// A copy the start does not install is set aside under its name with one of these added, so that what was said of it
// is said once and not at every start; "-2", "-3" after it when an earlier one is there. A refused copy (it fails its
// check, or it would undo a later restore) becomes "Dados.BKR.recusado"; one installed already, "Dados.BKR.instalado".
inline const QString kRefusedCopySuffix = QStringLiteral(".recusado");
inline const QString kInstalledCopySuffix = QStringLiteral(".instalado");

// The start's step for a restored copy at `restoredCopy`. What it decides of the copy it decides from the database's
// own record of its restores (core/restore_log.h), and whatever it installs is installed with that record in one
// SQLite transaction (database_backup::CheckedCopy), only while no other copy of the program uses the database.
//
//   nothing there, or another start put
//   the copy in place while this one
//   waited for the lock                    → nothing is said
//   the copy is the database in use (the
//   same file, through a link or
//   Config.cfg)                            → says so; nothing is touched
//   the copy or its journal is a link,
//   a FIFO, a folder or another such thing → says so; nothing is touched
//   the database records the copy as
//   installed                              → says so, that what was typed since is kept, and sets it aside as
//                                            Dados.BKR.instalado
//   the copy was put in place before the
//   last restore the database records      → says so and why, and sets it aside as Dados.BKR.recusado
//   the copy fails its check, whatever
//   other copies run                       → says so and why, then sets it aside as Dados.BKR.recusado (told first,
//                                            so that a start killed in between tells it again rather than never)
// The copy then waits to be installed; where it cannot be now, the program ends, since the next start would replace
// whatever is typed meanwhile:
//   this user cannot read it               → names its owner and permissions and the fix
//   no room on a disk                      → says so from its first word
//   another copy of the program uses the
//   database, or holds it beyond the wait  → "Houve um erro ao restaurar, …" and why
//   another copy is restoring a back-up    → says so
//   installed                              → "Restauração realizada com sucesso!"; a copy that cannot be taken away
//                                            is named, and the program goes on: it is never installed again
//
// The check runs before the database is held; the install under the database's lock held exclusive, so no copy of
// the program starts in between, and no box is open while it is so held; at the end this start keeps it shared
// (AppState::databaseLock), as every running copy holds it. False when the program is to end.
bool putRestoredCopyInPlace(const QString& restoredCopy, const QString& database);

// For the restore window, which holds the database alone and has just replaced its data: sets aside the restored copy
// waiting in `programFolder`, which would undo that restore at the next start (the start would refuse it as older
// than the restore in any case). What to add to the window's box; empty when no copy was there.
QString setAsideCopyOlderThanThisRestore(const QString& programFolder, const QString& database);
