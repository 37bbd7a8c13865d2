/*
 * Checks the text dates take under patterns such as dd/mmm, with Portuguese day and month names,
 * and which cell texts count as dates. One test formats QDate values directly; the other passes
 * text, which comes back unchanged unless it reads as a real date.
 */
#include "platform/clock.h"
#include "platform/vb_format.h"

#include <gtest/gtest.h>

namespace {

TEST(VbFormat, WritesDatesInPortuguese) {
    const QDate date(2024, 3, 5); // a Tuesday
    const std::pair<const char*, const char*> cases[] = {
        {"dd/mmm", "05/mar"},    {"d/m/yy", "5/3/24"}, {"dd/mm/yyyy", "05/03/2024"},
        {"MM/YYYY", "03/2024"},  {"ddd", "ter"},       {"ddd/mmm", "ter/mar"},
        {"dddd", "terça-feira"}, {"mmmm", "março"},    {"ddddd", "05/03/2024"},
        {"\"dia\" d", "dia 5"},  {"\\d d", "d 5"},     {"mm/yy", "03/24"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(vb_format::FormatDate(date, QString::fromUtf8(pattern)), QString::fromUtf8(expected)) << pattern;
    // Sunday and Saturday, the ends of the week, where a count from the wrong day would show.
    EXPECT_EQ(vb_format::FormatDate(QDate(2024, 9, 1), "ddd"), "dom");
    EXPECT_EQ(vb_format::FormatDate(QDate(2024, 9, 7), "ddd"), QString::fromUtf8("sáb"));
}

TEST(VbFormat, OnlyDatesAreFormatted) {
    FakeClock clock;
    setAppClock(&clock);
    const int year = clock.now().date().year();
    const std::pair<const char*, QString> cases[] = {
        {"05/03/2024", "05/mar"},
        {"5-3-24", "05/mar"},
        {"2024-03-05", "05/mar"},
        {"05/03/2024 10:30", "05/mar"},
        {"05/03/2024 25:00", "05/03/2024 25:00"}, // no such hour
        {"31/12/99", "31/dez"},
        {"05/03", QStringLiteral("05/mar")},
        {"1 - seg", "1 - seg"}, // a day text stays as built
        {"12", "12"},
        {"31/02/2024", "31/02/2024"}, // no such day
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(vb_format::FormatCellText(QString::fromUtf8(text), "dd/mmm"), expected) << text;
    // dd/mmm hides the year, so the one filled in is checked here against the clock's.
    EXPECT_EQ(vb_format::ReadDate("05/03"), QDate(year, 3, 5));
    // Two-digit years turn at 30: 30 gives 1930, 29 gives 2029.
    EXPECT_EQ(vb_format::ReadDate("1/1/30"), QDate(1930, 1, 1));
    EXPECT_EQ(vb_format::ReadDate("1/1/29"), QDate(2029, 1, 1));
    EXPECT_EQ(vb_format::FormatCellText("05/03/2024", ""), "05/03/2024");
    // The clock is local to this test, so its pointer is withdrawn before it goes; a failed EXPECT
    // above still reaches this line.
    setAppClock(nullptr);
}

} // namespace
