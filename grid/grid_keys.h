#pragma once

#include "platform/key_codes.h"

#include <QChar>
#include <QString>
#include <Qt>
#include <cstdint>

namespace grid_keys {

// The key codes, shift bits and character codes are the program's own (platform/key_codes.h).
using namespace key_codes;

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
