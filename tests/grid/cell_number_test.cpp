#include "grid/cell_number.h"

#include <climits>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct NumberCase {
    const char* text;
    double expected;
};

// How the grid reads numbers out of cell texts. The ambiguous ones are pinned here on purpose: the
// program reads Brazilian Portuguese, so the comma is the decimal mark and a point groups thousands
// when it does so properly ("1.234"), and is taken as a decimal mark when it cannot ("1.5", "12.50").
TEST(RVal, ReadsCellTexts) {
    const NumberCase cases[] = {
        {"12 kg", 12},
        {"$ 1 234", 1234},
        {"&H1F", 31},
        {"&h1f", 31},
        {"&O17", 15},
        {"&HFFFF", 65535}, // a plain hexadecimal number, not a 16-bit -1
        {"-5", -5},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"R$ 10", 0},    // the R ends the scan before any digit
        {"R$ 10,50", 0}, // likewise
        {"1/2", 12},     // a slash is skipped
        {"10:30", 10},   // the colon ends the scan
        {"1.234,5", 1234.5},
        {"1.234", 1234},
        {"1.234.567", 1234567},
        {"1,5", 1.5},
        {"1.5", 1.5},
        {"12.50", 12.5},
        {"0.5", 0.5},
        {",5", 0.5},
        {"-", 0},
        {"1,2,3", 0},
        {"\u00A3 7", 7},
        {"Verdadeiro", -1},
        {" true ", -1},
        {"tRuE", -1},
        {"verdade\u0131ro", -1}, // a dotless i upper-cases to I
        {"trueish", 0},
        {"Falso", 0},
        {"&H", 0},
        {"&", 0},
        {"1e5", 1},
    };
    for (const NumberCase& c : cases)
        EXPECT_DOUBLE_EQ(grid::rVal(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(RVal, NumberTextReadsBackTheSameNumber) {
    for (double value : {0.0, 1.0, -5.0, 1234.5, 0.1, 1e20, -1e-7, 123456789.125})
        EXPECT_DOUBLE_EQ(grid::rVal(grid::numberText(value)), value) << grid::numberText(value);
    EXPECT_EQ(grid::numberText(1234.5), "1234,5");
    EXPECT_EQ(grid::numberText(-0.0), "0");
    EXPECT_EQ(grid::numberText(1.0 / 3), "0,333333333333333"); // fifteen significant digits
}

TEST(RoundToLong, NearestHalvesToEvenAndNothingBeyondALong) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, std::optional<int32_t>> cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {20.6, 21},
        {2147483647.4, INT32_MAX},
        {2147483647.5, {}},
        {-2147483648.5, INT32_MIN},
        {-2147483649.0, {}},
        {1e12, {}},
        {nan, {}},
        {inf, {}},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(grid::roundToLong(value), expected) << value;
}

TEST(RVal, ReadsBooleans) {
    EXPECT_EQ(grid::readBoolean(u"Verdadeiro"), true);
    EXPECT_EQ(grid::readBoolean(u"FALSE"), false);
    EXPECT_EQ(grid::readBoolean(u"0"), false);
    EXPECT_EQ(grid::readBoolean(u"2,5"), true);
    EXPECT_EQ(grid::readBoolean(u"talvez"), std::nullopt);
}

} // namespace
