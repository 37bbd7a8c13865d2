#pragma once

#include <QString>

// The restore window leaves its copy under this name in the program folder; the next start installs it.
inline const QString kRestoredCopyName = QStringLiteral("Dados.BKR");
// A copy the start refuses is set aside under its name with this added ("Dados.BKR.recusado"; "-2", "-3"
// after it when an earlier one is there), so the refusal is told once and not at every start.
inline const QString kRefusedCopySuffix = QStringLiteral(".recusado");
// A waiting restore the user cancels is set aside so ("Dados.BKR.cancelado", and on).
inline const QString kCancelledCopySuffix = QStringLiteral(".cancelado");

// Copies a restored copy (Dados.BKR, written by the restore window) into the database at start-up,
// telling the user how it went. Nothing that fails its check is ever installed, nothing writes into the copy
// between its check and its install, and a database another running copy holds is left alone. Each lock is waited
// for as long as a busy database. The copy's journal (a start killed while it worked on the copy leaves one) goes
// wherever the copy goes.
//
//   the copy or its journal is a link,
//   a folder or another such thing       → says so; nothing is touched
//   it cannot be installed now (another
//   copy runs, the database stayed busy,
//   the copy could not be prepared)      → says that the restore waits, that it will replace the data at the first
//                                          start with no other copy open, and that whatever is typed until then will
//                                          be replaced; asks whether to cancel it. Cancelled, the copy is renamed
//                                          Dados.BKR.cancelado and the box names it; else the database as it stands
//                                          is kept as what the user was told of (core/waiting_restore.h)
//   the copy is damaged, not ours, or
//   not one this installation opens     → says so and why; the database stays, the copy is
//                                          renamed Dados.BKR.recusado and the box names it
//   the database was written since the
//   user was last told of the restore
//   (or that is not known)              → asks before installing; refused, the copy is set aside as cancelled
//   installed, copy not deleted         → "Houve uma falha parcial na restauração." and the reason
//   installed                           → "Restauração realizada com sucesso!"
void installRestoredCopy(const QString& restoredCopy, const QString& database);

// Takes the waiting copy away (with its journal), as a new restore does before it writes its own. False, with
// `whyNot` in words that follow a colon, when something under those names is no regular file (it is left alone)
// or could not be removed.
bool removeWaitingCopy(const QString& restoredCopy, QString* whyNot);
