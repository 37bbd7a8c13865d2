#pragma once

#include "core/month_rows.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class CellGrid;

// The day rows of a month grid, as the month windows show them and the statements and the timesheet mirror
// copy them: the columns, and one row per day built by a pure function from the day's stored values, so the
// reports lay a day out exactly as the windows do without a window.
namespace day_rows {

// The two layouts: typed hours (lManual and the monthly statements) and punches (lAcalc and the mirror).
enum class Layout { TypedHours, Punches };

// Colours, OLE 0x00BBGGRR.
constexpr int32_t kWeekendColor = 0xE1F9F7;
constexpr int32_t kDayCellColor = 0xF7F7F7;
constexpr int32_t kBalanceCellColor = 0xDCFFD6;
constexpr int32_t kRemarkCellColor = 0xFFFFFF;
constexpr int32_t kUnreadableCellColor = 0xCCCCFF; // light red: a stored value the program cannot read

// Columns of each layout, from position 0.
struct Column {
    QString heading{};
    float width = 0; // in the grid's unit; ColForceFit keeps only the proportions
    int32_t alignment = 5;
    int32_t dataType = 0;
    QString format{};
    int32_t imageAlignment = 4;
};
const std::vector<Column>& columnsOf(Layout layout);
// Column positions the windows read back.
int32_t toWorkColumn(Layout layout);
int32_t workedColumn(Layout layout);
int32_t balanceColumn(Layout layout);
int32_t remarkColumn(Layout layout);
constexpr int32_t kFirstPunchColumn = 1;
constexpr int kPunchSlots = 6;

// One grid row: its cells from column 0, its tag, its row data (the day of the month, so a row is known by
// its day and not by its position), the colour of the whole row and then of single cells, in that order.
struct DayRow {
    QStringList cells{};
    QString tag{};
    int32_t day = 0;
    std::optional<int32_t> rowBackColor{};
    std::vector<std::pair<int32_t, int32_t>> cellBackColors{}; // (column, colour)
    bool operator==(const DayRow&) const = default;
};

// "5 -qui": the day number, " -" and the date in `weekdayPattern` ("ddd", the weekday; the annual
// statement adds the month with "ddd/mmm").
QString dayText(const QDate& date, const QString& weekdayPattern = QStringLiteral("ddd"));

// Saturday or Sunday (weekday 7 or 1, counting from Sunday).
bool isWeekend(const QDate& date);

// The punch text padded with blanks to 30 characters, cut to 30, and split into six slots of five.
std::array<QString, kPunchSlots> punchSlots(const QString& punches);

// The row of day `day` of the month of `month` (any date of it); none when that day is no date of the
// month (day 31 of April, 29 to 31 of February).
// Typed hours: to-work and worked shown when above 0, the balance when not 0, the remark; weekend rows
// coloured, then the day cell and the balance cell of every row.
std::optional<DayRow> typedHoursRow(int day, const QDate& month, const month_rows::DayValues& values,
                                    const QString& weekdayPattern = QStringLiteral("ddd"));
// Punches: the six punch slots, then to-work, worked and balance each shown when not 0, the remark; the
// tag "A" and the day; weekend rows coloured, then the day, to-work, worked, balance and remark cells.
std::optional<DayRow> punchRow(int day, const QDate& month, const month_rows::DayValues& values);
std::optional<DayRow> dayRow(Layout layout, int day, const QDate& month, const month_rows::DayValues& values);
// The same of a day read for showing: an amount that cannot be read shows the unreadable mark
// (core/unreadable_values.h) in a cell of kUnreadableCellColor, never a figure. `weekdayPattern` as typedHoursRow's.
std::optional<DayRow> readingRow(Layout layout, int day, const QDate& month, const month_rows::DayReading& reading,
                                 const QString& weekdayPattern = QStringLiteral("ddd"));

// Adds the layout's columns to an empty grid.
void addColumns(CellGrid& grid, Layout layout);
// Appends the row with its tag, row data and colours; its display index.
int32_t addRow(CellGrid& grid, const DayRow& row);

} // namespace day_rows
