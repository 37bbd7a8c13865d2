#include "core/minutes.h"

#include "platform/clock.h"
#include "platform/ui_host.h"

#include <cstdlib>

namespace modGENERAL {

QString MinutosHora(int64_t minutes) {
    // Unsigned: the absolute value of INT64_MIN does not fit in 64 signed bits.
    const uint64_t value = minutes < 0 ? 0 - static_cast<uint64_t>(minutes) : static_cast<uint64_t>(minutes);
    const uint64_t m = value % 60;
    const uint64_t h = (value - m) / 60;
    const int width = h < 100 ? 2 : (h < 1000 ? 3 : 5);
    QString text = QStringLiteral("%1:%2").arg(h, width, 10, QChar('0')).arg(m, 2, 10, QChar('0'));
    return minutes < 0 ? QStringLiteral("-") + text : text;
}

QString Zeros(int32_t number) {
    return (QStringLiteral("00000000") + QString::number(number)).right(8);
}

} // namespace modGENERAL

namespace modHoralis {

int32_t MinutosEntre(const QTime& start, const QTime& end, bool sameDay) {
    const int32_t startMinute = start.hour() * 60 + start.minute();
    const int32_t endMinute = end.hour() * 60 + end.minute();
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
    const int64_t until = start + static_cast<int64_t>(seconds) * 1000;
    do {
        uiHost().processEvents();
        c.pause(10);
    } while (c.tickMs() <= until);
}

QString SimNao(int value) {
    return value == -1 ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace modHoralis
