/*
 * Checks how typed property values become lines of text "key = value" and come back. Values go in
 * through a writer for their type, toText and fromText carry them across, and a reader for the
 * type converts the text again. A writer skips a value equal to the default it is given, and a
 * reader returns its own default for a missing key, so both have to name the same default for a
 * skipped value to survive. Bad input raises VbError, either while the text is parsed or when a
 * reader meets a value it cannot convert.
 */
#include "grid/property_bag.h"
#include "platform/vb_error.h"

#include <gtest/gtest.h>

namespace {

// The flags after the size are bold, italic and underline, so this font equals the written form
// "Tahoma", 8.25, Bold.
const GridFont kTahomaBold{QStringLiteral("Tahoma"), 8.25, true, false, false};

// Returns 0 when the action raises nothing, so a case that wrongly succeeds shows up as a wrong
// number. Exceptions of other types pass through to the test framework.
int errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const VbError& error) {
        return error.number();
    }
    return 0;
}

// Passing std::nullopt means there is no default to compare with, so even false is written. True
// becomes -1, a quote inside a text is doubled, and a colour is padded to eight hex digits:
// 0xEDEBE0 gives &H00EDEBE0&.
TEST(PropertyBag, WritesEachTypeInItsOwnForm) {
    PropertyBag bag;
    bag.writeBoolean("On", true, std::nullopt);
    bag.writeBoolean("Off", false, std::nullopt);
    bag.writeLong("Long", -1, std::nullopt);
    bag.writeInteger("Integer", 3, std::nullopt);
    // The value has its top bit set and is negative as an int32_t; it must still be written as
    // unsigned hex.
    bag.writeColor("System", static_cast<int32_t>(0x80000005u), std::nullopt);
    bag.writeColor("Plain", 0xEDEBE0, std::nullopt);
    bag.writeString("Text", QStringLiteral("Horas \"extras\" à noite"), std::nullopt);
    bag.writeFont("Font", GridFont{QStringLiteral("Arial"), 10, true, true, true}, std::nullopt);
    bag.writeFont("Plain font", GridFont{QStringLiteral("Arial"), 8.25}, std::nullopt);

    EXPECT_EQ(bag.toText(), QStringLiteral("On = -1\n"
                                           "Off = 0\n"
                                           "Long = -1\n"
                                           "Integer = 3\n"
                                           "System = &H80000005&\n"
                                           "Plain = &H00EDEBE0&\n"
                                           "Text = \"Horas \"\"extras\"\" à noite\"\n"
                                           "Font = \"Arial\", 10, Bold Italic Underline\n"
                                           "Plain font = \"Arial\", 8.25, Regular\n"));
}

// Five values equal their default and leave no line. What remains is 11 against the default 10,
// and a false that has no default.
TEST(PropertyBag, LeavesOutValuesEqualToTheirDefault) {
    PropertyBag bag;
    bag.writeBoolean("SameBoolean", true, true);
    bag.writeLong("SameLong", 10, 10);
    bag.writeColor("SameColor", 0xC0C0C0, 0xC0C0C0);
    bag.writeString("SameText", QString(), QString());
    bag.writeFont("SameFont", kTahomaBold, kTahomaBold);
    bag.writeLong("OtherLong", 11, 10);
    bag.writeBoolean("NoDefault", false, std::nullopt);

    EXPECT_EQ(bag.toText(), QStringLiteral("OtherLong = 11\nNoDefault = 0\n"));
}

