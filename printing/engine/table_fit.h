#pragma once

#include <cstdint>
#include <memory>
#include <set>

class qcDocument;
class qcFormatBlock;
class qcItem;

// Fitting the columns of a table of side-by-side items to what their cells hold. A row is a chain of flowing
// items in which every item but the last has its own VAlignNextItem set; each item is one cell covering its
// ColumnSpan columns (a text block those of its template). The table is the row that starts at a given item
// and every later row of the document with the same column count; rows of other counts keep their layout.
//
// Every column gets the width its widest cell wants on one line, cells whose content cannot wrap (a single
// word, a picture) keep theirs, and the rest of the printable width is shared out in proportion. The result
// is written back into the items: a text block's position goes into its template, so the first cell drawn
// through a template places the whole column.
namespace table_fit {

// Results of Table_BestFit.
constexpr int16_t kFitted = 0;
constexpr int16_t kNoSuchItem = -1;   // the first item lies outside the document's items
constexpr int16_t kNotARowStart = -2; // the item before it stands beside it
constexpr int16_t kFixedTooWide = -3; // what cannot wrap, with the gaps, is wider than the page

// One cell of the table: what it asks for across, and where it ends up. Twips.
struct ColumnCell {
    int32_t item = 0;        // position in DocumentItems
    int32_t firstColumn = 0; // from 1
    int32_t span = 0;        // columns covered
    float maxWidth = 0;      // the content on one line
    bool noBreak = false;    // the content cannot wrap
    float frameWidth = 0;    // inner margins and left and right border lines
    float left = 0;
    float width = 0;
};

// Fits the table that starts at item `lItem`; `sColumnGap` is the gap between columns in the document unit,
// converted to twips in place once the columns are measured (results 0 and -3). Items change only with 0.
int16_t Table_BestFit(qcDocument& doc, int32_t lItem, float& sColumnGap);

// Fills the cell's span, one-line width, no-break flag and frame width from `item`, and gives the item's own
// side-by-side flag in `sideBySide`. A statement that fails (a text block whose template is missing) is
// reported in the engine's error box and the next one runs; the cell keeps 0 where it failed.
void GetColumnMetrics(qcDocument& doc, const qcItem& item, ColumnCell& cell, bool& sideBySide);

// The templates already placed by one fit: a template is placed by the first text block drawn through it.
using PlacedTemplates = std::set<const qcFormatBlock*>;

// Writes a cell's left and width (twips) into its item: a text block's template, once per fit; a format
// block's indent and width; a picture's left only.
void PutColumnMetrics(qcDocument& doc, qcItem& item, float left, float width, PlacedTemplates& placed);

// The position after the row that holds `lItem` from there on: after the first item at or after it whose
// VAlignNextItem is not set, or Count + 1.
int32_t Row_NextStart(qcDocument& doc, int32_t lItem);

} // namespace table_fit
