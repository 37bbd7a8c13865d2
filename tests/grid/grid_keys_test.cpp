/*
 * Checks the conversions that turn Qt key and wheel input into the grid's own 16-bit key codes,
 * shift bits, character codes and wheel steps. The conversion functions keep no state, so tables
 * of input and expected code cover them. The search text buffer and the wheel counter do keep
 * state between calls, so their expectations form a sequence in which each result depends on the
 * calls before it.
 */
#include "grid/grid_keys.h"

#include <gtest/gtest.h>

using namespace grid_keys;

TEST(GridKeys, QtKeysBecomeTheGridsKeyCodes) {
    const struct {
        int qtKey;
        int16_t code;
    } cases[] = {
        {Qt::Key_Return, kReturn},
        {Qt::Key_Enter, kReturn},
        {Qt::Key_Escape, kEscape},
        {Qt::Key_Insert, kInsert},
        {Qt::Key_Delete, kDelete},
        {Qt::Key_F2, kF2},
        {Qt::Key_F1, 112},
        {Qt::Key_F12, 123},
        {Qt::Key_Space, kSpace},
        {Qt::Key_A, kA},
        {Qt::Key_C, kC},
        {Qt::Key_V, kV},
        {Qt::Key_Z, 90},
        {Qt::Key_0, 48},
        {Qt::Key_9, 57},
        {Qt::Key_Up, kUp},
        {Qt::Key_Down, kDown},
        {Qt::Key_Left, kLeft},
        {Qt::Key_Right, kRight},
        {Qt::Key_PageUp, kPageUp},
        {Qt::Key_PageDown, kPageDown},
        {Qt::Key_Home, kHome},
        {Qt::Key_End, kEnd},
        {Qt::Key_Backspace, kBack},
        {Qt::Key_Shift, kShift},
        {Qt::Key_Control, kControl},
        {Qt::Key_Dead_Acute, 0},
        {Qt::Key_VolumeUp, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyCodeFromQt(c.qtKey), c.code) << "Qt key " << std::hex << c.qtKey;
}

TEST(GridKeys, ModifiersBecomeShiftBits) {
    EXPECT_EQ(shiftStateFromQt(Qt::NoModifier), 0);
    EXPECT_EQ(shiftStateFromQt(Qt::ShiftModifier), kShiftMask);
    EXPECT_EQ(shiftStateFromQt(Qt::ControlModifier | Qt::ShiftModifier), kShiftMask | kCtrlMask);
    EXPECT_EQ(shiftStateFromQt(Qt::AltModifier | Qt::KeypadModifier), kAltMask);
}

TEST(GridKeys, TypedTextBecomesCharacterCodes) {
    // Ctrl with a letter gives the letter's place in the alphabet, whether the event carries the
    // letter or the control character: "c" and "\x03" both give 3, and "V" gives 22. Characters
    // found in the code page take its number, others keep their Unicode value.
    const struct {
        QString text;
        Qt::KeyboardModifiers modifiers;
        int16_t code;
    } cases[] = {
        {"a", Qt::NoModifier, 97},
        {"A", Qt::ShiftModifier, 65},
        {"\r", Qt::NoModifier, kReturn},
        {"\x1b", Qt::NoModifier, kEscape},
        {"\b", Qt::NoModifier, kBack},
        {QString(QChar(0xE7)), Qt::NoModifier, 231},    // ç
        {QString(QChar(0x20AC)), Qt::NoModifier, 128},  // € sits at 128 of the code page
        {QString(QChar(0x3B1)), Qt::NoModifier, 0x3B1}, // α is outside it
        {"c", Qt::ControlModifier, 3},
        {"\x03", Qt::ControlModifier, 3},
        {"V", Qt::ControlModifier | Qt::ShiftModifier, 22},
        {"@", Qt::ControlModifier | Qt::AltModifier, 64}, // AltGr keeps its character
        {"\x7f", Qt::NoModifier, 0},
        {"", Qt::NoModifier, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyAsciiFromEvent(c.text, c.modifiers), c.code) << c.text;
    // The way back must use the same code page: 128 returns the euro sign, not U+0080.
    EXPECT_EQ(charFromKeyAscii(128), QChar(0x20AC));
    EXPECT_EQ(charFromKeyAscii(231), QChar(0xE7));
}

TEST(GridKeys, OnlyLettersAndDigitsOfTheCodePageFeedTheSearch) {
    for (int16_t code : {int16_t('a'), int16_t('Z'), int16_t('0'), int16_t(231), int16_t(0x8A)})
        EXPECT_TRUE(isSearchChar(code)) << code;
    // 0x3B1 is a letter, yet it is refused because it lies outside the code page.
    for (int16_t code : {int16_t(0), int16_t(' '), int16_t('-'), int16_t(kReturn), int16_t(0xD7), int16_t(0x3B1)})
        EXPECT_FALSE(isSearchChar(code)) << code;
}

TEST(SearchTypingBuffer, CharactersWithinASecondMakeOneText) {
    // The second is counted from the previous character, not from the first: "b" comes 999 after
    // "a" and joins it, "c" comes exactly 1000 after "b" and starts a new text.
    SearchTypingBuffer buffer;
    EXPECT_EQ(buffer.feed('a', 5000), "a");
    EXPECT_EQ(buffer.feed('b', 5999), "ab");
    EXPECT_EQ(buffer.feed('c', 6999), "c"); // a full second since "b"
    EXPECT_EQ(buffer.feed('d', 7100), "cd");
    EXPECT_EQ(buffer.lastTick(), 7100);
}

TEST(WheelAccumulator, StepsOf120UnitsAndTouchpadDeltasAddUp) {
    WheelAccumulator wheel;
    EXPECT_EQ(wheel.add(120), 1);
    EXPECT_EQ(wheel.add(-240), -2);
    EXPECT_EQ(wheel.add(40), 0);
    EXPECT_EQ(wheel.add(40), 0);
    EXPECT_EQ(wheel.add(40), 1);
    // The 100 must be dropped when the direction turns. Kept, it would leave 100 - 30 - 90 = -20
    // and no step; dropped, -30 - 90 = -120 gives the step down.
    EXPECT_EQ(wheel.add(100), 0);
    EXPECT_EQ(wheel.add(-30), 0); // turning back forgets the 100 gathered upwards
    EXPECT_EQ(wheel.add(-90), -1);
    EXPECT_EQ(wheel.add(360), 3);
}
