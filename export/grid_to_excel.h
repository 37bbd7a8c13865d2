#pragma once

#include <QString>
#include <cstdint>

class CellGrid;

namespace modHoralis {

// Writes `grid` as the worksheet `fileName` and then says "Arquivo exportado": the title in the first cell,
// the column headings in the second row and every cell's text from the third row on, all as text cells,
// every column (hidden ones too) in the grid's order, with fixed margins, fonts, page header and footer and
// page breaks above rows 10 and 20. A file of that name is replaced only once the new one is whole.
//
// The first failure of the writer stops the export: nothing is said, the old file stays and the failure's
// number is the result (0 when the file was written). A text longer than a cell can hold is written up to
// its 255th character, and the closing message says that texts were cut.
int16_t ExportaGridExcel(const CellGrid& grid, const QString& fileName, const QString& title);

} // namespace modHoralis