TEST(PropertyBag, MissingKeyReadsTheReadersDefault) {
    const PropertyBag bag = PropertyBag::fromText(QString());
    EXPECT_TRUE(bag.readBoolean("Absent", true));
    EXPECT_EQ(bag.readLong("Absent", -7), -7);
    EXPECT_EQ(bag.readInteger("Absent", 4), 4);
    EXPECT_EQ(bag.readString("Absent", QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(bag.readFont("Absent", kTahomaBold), kTahomaBold);
}

TEST(PropertyBag, TextRoundTripKeepsValuesAndOrder) {
    PropertyBag bag;
    // Holds a line break, quotes and an equals sign, each of which would break the line format if
    // the text were not escaped.
    bag.writeString("Caption", QStringLiteral("Linha 1\nLinha \"2\" = fim"), std::nullopt);
    bag.writeColor("BackColor", static_cast<int32_t>(0x8000000Du), std::nullopt);
    bag.writeFont("Font", GridFont{QStringLiteral("Courier New"), 9.75, false, true, false}, std::nullopt);
    bag.writeLong("FreezeAtCol", -1, std::nullopt);
    bag.writeBoolean("Editable", true, std::nullopt);
    bag.writeLong("FreezeAtCol", 2, std::nullopt); // written again: keeps its place

    const PropertyBag read = PropertyBag::fromText(bag.toText());
    EXPECT_EQ(read.toText(), bag.toText());
    EXPECT_EQ(read.readString("Caption", {}), QStringLiteral("Linha 1\nLinha \"2\" = fim"));
    // A colour can be read as a Long too and keeps its sign bit.
    EXPECT_EQ(read.readLong("BackColor", 0), static_cast<int32_t>(0x8000000Du));
    EXPECT_EQ(read.readFont("Font", {}), (GridFont{QStringLiteral("Courier New"), 9.75, false, true, false}));
    // Keys are found whatever their case, and the value is the one written last.
    EXPECT_EQ(read.readLong("freezeatcol", 0), 2);
    EXPECT_TRUE(read.readBoolean("Editable", false));
    EXPECT_TRUE(bag.toText().startsWith(QStringLiteral("Caption = ")));
    EXPECT_TRUE(bag.toText().endsWith(QStringLiteral("FreezeAtCol = 2\nEditable = -1\n")));
}

// Accepts blank lines, indentation, Windows line ends, missing spaces around '=' and after commas,
// short hex numbers and style names in lower case.
TEST(PropertyBag, ReadsTextWrittenByHandLeniently) {
    const PropertyBag bag = PropertyBag::fromText(QStringLiteral("\r\n  GridLines=3\r\n\nBackColor = &HFF&\r\n"
                                                                 "Font = \"Tahoma\",8.25,bold\n"));
    EXPECT_EQ(bag.readLong("GridLines", 1), 3);
    EXPECT_EQ(bag.readLong("BackColor", 0), 0xFF);
    EXPECT_EQ(bag.readFont("Font", {}), kTahomaBold);
}

TEST(PropertyBag, UnreadableTextRaisesAnErrorNamingTheFault) {
    struct Case {
        const char* text;
        // Left empty where parsing alone must fail. The loop tests it before the call, since
        // calling an empty std::function throws an exception that errorNumberOf does not catch.
        std::function<void(const PropertyBag&)> read;
        int number;
    };
    const std::vector<Case> cases = {
        {"Caption \"x\"\n", {}, kInvalidPropertyValue},         // no '='
        {"Caption = \"open text\n", {}, kInvalidPropertyValue}, // text never closed
        {" = 3\n", {}, kInvalidPropertyValue},                  // no key
        {"GridLines = many", [](auto& b) { b.readLong("GridLines", 1); }, kInvalidPropertyValue},
        {"Caption = bare", [](auto& b) { b.readString("Caption", {}); }, kInvalidPropertyValue},
        {"Caption = \"a\"b\"", [](auto& b) { b.readString("Caption", {}); }, kInvalidPropertyValue},
        {"Font = \"Arial\", big, Bold", [](auto& b) { b.readFont("Font", {}); }, kInvalidPropertyValue},
        {"Font = \"Arial\", 8, Heavy", [](auto& b) { b.readFont("Font", {}); }, kInvalidPropertyValue},
        {"Lines = 40000", [](auto& b) { b.readInteger("Lines", 1); }, vb_errors::kOverflow},
        {"Step = 3000000000", [](auto& b) { b.readLong("Step", 1); }, vb_errors::kOverflow},
    };
    // Parsing happens inside the action, so errors from fromText and from the readers are caught
    // alike. The overflow cases are well-formed numbers too large for their type: 40000 is above
    // 32767, and 3000000000 above 2147483647.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(errorNumberOf([&] {
                      const PropertyBag bag = PropertyBag::fromText(QString::fromUtf8(c.text));
                      if (c.read) c.read(bag);
                  }),
                  c.number);
    }
}

TEST(PropertyBag, ErrorMessageNamesTheKeyAndTheValue) {
    // Built outside the try block: a value of the wrong type is no parsing error and shows only
    // when it is read as a Long.
    const PropertyBag bag = PropertyBag::fromText(QStringLiteral("GridLines = many\n"));
    try {
        bag.readLong("GridLines", 1);
        FAIL() << "no error";
    } catch (const VbError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Valor inválido para a propriedade \"GridLines\": many"));
    }
}

} // namespace
