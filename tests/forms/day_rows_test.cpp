/*
 * Checks how a day's figures become a grid row in the two layouts, typed hours and punches. A row
 * is first built as a plain DayRow, with its cells, tag and colours, and compared without a grid;
 * the last test then hands one to a real CellGrid and reads it back. Minutes go in and hh:mm text
 * comes out, so 480 is shown as 08:00.
 */
#include "forms/day_rows.h"
#include "grid/CellGrid.h"
#include "grid/property_bag.h"
#include "tests/support/ui_test.h"

namespace {

using day_rows::DayRow;
using month_rows::DayValues;

// Just the month and year count: day 1 below comes out as a Sunday, 1 February 2009, though this
// date is the 10th.
const QDate kFebruary2009(2009, 2, 10);

TEST(DayRows, TypedHoursShowWhatWasEnteredWithTheFixedColours) {
    const std::optional<DayRow> empty = day_rows::typedHoursRow(1, kFebruary2009, {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, (DayRow{.cells = {"1 -dom", "", "", "", ""},
                              .day = 1,
                              .rowBackColor = day_rows::kWeekendColor,
                              .cellBackColors = {{0, 0xF7F7F7}, {3, 0xDCFFD6}}}));
    // The last value, "x", is the punches text, which this layout leaves out: the row has five
    // cells and no tag.
    const std::optional<DayRow> debit = day_rows::typedHoursRow(3, kFebruary2009, {480, 450, -30, "Médico", "x"});
    ASSERT_TRUE(debit);
    EXPECT_EQ(debit->cells, QStringList({"3 -ter", "08:00", "07:30", "-00:30", QString::fromUtf8("Médico")}));
    EXPECT_FALSE(debit->rowBackColor);
    EXPECT_TRUE(debit->tag.isEmpty());
    // Below zero is shown only for the balance.
    EXPECT_EQ(day_rows::typedHoursRow(4, kFebruary2009, {-5, -5, -5, ""})->cells.mid(1, 3),
              QStringList({"", "", "-00:05"}));
    // The annual statement names the month beside the weekday.
    EXPECT_EQ(day_rows::typedHoursRow(1, QDate(2009, 1, 1), {}, "ddd/mmm")->cells[0], "1 -qui/jan");
}

TEST(DayRows, OnlyDatesOfTheMonthGetARow) {
    struct Case {
        QDate month;
        int days;
    };
    // The reference dates fall on the first, a middle or the last day of their month, and none of
    // them changes the number of rows.
    for (const Case& c :
         {Case{QDate(2009, 2, 1), 28}, {QDate(2024, 2, 29), 29}, {QDate(2009, 4, 30), 30}, {QDate(2009, 3, 1), 31}}) {
        int rows = 0;
        for (int day = 1; day <= 31; ++day)
            for (const auto layout : {day_rows::Layout::TypedHours, day_rows::Layout::Punches})
                rows += day_rows::dayRow(layout, day, c.month, {}) ? 1 : 0;
        // Both layouts are counted, so February 2009 gives 2 * 28 = 56 rows and its days 29 to 31
        // give none.
        EXPECT_EQ(rows, 2 * c.days) << c.month.toString();
    }
}

TEST(DayRows, PunchRowsSplitThePunchesIntoSixSlotsAndTagTheDay) {
    const DayValues day{480, 540, 60, "Extra", "07:0011:0012:0017:00"};
    const std::optional<DayRow> row = day_rows::punchRow(7, kFebruary2009, day);
    ASSERT_TRUE(row);
    // The punches text is cut every five characters: 20 characters fill four slots, and the two
    // left over hold five blanks each, not empty text.
    EXPECT_EQ(row->cells, QStringList({QString::fromUtf8("7 -sáb"), "07:00", "11:00", "12:00", "17:00", "     ",
                                       "     ", "08:00", "09:00", "01:00", "Extra"}));
    EXPECT_EQ(row->tag, "A7");
    EXPECT_EQ(row->day, 7);
    EXPECT_EQ(row->rowBackColor, day_rows::kWeekendColor);
    EXPECT_EQ(row->cellBackColors, (std::vector<std::pair<int32_t, int32_t>>{
                                       {0, 0xF7F7F7}, {7, 0xF7F7F7}, {8, 0xF7F7F7}, {9, 0xDCFFD6}, {10, 0xFFFFFF}}));
    // A day entered with typed hours has no punches; a longer text is cut at 30.
    EXPECT_EQ(day_rows::punchRow(9, kFebruary2009, {480, 480, 0, ""})->cells.mid(1, 6), QStringList(6, "     "));
    // Six slots of five characters take the first 30 nines, so the last slot is still full and
    // five nines are lost.
    EXPECT_EQ(day_rows::punchSlots(QString(35, QChar('9')))[5], "99999");
    // A short piece is padded on the right to five characters.
    EXPECT_EQ(day_rows::punchSlots("7:30")[0], "7:30 ");
}

TEST(DayRows, TheGridTakesTheRowWithItsDayTagAndColours) {
    CellGrid grid;
    grid.UserControl_ReadProperties(PropertyBag(), true);
    day_rows::addColumns(grid, day_rows::Layout::Punches);
    ASSERT_EQ(grid.Cols(), 11);
    EXPECT_EQ(grid.ColHeading(10), QString::fromUtf8("Observações"));
    EXPECT_EQ(grid.ColFormat(0), "dd/mmm");
    // A tab in a stored remark must not move the cells after it.
    const int32_t index = day_rows::addRow(grid, *day_rows::punchRow(1, kFebruary2009, {0, 0, 0, "a\tb", "08:00\t"}));
    EXPECT_EQ(grid.CellText(index, 0), "1 -dom");
    EXPECT_EQ(grid.CellText(index, 1), "08:00");
    EXPECT_EQ(grid.CellText(index, 10), "a b");
    EXPECT_EQ(grid.RowTag(index), "A1");
    EXPECT_EQ(grid.RowData(index), 1);
    // Column 9 has a colour of its own, which wins over the row's; column 3 has none and shows the
    // weekend colour of the row.
    EXPECT_EQ(grid.CellBackColor(index, 9), 0xDCFFD6);
    EXPECT_EQ(grid.CellBackColor(index, 3), day_rows::kWeekendColor);
}

} // namespace
