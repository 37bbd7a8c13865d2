#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vb_format {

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

// Which date texts a reader takes. `Fixed` is the list the sort reads, the same on every machine: d/M/yyyy or
// d/M/yy, each optionally followed by a blank and H:mm or H:mm:ss, and ISO yyyy-MM-dd optionally followed by "T"
// or a blank and HH:mm or HH:mm:ss. `Shown` takes as well what a date column's editor lets a user type: "-" or
// "." between day, month and year, a day/month of the current year, and ISO with one-digit month, day or hour.
// Blanks around the text are ignored; two-digit years 00-29 are this century, 30-99 the last.
enum class DateForms { Fixed, Shown };

struct DateTimeText {
    QDate date;
    int secondsOfDay = 0;
};

// None when the text is not a date of the given forms, names no such day, or has an impossible time.
std::optional<DateTimeText> ReadDateTime(const QString& text, DateForms forms);

// The date of a shown cell text, its time dropped.
std::optional<QDate> ReadDate(const QString& text);

} // namespace vb_format
