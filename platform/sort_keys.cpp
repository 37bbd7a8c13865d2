/*
 * Supplies the sort orders for texts, as a collator, and for dates, as whole seconds.
 */
#include "platform/sort_keys.h"

#include "platform/vb_format.h"

#include <QLocale>

namespace sort_keys {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

} // namespace

QCollator textCollator() {
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

std::optional<int64_t> cellDateKey(const QString& text) {
    const std::optional<vb_format::DateTimeText> read = vb_format::ReadDateTime(text, vb_format::DateForms::Fixed);
    if (!read) return std::nullopt;
    // Consecutive days lie 86400 apart, so 00:00:10 comes 20 after 23:59:50 of the day before.
    return read->date.toJulianDay() * kSecondsPerDay + read->secondsOfDay;
}

} // namespace sort_keys
