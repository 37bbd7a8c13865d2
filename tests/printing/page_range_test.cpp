/*
 * Checks the reading of page ranges as typed: ParsePageRange for a single page or a first-last
 * pair, and ValidPageRange for a comma-separated list of such parts. The parser's results are
 * checked even when it refuses the text, because it may already have written a page.
 */
#include "printing/dialogs/page_range.h"

#include <gtest/gtest.h>

namespace {

using namespace modDeclare;

// One text with the expected answer and the two pages expected afterwards, for refused texts too.
struct ParseCase {
    const char* text;
    bool accepted;
    int16_t first;
    int16_t last;
};

TEST(ParsePageRange, ReadsFirstAndLastAsTyped) {
    const ParseCase cases[] = {
        {"5", true, 5, 5},
        {"2-2", true, 2, 2},
        {"1-3", true, 1, 3},
        {"3-1", false, 3, 1},
        {"0", false, 0, 0},
        {"-5", false, 0, 5}, // the hyphen splits: nothing before it reads as 0
        {"5-", false, 5, 0},
        {"1 2", true, 12, 12}, // blanks are skipped wherever they stand
        {"4 - 6", true, 4, 6},
        {" 1 2-3 4 ", true, 12, 34},
        // The second number stops at the second hyphen.
        {"1-2-3", true, 1, 2},
        {"1--3", false, 1, -3},
        {"32767", true, 32767, 32767},
        {"1-32767", true, 1, 32767},
        {"   ", false, 0, 0},
    };
    for (const ParseCase& c : cases) {
        // No case expects -99, so a page the parser failed to write would show.
        int16_t first = -99;
        int16_t last = -99;
        EXPECT_EQ(ParsePageRange(QString::fromUtf8(c.text), first, last), c.accepted) << c.text;
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(last, c.last) << c.text;
    }
}

TEST(ParsePageRange, LeavesPagesAloneForAnEmptyText) {
    int16_t first = 7;
    int16_t last = 9;
    EXPECT_FALSE(ParsePageRange(QString(), first, last));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 9);
}

TEST(ParsePageRange, RefusesANumberBeyondSixteenBitsAndKeepsWhatWasNotRead) {
    int16_t first = 7;
    int16_t last = 9;
    EXPECT_FALSE(ParsePageRange(QStringLiteral("32768"), first, last));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 9);
    // The first page is stored before the second is read, so 2 stays although 40000 exceeds 32767
    // and leaves `last` at 9.
    EXPECT_FALSE(ParsePageRange(QStringLiteral("2-40000"), first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 9);
    // Too large even for 64 bits, so a wider intermediate integer alone would not catch it.
    EXPECT_FALSE(ParsePageRange(QStringLiteral("99999999999999999999999"), first, last));
}

struct ValidCase {
    const char* text;
    bool valid;
};

TEST(ValidPageRange, AcceptsOnlyPartsThatParse) {
    // One bad or empty part refuses the whole list. "1-2-3" passes because the parser reads it as
    // 1 to 2, and the last text has an en dash instead of a hyphen.
    const ValidCase cases[] = {
        {"5", true},       {"1,3-5", true},  {"1-3,5", true}, {"1 2-3 4", true}, {"1,,3", false},
        {"1,", false},     {",1", false},    {"1;2", false},  {"1.5", false},    {"", false},
        {"   ", false},    {"40000", false}, {"32767", true}, {"32768", false},  {"3-1", false},
        {"1, 2 ,3", true}, {"1-2-3", true},  {"1--3", false}, {"a", false},      {"1–3", false},
    };
    for (const ValidCase& c : cases)
        EXPECT_EQ(ValidPageRange(QString::fromUtf8(c.text)), c.valid) << c.text;
}

} // namespace
