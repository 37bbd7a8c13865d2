/*
 * Makes sort keys for grid cells: a case-blind Brazilian Portuguese collator for text, and a count
 * of seconds for dates.
 */
#include "platform/grid_sort_keys.h"

#include "platform/vb_format.h"

#include <QLocale>

namespace grid_sort {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

} // namespace

QCollator textCollator() {
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

std::optional<int64_t> cellDateKey(const QString& text) {
    const std::optional<grid::DateTimeText> read = grid::ReadDateTime(text, grid::DateForms::Fixed);
    if (!read) return std::nullopt;
    // Midnight of Julian day N gives N * 86400 and 01:00 gives 3600 more, so keys order by day,
    // then time.
    return read->date.toJulianDay() * kSecondsPerDay + read->secondsOfDay;
}

} // namespace grid_sort
