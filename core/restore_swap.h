#pragma once

#include <QString>

// The restore window leaves its copy under this name in the program folder; the next start installs it.
inline const QString kRestoredCopyName = QStringLiteral("Dados.BKR");

// Puts a restored copy (Dados.BKR, written by the restore window) in place of the database at
// start-up, telling the user how it went. Nothing that fails its check is ever installed, and a
// database another running copy holds is left alone.
//
//   another copy holds the database     → "Houve um erro ao restaurar…"; both files stay
//   the copy is damaged or not ours     → says so; both files stay
//   the copy could not be written       → "Houve um erro ao restaurar…"; both files stay
//   installed, copy not deleted         → "Houve uma falha parcial na restauração." and the reason
//   installed                           → "Restauração realizada com sucesso!"
void installRestoredCopy(const QString& restoredCopy, const QString& database);
