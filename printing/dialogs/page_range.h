#pragma once

#include <QString>
#include <cstdint>

// The page range a user types when printing, such as "1-3,5". Neither routine reports anything: an
// unacceptable text is simply false, and the print dialogs say why.
namespace modDeclare {

// Not empty, only digits, "-", "," and blanks, and every part between commas accepted by ParsePageRange
// (so "1,,3", "1," and ",1" are refused for their empty part).
bool ValidPageRange(const QString& text);

// One part: "a-b" or "a". Numbers are read as the user typed them: blanks anywhere are skipped ("1 2" is 12),
// a leading minus counts, reading stops at any other character, and no digits read as 0. True when
// 0 < first <= last. `first` and `last` keep what was read also when the result is false; a number beyond
// 16 bits makes the result false and leaves that number and the ones after it unchanged.
bool ParsePageRange(const QString& text, int16_t& first, int16_t& last);

} // namespace modDeclare
