#pragma once

#include <QFont>

// Qt makes a row of a list, tree or table as high as its font's line, ascent and descent; some faces draw a capital's
// accent or a cedilla beyond them (DejaVu Sans, the stand-in for Tahoma and Verdana, raises the accent of "É" a
// pixel above its ascent at 9 points), and the row, which clips what it draws, cuts it. The program's style gives
// every item row the room its font's accents and descenders need, its text centred as before.

// How far the ink of `font`'s accented capitals and descenders reaches beyond its ascent (top) and descent (bottom),
// in pixels; nothing for a font that keeps them within its line.
struct Overshoot {
    int above = 0;
    int below = 0;
};
Overshoot overshootOf(const QFont& font);

// The height of a row that shows a centred line of `font` whole: at least `height`.
int rowHeightHolding(const QFont& font, int height);

// Installs the program's style, Qt's own with item rows as high as rowHeightHolding says, for the whole application.
void useWholeTextRows();
