/*
 * Works out what a one-day dialog opens with from the day's stored values, and reads the default
 * workload from the settings. The layout decides whether missing worked time becomes zero or the
 * default, and whether punches are filled in.
 */
#include "entries/day_preset.h"

#include "core/day_balance.h"
#include "core/settings_keys.h"

#include <QTime>

namespace {

constexpr int32_t kDayMinutes = 24 * 60;
constexpr int32_t kStandardWorkload = 8 * 60;

} // namespace

std::optional<DayPreset> dayPreset(day_rows::Layout layout, int32_t employee, const QDate& day,
                                   const month_rows::DayValues& stored, int32_t defaultWorkload) {
    const bool typedHours = layout == day_rows::Layout::TypedHours;
    // A value the grid does not show (none, or below zero, which no window writes) is a day without it.
    const bool hasToWork = stored.toWork > 0;
    const bool hasWorked = stored.worked > 0;
    // A time of day ends at 23:59, so 1439 minutes pass and 1440 give no preset. Worked time is
    // held to this only where it is typed.
    if (stored.toWork >= kDayMinutes || (typedHours && stored.worked >= kDayMinutes)) return std::nullopt;
    DayPreset preset{.employee = employee,
                     .firstDay = QDate(day.year(), day.month(), 1),
                     .lastDay = QDate(day.year(), day.month(), day.daysInMonth()),
                     .day = day,
                     .toWork = hasToWork ? stored.toWork : defaultWorkload,
                     .worked = hasWorked ? stored.worked : (typedHours ? 0 : defaultWorkload),
                     .remark = stored.remark};
    if (!typedHours) {
        // Trimmed, so a slot of blanks becomes an empty punch.
        const auto pieces = day_rows::punchSlots(stored.punches);
        for (int slot = 0; slot < day_rows::kPunchSlots; ++slot)
            preset.punches[slot] = pieces[slot].trimmed();
    }
    return preset;
}

int32_t defaultWorkloadMinutes() {
    const QString stored = readSetting(settings_keys::kHorasCargaPad).trimmed();
    // The whole text must fit a format: "8:30" gives 510 minutes, and an empty or unreadable
    // setting falls through to 480.
    for (const char* format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime time = QTime::fromString(stored, QString::fromLatin1(format));
        if (time.isValid()) return day_balance::minutesOf(time);
    }
    return kStandardWorkload;
}
