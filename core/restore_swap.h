#pragma once

#include <QString>

// The restore window leaves its copy under this name in the program folder; the next start installs it.
inline const QString kRestoredCopyName = QStringLiteral("Dados.BKR");
// A copy the start refuses is set aside under its name with this added ("Dados.BKR.recusado"; "-2", "-3"
// after it when an earlier one is there), so the refusal is told once and not at every start.
inline const QString kRefusedCopySuffix = QStringLiteral(".recusado");

// Copies a restored copy (Dados.BKR, written by the restore window) into the database at start-up,
// telling the user how it went. Nothing that fails its check is ever installed, and a database
// another running copy holds is left alone. Each lock is waited for as long as a busy database.
//
//   another copy on this computer runs  → "Houve um erro ao restaurar…"; both files stay
//   the copy is damaged, not ours, or
//   not one this installation opens     → says so and why; the database stays, the copy is
//                                          renamed Dados.BKR.recusado and the box names it
//   the database stayed busy, or the
//   copy could not be written           → "Houve um erro ao restaurar…"; both files stay
//   installed, copy not deleted         → "Houve uma falha parcial na restauração." and the reason
//   installed                           → "Restauração realizada com sucesso!"
void installRestoredCopy(const QString& restoredCopy, const QString& database);
