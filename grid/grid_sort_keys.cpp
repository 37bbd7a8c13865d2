/*
 * Supplies what text and date columns are ordered by: a collator for texts and a whole number of
 * seconds for dates. cellDateKey matches a text against two patterns and passes the captured parts
 * to dateTimeKey, which checks them against the calendar and clock. A text that fails at either
 * stage has no key.
 */
#include "grid_sort_keys.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace grid_sort {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Two-digit years follow the usual office-software window: 00-29 this century, 30-99 the last one.
int expandTwoDigitYear(int year) { return year < 30 ? 2000 + year : 1900 + year; }

std::optional<int64_t> dateTimeKey(int year, int month, int day, const QString& hour, const QString& minute,
                                   const QString& second)
{
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    // An empty hour means no time was written and counts as midnight, while an impossible time
    // such as 25:00 rejects the whole text.
    int secondsOfDay = 0;
    if (!hour.isEmpty()) {
        const QTime time(hour.toInt(), minute.toInt(), second.isEmpty() ? 0 : second.toInt());
        if (!time.isValid()) return std::nullopt;
        secondsOfDay = time.msecsSinceStartOfDay() / 1000;
    }
    // Julian days are consecutive, so keys order across months and years: 01/01/2000 is day
    // 2451545 and gives 211813488000, which needs 64 bits.
    return date.toJulianDay() * kSecondsPerDay + secondsOfDay;
}

} // namespace

QCollator textCollator()
{
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

std::optional<int64_t> cellDateKey(const QString& text)
{
    // The time part is optional in both forms; the captures after the date are hour, minute and second.
    static const QRegularExpression dayFirst(QStringLiteral(R"(^\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}|[0-9]{2}))"
                                                            R"((?:\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?\s*$)"));
    static const QRegularExpression iso(QStringLiteral(R"(^\s*([0-9]{4})-([0-9]{2})-([0-9]{2}))"
                                                       R"((?:[T ]([0-9]{2}):([0-9]{2})(?::([0-9]{2}))?)?\s*$)"));

    if (const auto m = dayFirst.match(text); m.hasMatch()) {
        int year = m.captured(3).toInt();
        // The digits are counted, not the value: 24 becomes 2024, but 0024 stays year 24.
        if (m.capturedLength(3) == 2) year = expandTwoDigitYear(year);
        // Day and month swap places here, so 05/03/24 is 5 March 2024.
        return dateTimeKey(year, m.captured(2).toInt(), m.captured(1).toInt(), m.captured(4), m.captured(5),
                           m.captured(6));
    }
    if (const auto m = iso.match(text); m.hasMatch())
        return dateTimeKey(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4),
                           m.captured(5), m.captured(6));
    return std::nullopt;
}

} // namespace grid_sort
