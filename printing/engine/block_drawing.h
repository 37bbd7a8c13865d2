#pragma once

#include <QString>
#include <cstdint>
#include <limits>

class DrawTarget;
class qcFormatBlock;

// Where PrintItem stops: at the first line that does not fit the rectangle's height (kByHeight), or before a
// given line of the block (its lines counted from the block's start), as the page fitting cut it. kCutWithMark stops
// as kByHeight does but keeps room under the lines drawn for kCutMark, drawn where the text goes on unseen: a row
// taller than a page, cut at the end of its body.
constexpr int32_t kByHeight = 0;
constexpr int32_t kCutWithMark = -1;
constexpr int32_t kEveryLine = std::numeric_limits<int32_t>::max();
// The mark of a text cut where the page ends.
inline const QString kCutMark = QStringLiteral("[…]");

// Lays out one format block in the rectangle left..right, top..bottom (page twips) and, with `draw`, draws it on
// `target`: its box, its lines broken by the one line scanner measuring uses (document/line_scanner.h), so the
// lines break where the line table says, every width that decides a break measured on the printer whatever the
// target, and only the placing of a line (centre, right, justify) measured on the target. Tags change the
// printer's and the target's fonts as they are met; a line is drawn from the fonts it began with, and the scan
// then goes on in the state it had reached.
//
// `startPosition` 0 or 1 lays the block out from its start; above 1 it continues the block from line
// `lineCounter` (from the character `startPosition` when the line is not given): the lines before are laid out
// without being drawn, so the continued part starts with the fonts, indents and alignment they leave.
// `lineCounter` ends as the number of the line that did not fit (or one past the last line). The result is 0
// when the block was laid out to its end (or a print run was cancelled), else the position where the line that
// did not fit begins. `mode` is accepted as callers pass it (2 header, 3 footer); the text laid out is the one the
// block's tags are read from: the field-substituted text of a header or footer block, else its text.
int32_t PrintItem(qcFormatBlock& block, DrawTarget& target, int32_t startPosition, int32_t& lineCounter, float left,
                  float right, float top, float bottom, bool draw, int32_t mode, int32_t stopBeforeLine = kByHeight);

// Draws the block's characters `firstPosition` to `lastPosition` (1-based, both included) from the target's
// current position, applying the tags met. A run of characters without tags or extra space between them is one
// text output; `extraPerBlank` twips follow every blank and `extraPerCharacter` every other character.
void PrintLine(DrawTarget& target, qcFormatBlock& block, int32_t firstPosition, int32_t lastPosition,
               float extraPerBlank, float extraPerCharacter);

// The height of the block's lines from `firstLine` to its last (0 beyond them). Raises what the line table raises.
float BlockRemainingHeight(const qcFormatBlock& block, int32_t firstLine);
