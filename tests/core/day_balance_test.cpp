/*
 * Checks the arithmetic that turns a day's planned and worked minutes into a balance, and the
 * remark stored beside it. SaldoDia is compared with days worked out by hand, then dayBalance is
 * swept over the reachable credits against pure integer arithmetic, because both must round halves
 * to the even neighbour. The last tests cover the 32-bit limits, the minutes of a clock time and
 * the keys that change the entry type.
 */
#include "core/day_balance.h"
#include "platform/vb_error.h"
#include "tests/support/database_fixture.h"

#include <cstdint>

namespace {

using namespace day_balance;

// The text at index 1 of entryTypeTexts(), written out so that the remark test does not take its
// expectation from that list.
const QString kType1 = QString::fromUtf8("Crédito a 50%");

// The position in the list is the entry type's number: SaldoDia labels a day with the text at the
// index it was given, so reordering the list would relabel days.
TEST(DayBalance, EntryTypesAreTheSixTextsInListOrder) {
    EXPECT_EQ(entryTypeTexts(), QStringList({QString::fromUtf8("Crédito"), QString::fromUtf8("Crédito a 50%"),
                                             QString::fromUtf8("Crédito a 60%"), QString::fromUtf8("Crédito a 70%"),
                                             QString::fromUtf8("Crédito a 75%"), QString::fromUtf8("Crédito a 100%")}));
}

struct WorkedExample {
    // Times and balance are in minutes; a negative balance is a debit.
    int32_t toWork;
    int32_t worked;
    int entryType;
    int32_t balance;
    bool remarkFilled; // an empty remark receives the entry type's text
};

TEST(DayBalance, SaldoDiaStoresTheWorkedExamples) {
    const WorkedExample examples[] = {
        {480, 600, 1, 180, true},                             // 10:00 × 1.5
        {480, 483, 1, 4, true},                               // 4.5 to the even 4
        {480, 485, 1, 8, true},                               // 7.5 to the even 8
        {480, 487, 2, 11, true},                              // 11.2
        {480, 495, 3, 26, true},                              // 25.5 to the even 26
        {480, 505, 3, 42, true},                              // 42.5 to the even 42
        {480, 486, 4, 10, true},                              // 10.5 to the even 10
        {480, 540, 5, 120, true},                             // doubled
        {480, 540, 0, 60, false},  {480, 420, 3, -60, false}, // a debit is never multiplied nor labelled
        {480, 420, 5, -60, false}, {480, 480, 2, 0, false},   {480, 481, 1, 2, true}, // 1.5 to the even 2
        {0, 0, 5, 0, false},
    };
    const QStringList texts = entryTypeTexts();
    for (const WorkedExample& e : examples) {
        // The remark goes in empty, so what comes out shows whether the day was labelled. With 480
        // to work, 487 worked and type 2, the 7 minutes of credit become 7 × 1.6 = 11.2, stored as
        // 11 with texts[2].
        const DayEntry day = SaldoDia(e.toWork, e.worked, e.entryType, QString());
        EXPECT_EQ(day, (DayEntry{e.toWork, e.worked, e.balance, e.remarkFilled ? texts[e.entryType] : QString()}))
            << e.worked << " type " << e.entryType;
    }
}

TEST(DayBalance, ARemarkThatIsNotExactlyEmptyStaysAsTyped) {
    // A single space already counts as a remark, so it is not replaced.
    EXPECT_EQ(SaldoDia(480, 600, 1, QStringLiteral(" ")).Obs, QStringLiteral(" "));
    EXPECT_EQ(SaldoDia(480, 600, 1, QStringLiteral("Feriado")).Obs, QStringLiteral("Feriado"));
    // The text one day received is carried on by the dialog's box and stored as it is on the next day.
    const QString carried = SaldoDia(480, 487, 2, QString()).Obs;
    // This day is a debit of type 0 and would get no text of its own, so the 60% text found here
    // can only be the carried one.
    EXPECT_EQ(SaldoDia(480, 420, 0, carried), (DayEntry{480, 420, -60, carried}));
    EXPECT_EQ(SaldoDia(480, 600, 1, QString()).Obs, kType1);
}

// The credit of every balance a day can reach (three overnight pairs of 23:59 each) times each factor
// rounds as exact arithmetic with halves to the even neighbour would.
TEST(DayBalance, DoubleProductsRoundAsExactHalvesToEvenForEveryReachableBalance) {
    struct Factor {
        int entryType;
        int64_t numerator;
        int64_t denominator;
    };
    // 1.6 and 1.7 have no exact double, so they are the factors that could round wrongly. Type 0
    // is absent because its credit is not multiplied.
    const Factor factors[] = {{1, 3, 2}, {2, 8, 5}, {3, 17, 10}, {4, 7, 4}, {5, 2, 1}};
    const auto exact = [](int64_t balance, const Factor& f) {
        const int64_t product = balance * f.numerator;
        const int64_t quotient = product / f.denominator;
        // Doubling the rest finds a half without fractions. 15 minutes at 17/10 give 255: quotient
        // 25, rest 5, and 2 × 5 equals the denominator 10. The odd 25 then goes up to 26, while an
        // even quotient would stay.
        const int64_t twiceRest = 2 * (product % f.denominator);
        if (twiceRest > f.denominator) return quotient + 1;
        if (twiceRest == f.denominator) return quotient + (quotient % 2);
        return quotient;
    };
    // With nothing to work, the worked minutes are the balance itself, from 1 to 3 × 1439 = 4317.
    // ASSERT stops at the first mismatch instead of reporting thousands.
    for (const Factor& factor : factors)
        for (int32_t balance = 1; balance <= 3 * (23 * 60 + 59); ++balance)
            ASSERT_EQ(dayBalance(0, balance, factor.entryType), exact(balance, factor))
                << balance << " type " << factor.entryType;
}

TEST(DayBalance, ABalanceBeyond32BitsRaisesOverflow) {
    // Here the difference still fits and the doubling overflows; in the next line the subtraction
    // itself falls below INT32_MIN.
    EXPECT_EQ(vbErrorOf([] { dayBalance(0, INT32_MAX, kCredit100); }), vb_errors::kOverflow);
    EXPECT_EQ(vbErrorOf([] { dayBalance(INT32_MAX, -10, kCredit); }), vb_errors::kOverflow);
    // The largest balance that fits is returned, not refused: INT32_MAX - 10 less -10 is exactly
    // INT32_MAX.
    EXPECT_EQ(dayBalance(-10, INT32_MAX - 10, kCredit), INT32_MAX);
}

TEST(DayBalance, MinutesOfATimeIgnoreItsSeconds) {
    EXPECT_EQ(minutesOf(QTime(8, 0)), 480);
    // Seconds are dropped, not rounded: 23 × 60 + 59 = 1439, never 1440.
    EXPECT_EQ(minutesOf(QTime(23, 59, 59)), 1439);
    EXPECT_EQ(minutesOf(QTime(0, 0)), 0);
}

TEST(DayBalance, KeypadPlusStepsUpToSeventyFivePercentAndMinusGoesBackToCredit) {
    int type = kCredit;
    for (int press = 0; press < 5; ++press)
        type = steppedEntryType(type, kKeypadPlus);
    // Plus stops at 75%, so repeated presses do not reach 100%.
    EXPECT_EQ(type, kCredit75);
    // A type already at 100% is not pulled back to 75% by plus.
    EXPECT_EQ(steppedEntryType(kCredit100, kKeypadPlus), kCredit100);
    for (int from = 0; from < kEntryTypeCount; ++from) {
        EXPECT_EQ(steppedEntryType(from, kKeypadMinus), kCredit) << from;
        // A key that is neither plus nor minus leaves the type alone.
        EXPECT_EQ(steppedEntryType(from, 65), from) << from;
    }
}

} // namespace
