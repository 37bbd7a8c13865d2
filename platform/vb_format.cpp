/*
 * Writes dates by VB-like patterns and reads them back from text. FormatDate() walks the pattern
 * and hands each run of a date letter to dayPart(), monthPart() or yearPart(), which take names
 * from the fixed tables. ReadDateTime() tries the day-first form, then the ISO one, and withTime()
 * checks the date and time found. FormatCellText() joins the two halves: read the text, then write
 * it by the pattern.
 */
#include "platform/vb_format.h"

#include "platform/clock.h"

#include <QRegularExpression>
#include <QTime>
#include <array>

namespace vb_format {
namespace {

// Fixed tables: Qt's own Portuguese names carry dots and vary between versions.
constexpr std::array<const char16_t*, 12> kMonthShort = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                                         u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
constexpr std::array<const char16_t*, 12> kMonthLong = {u"janeiro",  u"fevereiro", u"março",    u"abril",
                                                        u"maio",     u"junho",     u"julho",    u"agosto",
                                                        u"setembro", u"outubro",   u"novembro", u"dezembro"};
// Sunday first, as the week starts in Brazil.
constexpr std::array<const char16_t*, 7> kDayShort = {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb"};
constexpr std::array<const char16_t*, 7> kDayLong = {u"domingo",      u"segunda-feira", u"terça-feira", u"quarta-feira",
                                                     u"quinta-feira", u"sexta-feira",   u"sábado"};

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

// Counts the same letter from `at` on, in either case: "Mmm/yy" at 0 gives 3. The result is at
// least 1, so the caller's loop moves forward.
int runLength(const QString& pattern, qsizetype at) {
    const QChar letter = pattern[at].toLower();
    qsizetype end = at;
    while (end < pattern.size() && pattern[end].toLower() == letter)
        ++end;
    return static_cast<int>(end - at);
}

QString dayPart(const QDate& date, int letters) {
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0, the first entry of the
    // tables. The date must be valid here, as in monthPart(), where month 0 would index before the
    // table.
    const int weekday = date.dayOfWeek() % 7; // Sunday 0
    switch (letters) {
    case 1:
        return QString::number(date.day());
    case 2:
        return twoDigits(date.day());
    case 3:
        return QString::fromUtf16(kDayShort[weekday]);
    case 4:
        return QString::fromUtf16(kDayLong[weekday]);
    default:
        return twoDigits(date.day()) + '/' + twoDigits(date.month()) + '/' + QString::number(date.year());
    }
}

QString monthPart(const QDate& date, int letters) {
    switch (letters) {
    case 1:
        return QString::number(date.month());
    case 2:
        return twoDigits(date.month());
    case 3:
        return QString::fromUtf16(kMonthShort[date.month() - 1]);
    default:
        return QString::fromUtf16(kMonthLong[date.month() - 1]);
    }
}

QString yearPart(const QDate& date, int letters) {
    // 2005 gives "05" for one letter or two; three or more give the whole year.
    if (letters <= 2) return twoDigits(date.year() % 100);
    return QString::number(date.year());
}

// Two-digit years: 00-29 are this century, 30-99 the last, as VB reads them.
int fullYear(int year, qsizetype digits) {
    // The count of digits decides, not the value: "0029" stays year 29, while "29" becomes 2029
    // and "30" becomes 1930.
    if (digits > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// `hourAt` is the number of the hour's capture, 5 in the day-first form and 4 in the ISO one, with
// minute and second following it. Seconds left out are captured as empty text, which toInt() reads
// as 0: "10:30" gives 37800 seconds.
std::optional<DateTimeText> withTime(const QDate& date, const QRegularExpressionMatch& match, int hourAt) {
    if (!date.isValid()) return std::nullopt;
    if (match.captured(hourAt).isEmpty()) return DateTimeText{date, 0};
    const QTime time(match.captured(hourAt).toInt(), match.captured(hourAt + 1).toInt(),
                     match.captured(hourAt + 2).toInt());
    if (!time.isValid()) return std::nullopt;
    return DateTimeText{date, time.msecsSinceStartOfDay() / 1000};
}

} // namespace

QString FormatDate(const QDate& date, const QString& pattern) {
    QString result;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        // A backslash that ends the pattern has nothing to escape and is written itself by the
        // last branch.
        if (c == u'\\' && i + 1 < pattern.size()) {
            result += pattern[i + 1];
            i += 2;
        } else if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            // Without a closing quote the rest of the pattern is literal; `i` then passes the end
            // and the loop stops.
            const qsizetype end = close < 0 ? pattern.size() : close;
            result += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (lower == u'd' || lower == u'm' || lower == u'y') {
            // The whole run is taken at once, since its length picks the form: "ddd/mmm" for 5
            // March 2024 gives "ter/mar".
            const int letters = runLength(pattern, i);
            if (lower == u'd') result += dayPart(date, letters);
            if (lower == u'm') result += monthPart(date, letters);
            if (lower == u'y') result += yearPart(date, letters);
            i += letters;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}

// The second separator must repeat the first (\2), so "5/3-2024" is refused. The two forms cannot
// both match a text: one starts with at most two digits, the other with four.
std::optional<DateTimeText> ReadDateTime(const QString& text, DateForms forms) {
    // The captures after the date are hour, minute and second.
    static const QRegularExpression dayMonthYear(QStringLiteral(
        R"(^\s*([0-9]{1,2})([/.-])([0-9]{1,2})(?:\2([0-9]{4}|[0-9]{2}))?(?:\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?\s*$)"));
    static const QRegularExpression yearMonthDay(QStringLiteral(
        R"(^\s*([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})(?:[T ]([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?\s*$)"));
    const bool fixed = forms == DateForms::Fixed;
    if (const auto match = dayMonthYear.match(text); match.hasMatch()) {
        const QString year = match.captured(4);
        if (fixed && (match.captured(2) != u"/" || year.isEmpty())) return std::nullopt;
        // A missing year comes from the application's clock, so 29/2 alone is a date only while
        // that clock stands in a leap year.
        const int fullYearValue = year.isEmpty() ? appClock().now().date().year() : fullYear(year.toInt(), year.size());
        return withTime(QDate(fullYearValue, match.captured(3).toInt(), match.captured(1).toInt()), match, 5);
    }
    if (const auto match = yearMonthDay.match(text); match.hasMatch()) {
        // The pattern lets one-digit parts through for the Shown forms; Fixed refuses "2024-3-05"
        // here, and a one-digit hour too.
        const bool isoWidths = match.capturedLength(2) == 2 && match.capturedLength(3) == 2 &&
                               (match.captured(4).isEmpty() || match.capturedLength(4) == 2);
        if (fixed && !isoWidths) return std::nullopt;
        return withTime(QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()), match,
                        4);
    }
    return std::nullopt;
}

std::optional<QDate> ReadDate(const QString& text) {
    const std::optional<DateTimeText> read = ReadDateTime(text, DateForms::Shown);
    return read ? std::optional<QDate>(read->date) : std::nullopt;
}

// Text that is no date comes back unchanged, and a time read with the date is dropped.
QString FormatCellText(const QString& text, const QString& pattern) {
    if (pattern.isEmpty()) return text;
    const std::optional<QDate> date = ReadDate(text);
    return date ? FormatDate(*date, pattern) : text;
}

} // namespace vb_format
