#pragma once

#include "printing/engine/block_drawing.h"

#include <cstdint>

class DrawTarget;
class qcDocument;

// Where a run of items stands on its page, in and out of PrintBlock (twips).
struct RunPlace {
    float y = 0;         // where the next item starts
    float remaining = 0; // room left for flowing items
    // In: the line and character position at which the run's first item continues from the page before (0: it
    // begins here). Out: where the run's last block continues on the next page; 0 when the run is finished.
    int32_t startLine = 0;
    int32_t startPosition = 0;
};

// Draws a run of the document's flowing items, `firstItem` to `lastItem` (positions in DocumentItems), from
// `place.y` down, or with `draw` false only lays it out. Rows of side-by-side items share their top and the row's
// height; an item that spans others takes the span's height while they stand one below the other; a text block is
// drawn through its template, its text and line table put into it first; a block continued from the page before
// is given the height of its lines still to come. `cutLine`, when above 0, is the line of the run's last block
// before which the page fitting cut it: that block is drawn up to there, and the run's other blocks whole, as
// the fitting placed them. A text block whose template is missing is reported (29101) and not drawn.
void PrintBlock(qcDocument& doc, DrawTarget& target, int32_t firstItem, int32_t lastItem, RunPlace& place, bool draw,
                int32_t cutLine = 0);
