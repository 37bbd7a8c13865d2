#pragma once

#include <QString>

// The earlier program's fonts, which a Debian machine lacks, and the installed families drawn in their place: one
// table for the windows, the printed page and the HTML page, so that a text shows in the same face in all three.
// Windows and pages are laid out for those fonts' widths, so a stand-in that is much wider cuts their texts.

// The family drawn for a font the program names (any case, blanks around it ignored): its stand-in, or the name
// itself when it has none.
QString standInFamily(const QString& designName);

// The generic family a font the program names belongs to ("sans-serif", "serif" or "monospace"), for a reader that
// has neither the font nor its stand-in; "sans-serif" for a name the table does not hold, as the machine's own
// fallback face is.
QString genericFamily(const QString& designName);

// Makes Qt draw each stand-in for its font in every window. A substitute stands in only while the family itself is
// missing, so a machine with Tahoma draws Tahoma.
void useStandInFonts();
