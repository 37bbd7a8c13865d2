#pragma once

#include <QStringView>
#include <string>

// Worksheet texts are written one byte per character in Windows-1252, the code page the earlier program's
// machines used, whatever this machine's locale is: "ç" is 0xE7, "€" 0x80. A character the page has no
// byte for becomes "?", one byte for each character (a pair of UTF-16 units is one character), and a control
// character of data (markup::isStrayControl: a NUL, an escape, but not tab or the line ends) is dropped, so a
// text's length in the file is its number of characters less those.
void appendWindows1252(QStringView text, std::string& bytes);
// The same into `out`, which has room for text.size() bytes; the number of bytes written.
size_t toWindows1252(QStringView text, char* out);

// The number of characters of `text`, a pair of UTF-16 units counting as one.
qsizetype characterCount(QStringView text);
