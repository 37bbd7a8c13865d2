#pragma once

#include <QString>
#include <cstdint>

class CellGrid;
class qcPrinter;

namespace modHoralis {

// Appends `grid` to the printer's document as a table after the items it holds: a heading row (bold, centred,
// on a light grey ground, printed once where the table begins) and a row per grid row, every cell framed. Only
// visible columns print, each as wide as its share of Int(ColWidth / 10) among them, between the two indents
// (in the document's unit). Data cells take the alignment of their grid column (left, right, else centred) and
// the text the grid shows: a check-box cell "S" or "N", a number or date column with a pattern formatted as the
// grid paints it. Every heading and cell is data: it prints as typed, never as markup.
//
// The templates are keyed "Title" and "Data", then `keyPrefix`, ".", and the column's number from 1, so each table
// of one document needs its own prefix. The grid is only read. The hourglass shows while it works.
//
// A failing step is reported (MostraErro, "GridQP", "Módulo Mod_Funcoes_Dazavize", with the step's number) and the
// copy goes on with the next. A grid without a visible column adds nothing; one of more than 20 adds nothing and
// is reported once. A check-box text that is neither True/False nor a number prints an empty cell, reported once
// per table.
void GridQP(const CellGrid& grid, qcPrinter& printer, const QString& keyPrefix, int16_t IndentLeft,
            int16_t IndentRight);

} // namespace modHoralis
