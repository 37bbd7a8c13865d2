#pragma once

#include <QString>

class CellGrid;
struct ErrorPlace;

namespace grid_export {

// What the month windows' "&Exportar" does with their grid. An empty grid beeps and nothing else happens.
// Otherwise the save box asks for the file (a name without extension gets ".xls"; Cancel ends it); an
// existing file is replaced only when the user says Yes to the question, and only once the new file is
// whole; then the grid is exported under `title`. A failure is reported: a refused file (70) as "O arquivo
// não pode ser excluído.", any other through the error report at `place`.
void exportGridToChosenFile(const CellGrid& grid, const QString& title, const ErrorPlace& place);

// The file name the save box's answer stands for: ".xls" added when it has no extension.
QString withWorksheetExtension(const QString& chosen);

} // namespace grid_export
