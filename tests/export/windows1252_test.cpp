/*
 * Checks the change of Qt text into Windows-1252 bytes, both appended to a string and written into
 * a caller's buffer. One table covers characters that become one byte or a question mark, the
 * other control characters that vanish; each case runs the same steps.
 */
#include "export/windows1252.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct CharacterCase {
    const char* name;
    QString text;
    std::string bytes;
};

TEST(Windows1252, EachCharacterIsOneByteAndOneWithoutAByteIsAQuestionMark) {
    const CharacterCase cases[] = {
        {"ASCII", "Dia 1", "Dia 1"},
        {"Portuguese letters", QString::fromUtf8("çãõéÇÃº"), "\xE7\xE3\xF5\xE9\xC7\xC3\xBA"},
        {"the page's own 0x80 to 0x9F", QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"),
         "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E"
         "\x9F"},
        {"no byte in the page", QString::fromUtf8("őЖ→"), "???"},
        {"a character beyond 16 bits is one", QString::fromUtf8("a😀b"), "a?b"},
        {"a lone surrogate", QString(QChar(0xD800)) + "x" + QChar(0xDC00), "?x?"},
        {"tab and the line ends stay", "a\tb\r\n", "a\tb\r\n"},
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a filled string shows that the bytes are appended and what stood there is
        // kept.
        std::string bytes = "prefixo:";
        appendWindows1252(c.text, bytes);
        EXPECT_EQ(bytes, "prefixo:" + c.bytes);
        // The count is of characters, not UTF-16 units: "a😀b" has four units but counts as 3,
        // matching "a?b".
        EXPECT_EQ(characterCount(c.text), qsizetype(c.bytes.size()));
    }
}

TEST(Windows1252, ControlCharactersOfDataAreDropped) {
    const CharacterCase cases[] = {
        {"a NUL and an escape", QStringLiteral("a") + QChar(0) + QStringLiteral("b\x1B") + QChar(1) + QChar('c'),
         "abc"},
        {"DEL and the C1 controls", QStringLiteral("x") + QChar(0x7F) + QChar(0x80) + QChar(0x81) + QChar(0x9F), "x"},
        {"only controls", QString(3, QChar(0)), ""},
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        appendWindows1252(c.text, bytes);
        EXPECT_EQ(bytes, c.bytes);
        // One byte per UTF-16 unit is room enough here: the first case has six units and writes
        // three bytes.
        std::string room(size_t(c.text.size()), '-');
        EXPECT_EQ(toWindows1252(c.text, room.data()), c.bytes.size());
    }
}

} // namespace
