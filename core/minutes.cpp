/*
 * Turns minute counts, numbers, dates and flags into the fixed-width texts shown to users,
 * measures the minutes between two clock times, and offers a wait that keeps events flowing. Apart
 * from that wait, each function depends on its arguments alone.
 */
#include "core/minutes.h"

#include "platform/clock.h"
#include "platform/ui_host.h"

#include <charconv>
#include <cstdlib>
#include <iterator>

namespace modGENERAL {

QString MinutosHora(int64_t minutes) {
    // Unsigned: the absolute value of INT64_MIN does not fit in 64 signed bits.
    const uint64_t value = minutes < 0 ? 0 - static_cast<uint64_t>(minutes) : static_cast<uint64_t>(minutes);
    const uint64_t m = value % 60;
    const uint64_t h = (value - m) / 60;
    // 65 minutes gives "01:05", -6000 gives "-100:00" and 60000 gives "01000:00"; no width of 4 is
    // used.
    const int width = h < 100 ? 2 : (h < 1000 ? 3 : 5);
    // Written into one buffer: every list shows a balance for each employee or day it holds.
    char digits[24];
    const char* hoursEnd = std::to_chars(std::begin(digits), std::end(digits), h).ptr;
    const auto hourDigits = static_cast<int>(hoursEnd - digits);
    // At most a sign, 18 hour digits, the colon and two minute digits: 22 characters.
    char text[32];
    int length = 0;
    if (minutes < 0) text[length++] = '-';
    for (int pad = hourDigits; pad < width; ++pad)
        text[length++] = '0';
    for (const char* digit = digits; digit != hoursEnd; ++digit)
        text[length++] = *digit;
    text[length++] = ':';
    text[length++] = static_cast<char>('0' + m / 10);
    text[length++] = static_cast<char>('0' + m % 10);
    return QString::fromLatin1(text, length);
}

QString Zeros(int32_t number) {
    // A minus sign counts among the 8 characters: -5 gives "000000-5".
    return (QStringLiteral("00000000") + QString::number(number)).right(8);
}

} // namespace modGENERAL

namespace modHoralis {

int32_t MinutosEntre(const QTime& start, const QTime& end, bool sameDay) {
    const int32_t startMinute = start.hour() * 60 + start.minute();
    const int32_t endMinute = end.hour() * 60 + end.minute();
    // 22:00 to 06:00 is 360 - 1320 + 1440 = 480; with `sameDay` it stays -960.
    if (!sameDay && start > end) return endMinute - startMinute + 1440;
    return endMinute - startMinute;
}

QString UltimoDiaMes(const QDate& date) {
    const QDate last = QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1);
    return last.toString(QStringLiteral("dd/MM/yy"));
}

void Espera(int32_t seconds) {
    Clock& c = appClock();
    const int64_t start = c.tickMs();
    // Widened before multiplying, so large waits don't overflow 32 bits.
    const int64_t until = start + static_cast<int64_t>(seconds) * 1000;
    do {
        // Handlers run inside this call, so the caller's state may change during the wait; even
        // zero seconds makes one pass.
        uiHost().processEvents();
        c.pause(10);
    } while (c.tickMs() <= until);
}

QString SimNao(int value) {
    return value == -1 ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace modHoralis
