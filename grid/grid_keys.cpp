#include "grid/grid_keys.h"

namespace grid_keys {

bool isSearchChar(int16_t keyAscii) {
    if (keyAscii <= 0 || keyAscii > 255) return false;
    const QChar c = charFromKeyAscii(keyAscii);
    return c.isLetter() || c.isDigit();
}

} // namespace grid_keys

const QString& SearchTypingBuffer::feed(QChar c, int64_t tickMs) {
    if (tickMs - m_lastTick < kPauseMs)
        m_text.append(c);
    else
        m_text = QString(c);
    m_lastTick = tickMs;
    return m_text;
}

int WheelAccumulator::add(int angleDelta) {
    // Turning back drops what was gathered the other way, so the wheel answers at once.
    if ((angleDelta > 0 && m_rest < 0) || (angleDelta < 0 && m_rest > 0)) m_rest = 0;
    m_rest += angleDelta;
    const int steps = m_rest / kStep;
    m_rest -= steps * kStep;
    return steps;
}
