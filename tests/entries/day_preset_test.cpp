/*
 * Checks how a stored day becomes the values a day opens with, and which workload stands in when
 * the day has none. dayPreset gets all it needs as arguments: layout, employee, day, stored values
 * and workload in minutes. Only the last test goes through the settings: it writes the workload
 * and reads it back as minutes.
 */
#include "core/settings_keys.h"
#include "entries/day_preset.h"
#include "tests/support/ui_test.h"

#include <array>

namespace {

using month_rows::DayValues;

class DayPresets : public UiTest {};

TEST_F(DayPresets, PresetsComeFromTheStoredDayAndTheDefaultWorkload) {
    using day_rows::Layout;
    // 2009 is no leap year, so this day also ends its month: firstDay must be the 1st, and lastDay
    // and day both the 28th.
    const QDate day(2009, 2, 28);
    struct Case {
        const char* name;
        Layout layout;
        DayValues stored;
        std::optional<int32_t> toWork; // none: nothing opens
        int32_t worked = 0;
    };
    // Times are minutes. A stored 0 to work becomes the workload of 450; a stored 0 worked does so
    // only for punches. Typed hours stop at 1439, while punches accept 1440 worked but not 1500 to
    // work.
    const Case cases[] = {
        {"typed, empty day", Layout::TypedHours, {}, 450, 0},
        {"typed, entered day", Layout::TypedHours, {300, 320, 20, "ok"}, 300, 320},
        {"punches, empty day: the workload in both", Layout::Punches, {}, 450, 450},
        {"punches, to-work only", Layout::Punches, {480, 0, -480, ""}, 480, 450},
        {"punches, 24 hours worked from overnight pairs", Layout::Punches, {480, 1440, 960, ""}, 480, 1440},
        {"typed, 24 hours worked", Layout::TypedHours, {480, 1440, 960, ""}, std::nullopt},
        {"typed, 24 hours to work", Layout::TypedHours, {1440, 0, -1440, ""}, std::nullopt},
        {"punches, 25 hours to work", Layout::Punches, {1500, 0, -1500, ""}, std::nullopt},
        {"typed, 23:59 worked", Layout::TypedHours, {0, 1439, 1439, ""}, 450, 1439},
    };
    for (const Case& c : cases) {
        const std::optional<DayPreset> preset = dayPreset(c.layout, 42, day, c.stored, 450);
        ASSERT_EQ(preset.has_value(), c.toWork.has_value()) << c.name;
        if (!preset) continue;
        EXPECT_EQ(preset->toWork, *c.toWork) << c.name;
        EXPECT_EQ(preset->worked, c.worked) << c.name;
        EXPECT_EQ(preset->employee, 42) << c.name;
        EXPECT_EQ(preset->firstDay, QDate(2009, 2, 1)) << c.name;
        EXPECT_EQ(preset->lastDay, day) << c.name;
        EXPECT_EQ(preset->day, day) << c.name;
        EXPECT_EQ(preset->remark, c.stored.remark) << c.name;
    }
}

TEST_F(DayPresets, PunchesArePresetTrimmedAndTypedHoursGetNone) {
    const DayValues stored{480, 480, 0, "Nota", "07:0011:00 7:3 12:00"};
    // Each punch takes five characters, so " 7:3 " is the third and loses only its blanks; the two
    // places without a punch stay empty.
    const std::array<QString, 6> expected = {"07:00", "11:00", "7:3", "12:00", "", ""};
    EXPECT_EQ(dayPreset(day_rows::Layout::Punches, 1, QDate(2024, 2, 29), stored, 480)->punches, expected);
    EXPECT_EQ(dayPreset(day_rows::Layout::TypedHours, 1, QDate(2024, 2, 29), stored, 480)->punches,
              (std::array<QString, 6>{}));
    EXPECT_EQ(dayPreset(day_rows::Layout::TypedHours, 1, QDate(2024, 2, 29), stored, 480)->lastDay, QDate(2024, 2, 29));
}

TEST_F(DayPresets, TheDefaultWorkloadReadsEitherStoredFormOrEightHours) {
    struct Case {
        const char* stored;
        int32_t minutes;
    };
    // "9:15" gives 9 * 60 + 15 = 555; an empty text, a word and hour 25 give 480.
    for (const Case& c :
         {Case{"07:30:00", 450}, {"06:45", 405}, {"9:15", 555}, {"", 480}, {"oito", 480}, {"25:00", 480}}) {
        writeSetting(settings_keys::kHorasCargaPad, QString::fromLatin1(c.stored));
        EXPECT_EQ(defaultWorkloadMinutes(), c.minutes) << c.stored;
    }
}

} // namespace
