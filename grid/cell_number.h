#pragma once

#include <QStringView>

namespace grid {

// The grid's one reading of a number out of a cell text: it feeds the column totals, the numeric sort,
// CellValue, Boolean cells and the saved column settings. Never fails: what it cannot read is 0.
//
// Leading currency signs, blanks and slashes are skipped; the first character that cannot belong to a
// number ends it ("12 kg" is 12, "10:30" is 10). The number is read in Brazilian Portuguese (comma for
// decimals, point for thousands); a reading that fails or gives 0 is tried again with every point taken
// as a decimal comma, so "1.5" is 1.5 while "1.234" is 1234. "&H" and "&O" read hexadecimal and octal.
// A text without any digit is read as a Boolean word: "Verdadeiro"/"True" give -1, anything else 0.
double rVal(QStringView text);

} // namespace grid
