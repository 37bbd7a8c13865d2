#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

// Colours as "#RRGGBB" texts and the values inside markup tags ("SIZE=12", "TAB=15 WIDTH=20 ALIGN=RIGHT"),
// shared by the document's reader and the printer's markup. A packed colour holds red in its low byte.
namespace modDeclare {

// "#" and exactly six hexadecimal digits, either case, nothing around them: red + green × 256 + blue × 65536.
// Anything else is 0 (black), so a mistyped colour prints black rather than failing.
int32_t HexToColor(const QString& text);

// "#" and two upper-case digits each of red, green and blue; the high byte is ignored, so a system colour
// number is written as its low bytes, not translated.
QString ColorToHex(int32_t color);

// Everything after the first "=" of a tag body, as it stands; empty without "=". A value starting with "#"
// becomes the decimal text of its colour ("0" when it is no well-formed colour), so tags take colours in
// either form.
QString GetAttributeValue(const QString& tagText);

// One NAME=value attribute of a tag body holding several separated by blanks. The name is found by plain,
// case-sensitive substring search and the value ends at the next blank, so "TAB= 15" has an empty TAB.
// ALIGN gives an int: 2 for RIGHT, 1 for CENTRE or CENTER, 0 otherwise (absent included). Any other name gives
// a float when the value reads as a number ("." as the decimal point in every locale; an absent attribute
// counts as 0), else the value as a QString.
QVariant GetTagAttribute(const QString& tagText, const QString& attributeName);

} // namespace modDeclare
