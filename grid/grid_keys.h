#pragma once

#include <QChar>
#include <QString>
#include <Qt>
#include <cstdint>

// The grid's keyboard handling speaks the key codes, shift bits and character codes of the platform it was
// designed on (its host events pass them on unchanged), so Qt's keys are translated here once.
namespace grid_keys {

// Key codes the grid acts on.
constexpr int16_t kBack = 8;
constexpr int16_t kTab = 9;
constexpr int16_t kReturn = 13;
constexpr int16_t kShift = 16;
constexpr int16_t kControl = 17;
constexpr int16_t kMenu = 18;
constexpr int16_t kEscape = 27;
constexpr int16_t kSpace = 32;
constexpr int16_t kPageUp = 33;
constexpr int16_t kPageDown = 34;
constexpr int16_t kEnd = 35;
constexpr int16_t kHome = 36;
constexpr int16_t kLeft = 37;
constexpr int16_t kUp = 38;
constexpr int16_t kRight = 39;
constexpr int16_t kDown = 40;
constexpr int16_t kInsert = 45;
constexpr int16_t kDelete = 46;
constexpr int16_t kA = 65;
constexpr int16_t kC = 67;
constexpr int16_t kV = 86;
constexpr int16_t kF2 = 113;

// Shift-state bits of key and mouse events.
constexpr int16_t kShiftMask = 1;
constexpr int16_t kCtrlMask = 2;
constexpr int16_t kAltMask = 4;

// The key code for a Qt key, 0 for keys without one (dead keys, media keys…).
int16_t keyCodeFromQt(int qtKey);
int16_t shiftStateFromQt(Qt::KeyboardModifiers modifiers);

// Character codes are those of the Windows-1252 code page (Enter 13, Esc 27, Backspace 8, "ç" 231, "€" 128);
// a character outside it keeps its Unicode value, so it is above 255.
int16_t keyAsciiFromChar(QChar c);
// The character code a key event types, 0 when it types nothing. Ctrl with a letter types the control
// code of that letter (Ctrl+C is 3, Ctrl+V 22), whatever text the platform put in the event.
int16_t keyAsciiFromEvent(const QString& text, Qt::KeyboardModifiers modifiers);
QChar charFromKeyAscii(int16_t keyAscii);

// Whether a character code counts as a letter or a digit for the incremental search: only codes of the
// 8-bit code page qualify.
bool isSearchChar(int16_t keyAscii);

} // namespace grid_keys

// The text typed so far by the incremental search: characters that follow each other within a second
// make one text; after a pause the next character starts a new one.
class SearchTypingBuffer {
public:
    static constexpr int64_t kPauseMs = 1000;

    // Adds a character typed at the given tick count and answers the text to search for.
    const QString& feed(QChar c, int64_t tickMs);
    const QString& text() const { return m_text; }
    int64_t lastTick() const { return m_lastTick; }

private:
    QString m_text;
    int64_t m_lastTick = 0;
};

// Turns the angle deltas of wheel events into whole wheel steps. A notch of a mouse wheel is 120 units;
// touchpads send many small deltas, which add up instead of scrolling a step each.
class WheelAccumulator {
public:
    static constexpr int kStep = 120;

    // Positive steps turn away from the user (up), negative ones towards the user.
    int add(int angleDelta);
    void reset() { m_rest = 0; }

private:
    int m_rest = 0;
};
