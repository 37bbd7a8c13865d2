#pragma once

#include <QChar>
#include <QString>
#include <Qt>
#include <cstdint>

// The program's keyboard handlers speak the key codes, shift bits and character codes of the platform the
// program was designed on (a handler may change or discard the code it is given), so Qt's keys are
// translated here once, for the grid and the themed controls alike.
namespace key_codes {

// Key codes the program acts on.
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

} // namespace key_codes
