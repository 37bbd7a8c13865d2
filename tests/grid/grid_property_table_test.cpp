/*
 * Checks how the table of grid properties turns GridSettings into stored text and back. Most tests
 * go through two helpers: one writes settings into a PropertyBag and returns its text, the other
 * parses text and reads settings from it. Both use the same host font, which stands in for a font
 * that is not stored. A property has a write default, which decides whether it is stored, and a
 * read default, used when its key is absent, and the two can differ.
 */
#include "grid/grid_property_table.h"
#include "platform/vb_error.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <set>

namespace {

const GridFont kHostFont{QStringLiteral("Liberation Sans"), 8.25};
const GridFont kTahomaBold{QStringLiteral("Tahoma"), 8.25, true, false, false};
const GridFont kDejaVu{QStringLiteral("DejaVu Sans"), 10};

// A setting equal to its write default leaves no line, so the text shows just what differs from
// the defaults or has no default.
QString written(const GridSettings& settings) {
    PropertyBag bag;
    writeGridSettings(bag, settings, kHostFont);
    return bag.toText();
}

GridSettings loaded(const QString& text) {
    return readGridSettings(PropertyBag::fromText(text), kHostFont);
}

// Moves every setting away from its write default, so that each one must be stored.
GridSettings everyValueChanged() {
    GridSettings settings = newControlSettings(kHostFont);
    for (const GridPropertySpec& spec : kGridProperties) {
        // The table holds pointers to members of several types in a variant. The visitor is
        // instantiated for each type, and if constexpr keeps only the branch that compiles for it.
        std::visit(
            [&](auto GridSettings::*field) {
                auto& value = settings.*field;
                using V = std::decay_t<decltype(value)>;
                // A bool becomes the opposite of its default, so 0 gives true and -1 gives false.
                // Numeric settings take the last branch and move by 3, so a default of 1 becomes
                // 4. The text value contains quotes, so that the round trip also covers quoting
                // inside a stored string.
                if constexpr (std::is_same_v<V, bool>)
                    value = spec.writeDefault.number == 0;
                else if constexpr (std::is_same_v<V, QString>)
                    value = QStringLiteral("Banco de \"horas\"");
                else if constexpr (std::is_same_v<V, GridFontRef>)
                    value = makeGridFont(kTahomaBold);
                else
                    value = static_cast<V>(spec.writeDefault.number + 3);
            },
            spec.field);
    }
    settings.FontHeader = makeGridFont(kDejaVu); // the header's default is the grid's Font
    return settings;
}

TEST(GridPropertyTable, KeysAreDistinct) {
    std::set<QString> keys;
    // Keys are compared in lower case, so two that differ only in case count as duplicates. The
    // insertion's second member is false when the key is already in the set.
    for (const GridPropertySpec& spec : kGridProperties)
        EXPECT_TRUE(keys.insert(QString::fromLatin1(spec.key).toLower()).second) << spec.key;
}

TEST(GridPropertyTable, NewGridWritesOnlyTheKeysWithoutDefaultAndItsOwnColumnResizing) {
    // The first five keys are stored although their value is 0, because they have no write
    // default. AllowColumnResizing is stored because a new grid has it on. True is written as -1.
    EXPECT_EQ(written(newControlSettings(kHostFont)), QStringLiteral("ColumnHeaderSmall = 0\n"
                                                                     "TotalsLineShow = 0\n"
                                                                     "FocusRowHighlightKeepTextForecolor = 0\n"
                                                                     "ShowRowNumbers = 0\n"
                                                                     "ShowRowNumbersVary = 0\n"
                                                                     "AllowColumnResizing = -1\n"));
}

TEST(GridPropertyTable, NewGridFontsAreSeparateCopiesOfTheHostFont) {
    const GridSettings settings = newControlSettings(kHostFont);
    ASSERT_TRUE(settings.Font && settings.FontHeader);
    EXPECT_EQ(*settings.Font, kHostFont);
    EXPECT_EQ(*settings.FontHeader, kHostFont);
    // This compares the two references, while the lines above compare the fonts they refer to:
    // equal values in distinct objects.
    EXPECT_NE(settings.Font, settings.FontHeader);
}

TEST(GridPropertyTable, EveryChangedValueIsWrittenInTableOrderAndReadBack) {
    const QString text = written(everyValueChanged());
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line per table entry proves that no changed value was left out. It must hold before the
    // loop, which indexes the lines by table position.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(kGridProperties.size()));
    for (size_t i = 0; i < kGridProperties.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(QString::fromLatin1(kGridProperties[i].key) + QStringLiteral(" = ")))
            << lines[i];

    // Reading the text and writing it again must give the same text, so a value lost or altered by
    // either direction shows up here.
    EXPECT_EQ(written(loaded(text)), text);
    EXPECT_EQ(loaded(text).Caption, QStringLiteral("Banco de \"horas\""));
    EXPECT_EQ(*loaded(text).FontHeader, kDejaVu);
}

TEST(GridPropertyTable, EmptySetLoadsTheReadDefaults) {
    const GridSettings settings = loaded(QString());
    EXPECT_FALSE(settings.AllowColumnResizing); // a new grid has True
    EXPECT_TRUE(settings.ShowRowNumbersVary);   // a new grid has False
    EXPECT_EQ(*settings.Font, kHostFont);
    EXPECT_EQ(*settings.FontHeader, kHostFont);
    EXPECT_NE(settings.Font, settings.FontHeader);

    // Apart from those two, the read defaults are the new grid's values.
    GridSettings expected = newControlSettings(kHostFont);
    expected.AllowColumnResizing = false;
    expected.ShowRowNumbersVary = true;
    // Comparing the written texts covers the whole table in one check: a setting that departs from
    // its write default on one side only adds a line there.
    EXPECT_EQ(written(settings), written(expected));
}

TEST(GridPropertyTable, LoadFixUps) {
    // GridLines and MultiSelect load as absolute values, so a stored True, -1, becomes mode 1.
    // ColumnHeaderLines is raised to at least 1. A negative CacheIncrement becomes 10, but 0 is
    // kept.
    EXPECT_EQ(loaded("GridLines = -2").GridLines, 2);
    EXPECT_EQ(loaded("MultiSelect = -1").MultiSelect, 1);
    EXPECT_EQ(loaded("ColumnHeaderLines = 0").ColumnHeaderLines, 1);
    EXPECT_EQ(loaded("ColumnHeaderLines = -3").ColumnHeaderLines, 1);
    EXPECT_EQ(loaded("ColumnHeaderLines = 3").ColumnHeaderLines, 3);
    EXPECT_EQ(loaded("CacheIncrement = -4").CacheIncrement, 10);
    EXPECT_EQ(loaded("CacheIncrement = 0").CacheIncrement, 0);
    EXPECT_EQ(loaded("CustomColorFrom = &H00FCE1CB&").ThemeCustomColorFrom, 0xFCE1CB);
}

TEST(GridPropertyTable, HeaderFontDefaultsToTheFontJustRead) {
    // Only Font is stored. The header's default is taken from it and not from the host font, so
    // Font has to be read before FontHeader.
    const GridSettings settings = loaded("Font = \"Tahoma\", 8.25, Bold\n");
    EXPECT_EQ(*settings.Font, kTahomaBold);
    EXPECT_EQ(*settings.FontHeader, kTahomaBold);
    EXPECT_NE(settings.Font, settings.FontHeader); // changing one font object leaves the other alone
}

TEST(GridPropertyTable, HeaderFontSurvivesARoundTripWhateverTheGridFont) {
    // The host font is the telling case: the grid's font is DejaVu Sans, so a header left out
    // because it equals the host font would load as DejaVu Sans. A DejaVu Sans header comes back
    // whether it is stored or defaulted.
    for (const GridFont& header : {kHostFont, kTahomaBold, kDejaVu}) {
        GridSettings settings = newControlSettings(kHostFont);
        settings.Font = makeGridFont(kDejaVu);
        settings.FontHeader = makeGridFont(header);
        EXPECT_EQ(*loaded(written(settings)).FontHeader, header) << header.Name;
    }
}

TEST(GridPropertyTable, AbsoluteValueBeyondALongIsAnOverflow) {
    try {
        // The absolute value would be 2147483648, one more than the largest 32-bit Long,
        // 2147483647.
        loaded("MultiSelect = -2147483648");
        FAIL() << "no error";
    } catch (const VbError& error) {
        EXPECT_EQ(error.number(), vb_errors::kOverflow);
    }
}

} // namespace
