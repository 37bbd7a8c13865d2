#pragma once

#include <QString>

// The restore window leaves its copy under this name in the program folder; the next start installs it.
inline const QString kRestoredCopyName = QStringLiteral("Dados.BKR");
// A start moves the copy to its name with this added ("Dados.BKR.instalando") before it checks it, and installs it
// from there: a name only a start that holds the database's exclusive lock writes, so the file installed is the file
// checked, while a new restore made meanwhile waits under the copy's own name for the next start.
inline const QString kInstallingCopySuffix = QStringLiteral(".instalando");
// A copy the start refuses is set aside under its name with this added ("Dados.BKR.recusado"; "-2", "-3"
// after it when an earlier one is there), so the refusal is told once and not at every start.
inline const QString kRefusedCopySuffix = QStringLiteral(".recusado");
// A waiting restore the user cancels is set aside so ("Dados.BKR.cancelado", and on).
inline const QString kCancelledCopySuffix = QStringLiteral(".cancelado");

// Whether a restore waits at `restoredCopy`, or a start was stopped while it installed one (what lies under the
// copy's names counts too, to be told of).
bool restoreWaits(const QString& restoredCopy);

// Copies a restored copy (Dados.BKR, written by the restore window) into the database at start-up,
// telling the user how it went. Nothing that fails its check is ever installed, nothing writes into the copy
// between its check and its install, and a database another running copy holds is left alone. One start at a time
// works on a waiting restore, holding the database's exclusive lock; each lock is waited for as long as a busy
// database. The copy's journal (a start killed while it worked on the copy leaves one) goes wherever the copy goes.
//
//   the copy or its journal is a link,
//   a FIFO, a folder or another such thing → says so; nothing is touched
//   another start works on the restore    → says so, and the program ends: the data may be replaced
//   a start was stopped after it moved
//   the copy to install it                → the database's pages tell whether that install went through: then it
//                                            says so and takes the copy away; else the copy waits again
//   it cannot be installed now (another
//   copy runs, the database stayed busy,
//   the copy could not be prepared)       → says that the restore waits, that it will replace the data at the first
//                                            start with no other copy open, and that whatever is typed until then will
//                                            be replaced; asks whether to cancel it. Cancelled, the copy is renamed
//                                            Dados.BKR.cancelado and the box names it; else the database as it stood
//                                            when the box showed is kept as what the user was told of
//                                            (core/waiting_restore.h)
//   the copy is damaged, not ours, or
//   not one this installation opens       → says so and why; the database stays, the copy is
//                                            renamed Dados.BKR.recusado and the box names it
//   the database was written since the
//   user was last told of the restore
//   (or that is not known)                → asks before installing; refused, the copy is set aside as cancelled
//   installed, copy not deleted           → "Houve uma falha parcial na restauração." and the reason
//   installed                             → "Restauração realizada com sucesso!"
//
// Where an access password is set, it is asked before any question that decides what becomes of the restore; a
// start that ends at the prompt leaves the restore waiting as it was. False when the program is to end there.
bool installRestoredCopy(const QString& restoredCopy, const QString& database);

// Tells the user that another copy of the program is installing a restore into the database, which may replace its
// data, and ends the program: what this one typed meanwhile would be lost.
void endWhileAnotherCopyInstalls();

// Takes the waiting copy away (with its journal), as a new restore does before it writes its own. False, with
// `whyNot` in words that follow a colon, when something under those names is no plain file (it is left alone)
// or could not be removed.
bool removeWaitingCopy(const QString& restoredCopy, QString* whyNot);
