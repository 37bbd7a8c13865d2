/*
 * Tests small conversions with tables of cases: lengths to and from twips, colours to and from
 * #RRGGBB text, and values taken out of markup tags. Input that cannot be read raises no error. An
 * unknown unit or a malformed colour gives 0, and an attribute that is not a number comes back as
 * text. Callers rely on these exact answers, so the tables list the odd inputs beside the ordinary
 * ones.
 */
#include "document/tag_values.h"
#include "document/units.h"

#include <gtest/gtest.h>

namespace {

using namespace modDeclare;

// Used in both directions. For an unknown unit the result is 0, which is twips in one table and
// length in the other.
struct UnitCase {
    int32_t mode;
    float length;
    float twips;
};

TEST(ToTwips, ConvertsEachUnitAndGivesZeroForOthers) {
    // The factors are 1440 for an inch, 567 for a centimetre and 56.7 for a millimetre. Fractions
    // are kept: 2.5 cm give 1417.5.
    const UnitCase cases[] = {
        {scale_mode::kTwips, 123.5f, 123.5f},
        {scale_mode::kInches, 1, 1440},
        {scale_mode::kMillimetres, 10, 567},
        {scale_mode::kMillimetres, 25.4f, 1440.18f},
        {scale_mode::kCentimetres, 1, 567},
        {scale_mode::kCentimetres, 2.5f, 1417.5f},
        {scale_mode::kMillimetres, -10, -567},
        {0, 10, 0},
        {3, 10, 0},
        {2, 10, 0},
        {4, 10, 0},
        {-1, 10, 0},
    };
    for (const UnitCase& c : cases)
        EXPECT_FLOAT_EQ(ToTwips(c.mode, c.length), c.twips) << c.mode << " " << c.length;
}

TEST(FromTwips, ConvertsBackAndGivesZeroForOthers) {
    const UnitCase cases[] = {
        {scale_mode::kTwips, 123.5f, 123.5f},
        {scale_mode::kInches, 1, 1440},
        {scale_mode::kMillimetres, 10, 567},
        {scale_mode::kCentimetres, 1, 567},
        {scale_mode::kMillimetres, 1, 56.7f},
        {0, 0, 567},
        {3, 0, 567},
    };
    for (const UnitCase& c : cases)
        EXPECT_FLOAT_EQ(FromTwips(c.mode, c.twips), c.length) << c.mode << " " << c.twips;
}

TEST(ToTwips, RoundsOnceToSingle) {
    // 25.4 mm is 1440.18 twips with the program's 56.7, not the 1440 of an exact inch.
    EXPECT_EQ(ToTwips(scale_mode::kMillimetres, 25.4f), static_cast<float>(25.4f * 56.7));
    EXPECT_EQ(FromTwips(scale_mode::kMillimetres, 567), 10.0f);
}

struct ColorCase {
    const char* text;
    int32_t color;
};

TEST(HexToColor, ReadsHashAndSixDigitsOnly) {
    // Red is the lowest byte and blue the highest of the three, so #563412 becomes 0x123456.
    // Malformed text, even with one blank around it, gives 0, the same number as black.
    const ColorCase cases[] = {
        {"#000080", 128 * 65536},
        {"#563412", 0x12 * 65536 + 0x34 * 256 + 0x56},
        {"#ffffff", 0xFFFFFF},
        {"#FfA0b1", 0xB1A0FF},
        {"#00000", 0},
        {" #000080", 0},
        {"#000080 ", 0},
        {"000080", 0},
        {"#00008G", 0},
        {"#0000800", 0},
        {"", 0},
        {"#", 0},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(HexToColor(QString::fromUtf8(c.text)), c.color) << c.text;
}

TEST(ColorToHex, WritesRedGreenBlueInCapitals) {
    const ColorCase cases[] = {
        {"#000000", 0},
        {"#563412", 0x123456},
        {"#FFFFFF", 0xFFFFFF},
        {"#0A0B0C", 0x0C0B0A},
        {"#0F0000", static_cast<int32_t>(0x8000000F)}, // a system colour is not translated: its low bytes
        {"#FFFFFF", -1},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(ColorToHex(c.color), QString::fromUtf8(c.text)) << c.color;
}

struct TextCase {
    const char* input;
    const char* output;
};

TEST(GetAttributeValue, TakesEverythingAfterTheFirstEquals) {
    // A value starting with # is read as a colour and returned as a decimal number: #0000FF is 255
    // * 65536 = 16711680, and a malformed one is 0. Other values keep their blanks and any further
    // equals signs.
    const TextCase cases[] = {
        {"SIZE=12", "12"},
        {"COLOR=#0000FF", "16711680"},
        {"COLOR=#0000F", "0"},
        {"COLOR=#red", "0"},
        {"B", ""},
        {"FONT=Times New Roman", "Times New Roman"},
        {"A=b=c", "b=c"},
        {"A= x ", " x "},
        {"A=", ""},
        {"=5", "5"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(GetAttributeValue(QString::fromUtf8(c.input)), QString::fromUtf8(c.output)) << c.input;
}

struct AttributeCase {
    const char* tag;
    const char* name;
    QVariant value;
};

TEST(GetTagAttribute, FindsTheValueUpToTheNextBlank) {
    // Numbers come back as float, ALIGN as an integer: 1 for the centre, 2 for right and 0 for
    // anything else. A missing attribute gives 0 in the same type. A blank straight after the
    // equals sign ends the value at once, so it is empty; 1e999 overflows and stays text.
    const AttributeCase cases[] = {
        {"TAB=15 WIDTH=20 ALIGN=RIGHT", "WIDTH", 20.0f},
        {"TAB=15 WIDTH=20 ALIGN=RIGHT", "TAB", 15.0f},
        {"TAB=15 WIDTH=20 ALIGN=RIGHT", "ALIGN", 2},
        {"TAB=15", "WIDTH", 0.0f},
        {"TAB=15", "ALIGN", 0},
        {"TAB=15 ALIGN=LEFT", "ALIGN", 0},
        {"ALIGN=CENTRE", "ALIGN", 1},
        {"ALIGN=CENTER", "ALIGN", 1},
        {"ALIGN=right", "ALIGN", 0}, // the markup reader upper-cases before it asks
        {"TAB=abc", "TAB", QString("abc")},
        {"TAB= 15", "TAB", QString()},
        {"TAB WIDTH=3", "TAB", QString()},
        {"TAB=8.5", "TAB", 8.5f}, // "." is the decimal point whatever the locale
        {"TAB=-2", "TAB", -2.0f},
        {"TAB=+2", "TAB", 2.0f},
        {"TAB=1e2", "TAB", 100.0f},
        {"TAB=8,5", "TAB", QString("8,5")},
        {"TAB=1e999", "TAB", QString("1e999")},
        {"COLOR=#0000FF", "COLOR", 16711680.0f},
        {"XTAB=4 TAB=9", "TAB", 4.0f}, // the name is found inside a longer word when it stands there first
        {"tab=4", "TAB", 0.0f},
    };
    for (const AttributeCase& c : cases) {
        const QVariant value = GetTagAttribute(QString::fromUtf8(c.tag), QString::fromUtf8(c.name));
        // The type is compared by itself, because QVariant can find an int and a float of the same
        // value equal.
        EXPECT_EQ(value.metaType(), c.value.metaType()) << c.tag << " " << c.name;
        EXPECT_EQ(value, c.value) << c.tag << " " << c.name << " gave " << value.toString();
    }
}

} // namespace
