#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>

namespace modGENERAL {

// An amount of minutes as "HH:MM": hours padded to 2 digits, 3 from 100 hours, 5 from 1000 hours,
// with a leading "-" when negative. Takes 64 bits so that report totals summed in 64 bits print whole.
QString MinutosHora(int64_t minutes);

// The number as 8 characters with leading zeros (its last 8 characters when longer).
QString Zeros(int32_t number);

} // namespace modGENERAL

namespace modHoralis {

// Minutes from `start` to `end`. Unless `sameDay`, an end earlier than the start is on the next day.
int32_t MinutosEntre(const QTime& start, const QTime& end, bool sameDay);

// The last day of the date's month as "dd/mm/yy".
QString UltimoDiaMes(const QDate& date);

// Waits a little more than `seconds`, letting the rest of the program run meanwhile.
void Espera(int32_t seconds);

// "S" for the stored true value (-1), "N" for every other value (so 1 gives "N").
QString SimNao(int value);
inline QString SimNao(bool value) {
    return SimNao(value ? -1 : 0);
}

} // namespace modHoralis
