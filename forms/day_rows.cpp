/*
 * Turns a day's stored values into a DayRow, and puts such rows and their columns into a grid.
 * typedHoursRow and punchRow both begin with startRow and append cells in the order of columnsOf;
 * readingRow builds on them and then overwrites amounts that could not be read. Cell positions are
 * the link between the parts: the column functions, the colour lists and the column tables must
 * change together. Only addColumns and addRow touch a grid.
 */
#include "forms/day_rows.h"

#include "core/minutes.h"
#include "core/unreadable_values.h"
#include "forms/employee_grid.h"
#include "grid/CellGrid.h"
#include "platform/vb_format.h"

namespace day_rows {

namespace {

constexpr int kPunchTextLength = 30;
constexpr int kPunchLength = 5;

const QString kDayFormat = QStringLiteral("dd/mmm");

// The day of the month, or none when the month has no such day.
std::optional<QDate> dateOf(int day, const QDate& month) {
    // Day 30 of a February gives an invalid QDate, which is how callers learn to leave the row
    // out.
    const QDate date(month.year(), month.month(), day);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Hidden amounts become an empty text, which still takes up its cell, so the cells after it keep
// their columns.
QString shownWhen(bool shown, int32_t minutes) {
    return shown ? modGENERAL::MinutosHora(minutes) : QString();
}

// Cell 0 is filled here, so whatever the caller appends starts at column 1.
DayRow startRow(const QDate& date, const QString& weekdayPattern) {
    DayRow row;
    row.day = date.day();
    row.cells << dayText(date, weekdayPattern);
    if (isWeekend(date)) row.rowBackColor = kWeekendColor;
    return row;
}

} // namespace

// Each table is built once and lives until the program ends, so the returned reference stays
// valid. The order of entries fixes the positions that toWorkColumn and the functions derived from
// it return.
const std::vector<Column>& columnsOf(Layout layout) {
    static const std::vector<Column> typedHours = {
        {QStringLiteral("Dia"), 500, 5, 2, kDayFormat},        {QStringLiteral("A trabalhar"), 680, 5, 0, {}, 6},
        {QStringLiteral("Trabalhado"), 680, 5, 0, {}, 6},      {QStringLiteral("Saldo do dia"), 680, 5, 0, {}, 6},
        {QString::fromUtf8("Observações"), 2000, 5, 0, {}, 4},
    };
    static const std::vector<Column> punches = {
        {QStringLiteral("Dia"), 500, 5, 2, kDayFormat},
        {QStringLiteral("Ent. 1"), 500},
        {QStringLiteral("Sai 1"), 500},
        {QStringLiteral("Ent. 2"), 500},
        {QStringLiteral("Sai 2"), 500},
        {QStringLiteral("Ent. 3"), 500},
        {QStringLiteral("Sai 3"), 500},
        {QStringLiteral("A trabalhar"), 680},
        {QStringLiteral("Trabalhado"), 680},
        {QStringLiteral("Saldo do dia"), 680},
        {QString::fromUtf8("Observações"), 800},
    };
    return layout == Layout::TypedHours ? typedHours : punches;
}

// Typed hours has only the day before this column; punches has the day at 0 and six slots at 1 to
// 6, hence 7. The next three functions count on from here, so worked, balance and remark must stay
// directly behind it in both layouts.
int32_t toWorkColumn(Layout layout) {
    return layout == Layout::TypedHours ? 1 : 7;
}
int32_t workedColumn(Layout layout) {
    return toWorkColumn(layout) + 1;
}
int32_t balanceColumn(Layout layout) {
    return toWorkColumn(layout) + 2;
}
int32_t remarkColumn(Layout layout) {
    return toWorkColumn(layout) + 3;
}

QString dayText(const QDate& date, const QString& weekdayPattern) {
    return QString::number(date.day()) + QStringLiteral(" -") + vb_format::FormatDate(date, weekdayPattern);
}

bool isWeekend(const QDate& date) {
    return date.dayOfWeek() == Qt::Saturday || date.dayOfWeek() == Qt::Sunday;
}

std::array<QString, kPunchSlots> punchSlots(const QString& punches) {
    // The `true` also cuts longer text, so the length is exactly 30 and each slot gets five
    // characters. "08:0012:00" gives "08:00", "12:00" and four slots of five blanks.
    const QString padded = punches.leftJustified(kPunchTextLength, QLatin1Char(' '), true);
    std::array<QString, kPunchSlots> pieces;
    for (int slot = 0; slot < kPunchSlots; ++slot)
        pieces[slot] = padded.mid(slot * kPunchLength, kPunchLength);
    return pieces;
}

std::optional<DayRow> typedHoursRow(int day, const QDate& month, const month_rows::DayValues& values,
                                    const QString& weekdayPattern) {
    const std::optional<QDate> date = dateOf(day, month);
    if (!date) return std::nullopt;
    DayRow row = startRow(*date, weekdayPattern);
    // A negative to-work or worked amount stays hidden here, while punchRow shows it; a negative
    // balance is shown in both.
    row.cells << shownWhen(values.toWork > 0, values.toWork) << shownWhen(values.worked > 0, values.worked)
              << shownWhen(values.balance != 0, values.balance) << values.remark;
    // Column 3 is the balance in this layout.
    row.cellBackColors = {{0, kDayCellColor}, {3, kBalanceCellColor}};
    return row;
}

std::optional<DayRow> punchRow(int day, const QDate& month, const month_rows::DayValues& values) {
    const std::optional<QDate> date = dateOf(day, month);
    if (!date) return std::nullopt;
    DayRow row = startRow(*date, QStringLiteral("ddd"));
    // Blank slots are appended too, so the amounts that follow always start at column 7.
    for (const QString& slot : punchSlots(values.punches))
        row.cells << slot;
    row.cells << shownWhen(values.toWork != 0, values.toWork) << shownWhen(values.worked != 0, values.worked)
              << shownWhen(values.balance != 0, values.balance) << values.remark;
    row.tag = QStringLiteral("A") + QString::number(day);
    // Columns 7 to 10 are to-work, worked, balance and remark, the positions the column functions
    // give for punches.
    row.cellBackColors = {
        {0, kDayCellColor}, {7, kDayCellColor}, {8, kDayCellColor}, {9, kBalanceCellColor}, {10, kRemarkCellColor}};
    return row;
}

std::optional<DayRow> dayRow(Layout layout, int day, const QDate& month, const month_rows::DayValues& values) {
    return layout == Layout::TypedHours ? typedHoursRow(day, month, values) : punchRow(day, month, values);
}

std::optional<DayRow> readingRow(Layout layout, int day, const QDate& month, const month_rows::DayReading& reading,
                                 const QString& weekdayPattern) {
    // The pattern reaches typed hours only; punchRow uses "ddd" whatever is passed.
    std::optional<DayRow> row = layout == Layout::TypedHours ? typedHoursRow(day, month, reading.values, weekdayPattern)
                                                             : punchRow(day, month, reading.values);
    if (!row) return row;
    // Pairs each read flag with its amount's column in this layout, so one loop serves both.
    const std::pair<bool, int32_t> amounts[] = {{reading.toWorkRead, toWorkColumn(layout)},
                                                {reading.workedRead, workedColumn(layout)},
                                                {reading.balanceRead, balanceColumn(layout)}};
    for (const auto& [read, column] : amounts) {
        if (read) continue;
        // Replaces the text already built from the value, so a figure that was not really read
        // does not show.
        row->cells[column] = unreadable_values::kMark;
        // Added behind the layout's own colours, which addRow applies in list order. An unreadable
        // balance in typed hours thus has two entries for column 3, the balance colour first and
        // this one last.
        row->cellBackColors.emplace_back(column, kUnreadableCellColor);
    }
    return row;
}

// Adds in table order, which makes a column's place in the grid the same as its cell's place in a
// DayRow.
void addColumns(CellGrid& grid, Layout layout) {
    for (const Column& column : columnsOf(layout))
        grid.AddColumn(column.heading, column.width, column.alignment, column.dataType, column.format, QString(),
                       column.imageAlignment);
}

int32_t addRow(CellGrid& grid, const DayRow& row) {
    // The day goes in as the row's data, and the returned index addresses the row in the calls
    // below.
    const int32_t index = grid.AddItem(employee_grid::rowText(row.cells), -1, false, false, false, true, row.day);
    if (!row.tag.isEmpty()) grid.setRowTag(index, row.tag);
    // The row colour is set before the cell colours, so that on a weekend the day and balance
    // cells receive their own colour after the row's.
    if (row.rowBackColor) grid.setRowBackColor(index, *row.rowBackColor);
    for (const auto& [column, color] : row.cellBackColors)
        grid.setCellBackColor(index, column, color);
    return index;
}

} // namespace day_rows
