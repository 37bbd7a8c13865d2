#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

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

// The text as a whole read as a number in Brazilian Portuguese ("1.234,5"; "&H1F", "&O17"), or nothing.
std::optional<double> readLocaleNumber(QStringView text);

// The text read as a Boolean: the words "Verdadeiro"/"True" and "Falso"/"False" in any case, or a
// number (not 0 is true); nothing for any other text.
std::optional<bool> readBoolean(QStringView text);

// A number rounded to the nearest Long, halves to even; nothing when it lies beyond a Long or is no number.
std::optional<int32_t> roundToLong(double value);

// A result worked out in 64 bits brought back into a Long: beyond its range it stops at the nearer end.
int32_t clampToLong(int64_t value);

// A number written as the program shows it: decimal comma, no thousands points ("1234,5").
QString numberText(double value);

// The text a Boolean cell stores for its check: "True" or "False", whether the check was set by the host,
// a click or a key. Every reading of a Boolean (rVal, CellValue, the export) takes these words back.
QString booleanText(bool value);

} // namespace grid
