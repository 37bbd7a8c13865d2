#pragma once

#include <QString>

// A restored database waiting in the program folder to take the place of the database at the next start. The
// restore window installs its archive at once and leaves none; an earlier version's restore window left its copy
// here, and a user may put one here by hand.
inline const QString kRestoredCopyName = QStringLiteral("Dados.BKR");
// A copy the start refuses is set aside under its name with this added ("Dados.BKR.recusado"; "-2", "-3" after it
// when an earlier one is there), so the refusal is told once and not at every start.
inline const QString kRefusedCopySuffix = QStringLiteral(".recusado");

// The start's step for a restored copy at `restoredCopy`: it replaces the data of the database at `database` only
// while no other copy of the program uses them, in one SQLite transaction (database_backup::installCopy), and the
// same copy installed twice (a start killed before it took the copy away) changes nothing the second time.
//
//   nothing there, or another start put
//   the copy in place while this one
//   waited for the lock                    → nothing is said
//   another copy is restoring a back-up    → says so, and the program ends
//   the copy or its journal is a link,
//   a FIFO, a folder or another such thing → says so; nothing is touched
//   another copy of the program uses the
//   database, or it could not be replaced  → "Houve um erro ao restaurar, …" and why; the copy stays for the next
//                                            start, which would replace whatever is typed now, so the program ends
//   the copy fails its check               → says so and why, then sets it aside as Dados.BKR.recusado (told first,
//                                            so that a start killed in between tells it again rather than never)
//   installed, copy not taken away         → "Houve uma falha parcial na restauração." and why; the next start would
//                                            install the copy again over what is typed now, so the program ends
//   installed                              → "Restauração realizada com sucesso!"
//
// The database's lock is held exclusive throughout, so no copy of the program starts in between; at the end this
// start keeps it shared (AppState::databaseLock), as every running copy holds it. False when the program is to end.
bool putRestoredCopyInPlace(const QString& restoredCopy, const QString& database);
