/*
 * Checks the small time and text helpers with tables of inputs and expected results, mostly at the
 * edges: sign changes, integer limits, midnight, leap years and overlong numbers. These are plain
 * calls without a fixture; just the Espera tests need one, for its fake clock and its count of
 * event passes.
 */
#include "core/minutes.h"
#include "tests/support/ui_test.h"

#include <climits>

namespace {

struct HourTextCase {
    int32_t minutes;
    const char* text;
};

TEST(MinutosHora, ShowsMinutesAsHourText) {
    // The sign goes before the whole text, so -30 gives -00:30 although its hour part is zero.
    // Hours have at least two digits, but from 1000 on at least five: 60000 / 60 = 1000 prints as
    // 01000:00, while 6000 prints as 100:00.
    const HourTextCase cases[] = {
        {0, "00:00"},
        {59, "00:59"},
        {60, "01:00"},
        {480, "08:00"},
        {-1, "-00:01"},
        {-30, "-00:30"},
        {-90, "-01:30"},
        {5940, "99:00"},
        {5999, "99:59"},
        {6000, "100:00"},
        {59999, "999:59"},
        {60000, "01000:00"},
        {1966079, "32767:59"},
        {1966080, "32768:00"},
        {-1966079, "-32767:59"},
        {INT32_MAX, "35791394:07"},
        {INT32_MIN, "-35791394:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modGENERAL::MinutosHora(c.minutes), QString::fromLatin1(c.text)) << c.minutes;
}

// Report totals are summed in 64 bits and print whole beyond 32.
TEST(MinutosHora, ShowsTotalsBeyond32BitsWhole) {
    EXPECT_EQ(modGENERAL::MinutosHora(int64_t{INT32_MAX} + 1), QStringLiteral("35791394:08"));
    EXPECT_EQ(modGENERAL::MinutosHora(int64_t{-6000000000}), QStringLiteral("-100000000:00"));
    // The magnitude of INT64_MIN does not fit in int64_t, so simply negating the value before
    // splitting it would overflow.
    EXPECT_EQ(modGENERAL::MinutosHora(INT64_MIN), QStringLiteral("-153722867280912930:08"));
}

struct BetweenCase {
    const char* start;
    const char* end;
    // When set, an end earlier than the start gives a negative span instead of running into the
    // next day.
    bool sameDay;
    int32_t minutes;
};

TEST(MinutosEntre, CountsOvernightUnlessSameDay) {
    // 23:30 to 00:30 is 30 - 1410 = -1380, and adding a day of 1440 gives 60. Equal times stay 0
    // and do not become a full day.
    const BetweenCase cases[] = {
        {"08:00", "12:00", false, 240},  {"23:30", "00:30", false, 60}, {"22:00", "06:00", false, 480},
        {"12:00", "12:00", false, 0},    {"12:00", "12:00", true, 0},   {"13:00", "12:00", true, -60},
        {"13:00", "12:00", false, 1380}, {"10:00", "09:00", true, -60}, {"08:00", "12:00", true, 240},
    };
    for (const auto& c : cases) {
        const QTime start = QTime::fromString(QString::fromLatin1(c.start), QStringLiteral("HH:mm"));
        const QTime end = QTime::fromString(QString::fromLatin1(c.end), QStringLiteral("HH:mm"));
        EXPECT_EQ(modHoralis::MinutosEntre(start, end, c.sameDay), c.minutes) << c.start << "-" << c.end;
    }
}

TEST(MinutosEntre, IgnoresSeconds) {
    // One second apart, yet the result is 1, because 8:00 and 8:01 are compared with their seconds
    // dropped.
    EXPECT_EQ(modHoralis::MinutosEntre(QTime(8, 0, 59), QTime(8, 1, 0), false), 1);
}

TEST(UltimoDiaMes, GivesLastDayWithTwoDigitYear) {
    // 2100 is not a leap year and 2000 is, so February ends on 28 and 29 although both years print
    // as 00.
    const std::pair<QDate, const char*> cases[] = {
        {QDate(2009, 1, 1), "31/01/09"},  {QDate(2009, 1, 31), "31/01/09"}, {QDate(2008, 2, 10), "29/02/08"},
        {QDate(2009, 12, 5), "31/12/09"}, {QDate(2100, 2, 3), "28/02/00"},  {QDate(2000, 2, 1), "29/02/00"},
        {QDate(2024, 4, 30), "30/04/24"},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(modHoralis::UltimoDiaMes(date), QString::fromLatin1(text));
}

// Visual Basic stores True as -1, so the integer 1 counts as No even though the boolean true
// counts as Yes.
TEST(SimNao, OnlyStoredTrueIsYes) {
    EXPECT_EQ(modHoralis::SimNao(-1), "S");
    EXPECT_EQ(modHoralis::SimNao(true), "S");
    EXPECT_EQ(modHoralis::SimNao(1), "N");
    EXPECT_EQ(modHoralis::SimNao(0), "N");
    EXPECT_EQ(modHoralis::SimNao(false), "N");
}

TEST(Zeros, PadsToEightCharacters) {
    EXPECT_EQ(modGENERAL::Zeros(0), "00000000");
    EXPECT_EQ(modGENERAL::Zeros(12345), "00012345");
    // Nine digits lose the leading one: the last eight characters are kept.
    EXPECT_EQ(modGENERAL::Zeros(123456789), "23456789");
}

class EsperaTest : public UiTest {};

TEST_F(EsperaTest, WaitsPastTheGivenSecondsWhileLettingEventsRun) {
    const int64_t start = fakeClock.tickMs();
    modHoralis::Espera(2);
    EXPECT_GT(fakeClock.tickMs() - start, 2000);
    // The upper bound leaves under 100 ms for overshooting the two seconds.
    EXPECT_LT(fakeClock.tickMs() - start, 2100);
    EXPECT_GT(host.processEventsCalls(), 1);
}

TEST_F(EsperaTest, ZeroReturnsOnceTheTickMoved) {
    const int64_t start = fakeClock.tickMs();
    modHoralis::Espera(0);
    // Even a wait of zero must not return within the same tick.
    EXPECT_GT(fakeClock.tickMs(), start);
}

} // namespace
