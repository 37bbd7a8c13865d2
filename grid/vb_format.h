#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace grid {

// The part of VB's Format that the program's column patterns use: date patterns such as "dd/mmm",
// "dd/mm/yy", "MM/YYYY" or "ddd/mmm", written in Brazilian Portuguese whatever the machine's locale.
//
// A cell text that reads as a date is written with the pattern; any other text (a day text such as
// "1 - seg", a number) is shown as it stands, and so is every text under an empty pattern.
QString FormatCellText(const QString& text, const QString& pattern);

// Date pattern letters, in either case: d, dd (day), ddd, dddd (weekday name), ddddd (dd/mm/yyyy),
// m, mm (month), mmm, mmmm (month name), yy, yyyy (year). Text in quotes and a character after a
// backslash are written as they are, and so is every other character.
QString FormatDate(const QDate& date, const QString& pattern);

// A text as a date the way the program reads dates: day/month/year (year of two or four digits; "-" or
// "." also separate), day/month of the current year, or year-month-day; a time after the date is
// ignored.
std::optional<QDate> ReadDate(const QString& text);

} // namespace grid
