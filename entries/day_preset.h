#pragma once

#include "core/month_rows.h"
#include "forms/day_rows.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// What a month window hands the one-day dialog it opens on a double click: the employee and month the
// grid shows, the day, and the day's values as stored, with the default workload where the day has none.
struct DayPreset {
    int32_t employee = 0; // HORAS.Matricula
    QDate firstDay;       // the day picker's lowest date: the first of the month
    QDate lastDay;        // its highest: the month's last day
    QDate day;            // the day double-clicked
    int32_t toWork = 0;   // minutes
    int32_t worked = 0;   // minutes
    QString remark;
    std::array<QString, day_rows::kPunchSlots> punches{}; // blanks trimmed; all empty for typed hours
    bool operator==(const DayPreset&) const = default;
};

// The dialogs' time pickers hold times below 24:00, so such a day is not opened in them.
inline const QString kDayTooLongToChange =
    QString::fromUtf8("Este dia tem 24 horas ou mais lançadas e não pode ser alterado nesta tela.");

// The preset of `day` (a date of the month shown) from its stored values, for the dialog of `layout`:
// to-work is the stored value or, when the day has none, the default workload; worked is the stored value
// or 0 for typed hours and the default workload for punches (whose dialog computes it from the punches).
// None when the day cannot be changed in the dialog: 24 hours or more to work, or, for typed hours, worked.
std::optional<DayPreset> dayPreset(day_rows::Layout layout, int32_t employee, const QDate& day,
                                   const month_rows::DayValues& stored, int32_t defaultWorkload);

// The default workload of a day ("Horas"/"CargaPad") in minutes: stored as "HH:mm:ss" by one dialog and
// "HH:mm" by the other; 08:00 when it reads as neither.
int32_t defaultWorkloadMinutes();
