#pragma once

// The earlier program's screen fonts that a Debian machine lacks, and the installed families drawn in their
// place. Windows are laid out for those fonts' widths, so a stand-in that is much wider cuts their texts.
void useStandInFonts();
