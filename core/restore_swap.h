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
// `database`. No clock decides whether a copy replaces the data: the user who starts does, asked with the facts in
// front of them, and the database's own record of its restores (core/restore_log.h) keeps a copy from being installed
// twice. `accessGranted` runs once the copy passed its check: the access password, where the database has one; false
// ends the program with the copy left where it is.
//
//   nothing there                          → nothing is said
//   the copy is the database in use (the
//   same file, through a link or
//   Config.cfg)                            → says so; nothing is touched
//   the copy or its journal is a link,
//   a FIFO, a folder or another such thing → says so; nothing is touched
//   this user cannot read it               → names its owner and permissions and the fix; the copy waits
//   the copy fails its check               → says so and why, then sets it aside as Dados.BKR.recusado (told first,
//                                            so that a start killed in between tells it again rather than never)
//   no room to copy or compact it          → says so from its first word ("Não há espaço suficiente em disco…",
//                                            "O banco de dados do arquivo '…' tem N MB, dos quais …"), the margin and
//                                            the room for the install apart; the copy waits
//   another failure to read it             → "A cópia restaurada '…' não foi instalada: …"; the copy waits
//   the access password is not given       → nothing more; the copy stays, and the program ends
//   the database records it as installed   → says so, that what was typed since is kept, and sets it aside as
//                                            Dados.BKR.instalado
//   otherwise one question, "Não" the default, with what the copy is (its path, size and last write) and what it
//   replaces (the database, its last change, the last restore it records), with no lock held:
//     "Não"                                → sets it aside as Dados.BKR.recusado, and says how to install it later
//     "Sim", and then:
//       another copy of the program uses
//       the database, or holds it beyond
//       the wait                           → "Houve um erro ao restaurar, …" and why; the copy waits
//       another copy is restoring a back-up → "Outra cópia do Horalis está restaurando um back-up…", and the program
//                                            ends, as any start during a restore
//       the record of restores is not what
//       it was at the question (a restore,
//       an install, the database made)     → says what happened; nothing is replaced, and the copy waits
//       the database records the copy as
//       installed now                      → as above, set aside as Dados.BKR.instalado
//       the copy is not the file asked
//       about any more (device, inode and
//       digest)                            → says so; nothing is replaced, nothing touched
//       no room on the database's disk     → says so from its first word; the copy waits
//       another failure                    → "A cópia restaurada '…' não foi instalada: …"; the copy waits
//       installed                          → "Restauração realizada com sucesso!"; the copy is taken away, and one
//                                            that cannot be is named
//
// "The copy waits": it stays, and the program goes on with the data as they are; the next start asks again, with the
// database's last change in view, so nothing typed meanwhile is replaced unasked. The install runs under the
// database's lock held exclusive (a database made from the copy is locked before it takes its name), with the record
// of restores read again under it; no box is open while it is so held, and at the end this start keeps the lock
// shared (AppState::databaseLock), as every running copy holds it. Whatever is set aside or taken away is the file
// judged, known by device and inode: a file put under the name since stays where it is.
RestoredCopyOutcome putRestoredCopyInPlace(const QString& restoredCopy, const QString& database,
                                           const std::function<bool()>& accessGranted);

// For the restore window, which holds the database alone and has just replaced its data: sets aside the restored copy
// waiting in `programFolder`, whose question at the next start would offer to undo that restore. What to add to the
// window's box; empty when no copy was there.
QString setAsideCopyOlderThanThisRestore(const QString& programFolder, const QString& database);
