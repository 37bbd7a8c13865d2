#include "controls/date_time_entry.h"

#include <gtest/gtest.h>

namespace {

using Refusal = DateTimeEntry::Refusal;

constexpr char kDate[] = "dd/MM/yyyy";
constexpr char kMonth[] = "MM/yyyy";
constexpr char kTime[] = "HH:mm";

DateTimeEntry entryOf(const char* format, const QDate& date = QDate(2020, 6, 10), const QTime& time = QTime(10, 15)) {
    DateTimeEntry entry{QString::fromLatin1(format)};
    entry.setDate(date);
    entry.setTime(time);
    return entry;
}

// The user clicks at `caret` and types `keys`: digits, 'b' for Backspace.
void type(DateTimeEntry& entry, int caret, const QString& keys) {
    entry.enter(caret);
    for (const QChar key : keys)
        key == u'b' ? entry.erase(true) : entry.typeDigit(key);
}

TEST(DateTimeEntry, DigitsFillTheBoxFromItsFirstSectionWhereverTheCaretWas) {
    struct Case {
        const char* format;
        const char* typed;
        const char* text;
        QDate date;
        QTime time;
    };
    const Case cases[] = {
        {kTime, "0830", "08:30", QDate(2020, 6, 10), QTime(8, 30)},
        {kMonth, "032024", "03/2024", QDate(2024, 3, 10), QTime(10, 15)},
        {kDate, "15032024", "15/03/2024", QDate(2024, 3, 15), QTime(10, 15)},
        {"dd/MM/yyyy' - ddd'", "29022024", "29/02/2024 - ddd", QDate(2024, 2, 29), QTime(10, 15)},
        {kDate, "15032024999", "15/03/2024", QDate(2024, 3, 15), QTime(10, 15)}, // digits past the end are dropped
    };
    for (const Case& c : cases) {
        const DateTimeEntry shown = entryOf(c.format);
        for (int caret = 0; caret <= shown.text().size(); ++caret) {
            DateTimeEntry entry = entryOf(c.format);
            type(entry, caret, QString::fromLatin1(c.typed));
            const std::string where = std::string(c.format) + " from " + std::to_string(caret);
            EXPECT_EQ(entry.text(), QString::fromUtf8(c.text)) << where;
            ASSERT_TRUE(entry.commit()) << where;
            EXPECT_EQ(entry.date(), c.date) << where;
            EXPECT_EQ(entry.time(), c.time) << where;
        }
    }
}

// What the user typed is what is taken, or nothing: a blank, a day or time that does not exist, a date out of
// range is refused and the value stays as it was.
TEST(DateTimeEntry, ATextThatCannotBeReadIsRefusedAndTheValueStays) {
    struct Case {
        const char* format;
        const char* typed;
        const char* text;
        Refusal refusal;
    };
    const Case cases[] = {
        {kTime, "08", "08:__", Refusal::Unreadable},   // partly typed, then Tab
        {kTime, "8", "8_:__", Refusal::Unreadable},    // never 80:15 nor 08:00
        {kTime, "2599", "25:99", Refusal::Unreadable}, // no such time
        {kTime, "2400", "24:00", Refusal::Unreadable}, // a time of day ends at 23:59
        {kTime, "083b", "08:__", Refusal::Unreadable}, // a digit taken back
        {kDate, "31022024", "31/02/2024", Refusal::Unreadable},
        {kDate, "00012024", "00/01/2024", Refusal::Unreadable},
        {kDate, "1503", "15/03/____", Refusal::Unreadable},
        {kDate, "01010000", "01/01/0000", Refusal::Unreadable}, // there is no year 0
        {kDate, "31120999", "31/12/0999", Refusal::BeforeFirstDate},
        {kMonth, "132024", "13/2024", Refusal::Unreadable},
        {kMonth, "3", "3_/____", Refusal::Unreadable},
    };
    for (const Case& c : cases) {
        DateTimeEntry entry = entryOf(c.format);
        type(entry, 0, QString::fromLatin1(c.typed));
        EXPECT_EQ(entry.text(), QString::fromLatin1(c.text)) << c.typed;
        EXPECT_EQ(entry.refusal(), c.refusal) << c.typed;
        EXPECT_TRUE(entry.isTyped()) << c.typed;
        EXPECT_FALSE(entry.commit()) << c.typed;
        EXPECT_EQ(entry.date(), QDate(2020, 6, 10)) << c.typed;
        EXPECT_EQ(entry.time(), QTime(10, 15)) << c.typed;
        EXPECT_FALSE(entry.revert().valueChanged);
        EXPECT_EQ(entry.text(), entryOf(c.format).text()) << c.typed;
    }
}

TEST(DateTimeEntry, TheLowestDateIsTheEmptyDateAndARangeRefusesTheDaysOutsideIt) {
    DateTimeEntry entry = entryOf(kDate);
    type(entry, 3, "01011000");
    ASSERT_TRUE(entry.commit());
    EXPECT_EQ(entry.date(), QDate(1000, 1, 1));

    entry.setDateRange(QDate(2009, 2, 1), QDate(2009, 2, 28)); // the day dialog's month
    EXPECT_EQ(entry.date(), QDate(2009, 2, 1));
    EXPECT_EQ(entry.text(), "01/02/2009");
    type(entry, 0, "01032009");
    EXPECT_EQ(entry.refusal(), Refusal::AfterLastDate);
    type(entry, 0, "31012009");
    EXPECT_EQ(entry.refusal(), Refusal::BeforeFirstDate);
    EXPECT_FALSE(entry.pickDate(QDate(2009, 3, 1)).valueChanged);
    entry.setDate(QDate(2010, 1, 1)); // the window's own setting is kept inside the range too
    EXPECT_EQ(entry.date(), QDate(2009, 2, 28));
}

TEST(DateTimeEntry, UpAndDownStepTheSectionUnderTheCaretWithinItsRange) {
    struct Case {
        const char* format;
        QDate date;
        QTime time;
        int caret;
        int delta;
        const char* text;
    };
    const QDate june(2020, 6, 10);
    const QTime morning(10, 15);
    const Case cases[] = {
        {kTime, june, morning, 0, 1, "11:15"},
        {kTime, june, morning, 2, 1, "11:15"}, // just after the hours
        {kTime, june, morning, 3, -1, "10:14"},
        {kTime, june, morning, 5, 1, "10:16"},
        {kTime, june, QTime(23, 59), 0, 1, "23:59"}, // no wrapping into the next day
        {kTime, june, QTime(0, 0), 4, -1, "00:00"},
        {kMonth, june, morning, 0, 1, "07/2020"},
        {kMonth, QDate(2020, 12, 5), morning, 1, 1, "12/2020"},
        {kMonth, june, morning, 3, 1, "06/2021"},
        {kMonth, june, morning, 7, -1, "06/2019"},
        {kDate, QDate(2024, 1, 31), morning, 3, 1, "29/02/2024"}, // the day kept within the month
        {kDate, QDate(2024, 1, 31), morning, 0, 1, "31/01/2024"},
        {kDate, QDate(2024, 2, 29), morning, 6, 1, "28/02/2025"},
        {kDate, QDate(1000, 1, 1), morning, 0, -1, "01/01/1000"}, // the lowest date
    };
    for (const Case& c : cases) {
        DateTimeEntry entry = entryOf(c.format, c.date, c.time);
        entry.enter(c.caret);
        const DateTimeEntry::Edit edit = entry.step(c.delta);
        EXPECT_EQ(entry.text(), QString::fromLatin1(c.text)) << c.format << " at " << c.caret;
        EXPECT_EQ(edit.valueChanged, entry.text() != entryOf(c.format, c.date, c.time).text());
        EXPECT_FALSE(entry.isTyped());
    }
}

TEST(DateTimeEntry, SteppingATextThatCannotBeReadStepsTheNumberUnderTheCaret) {
    DateTimeEntry entry = entryOf(kDate);
    type(entry, 0, "31022024");
    entry.moveCaret(4); // the month
    EXPECT_TRUE(entry.step(1).valueChanged);
    EXPECT_EQ(entry.text(), "31/03/2024");
    EXPECT_EQ(entry.date(), QDate(2024, 3, 31));

    type(entry, 0, "08");
    entry.moveCaret(7); // the blank year: the value's, stepped
    entry.step(1);
    EXPECT_EQ(entry.text(), "08/__/2025");
    EXPECT_EQ(entry.date(), QDate(2024, 3, 31));
}

TEST(DateTimeEntry, TheValueFollowsTheTypingOneWholeSectionAtATime) {
    DateTimeEntry entry = entryOf(kTime);
    entry.enter();
    std::vector<bool> changes;
    for (const QChar digit : QStringLiteral("0830"))
        changes.push_back(entry.typeDigit(digit).valueChanged);
    EXPECT_EQ(changes, std::vector<bool>({false, false, false, true}));
    EXPECT_EQ(entry.time(), QTime(8, 30));

    // Typing over the value with the caret moved there: the section is read once it is typed through.
    entry.moveCaret(0);
    EXPECT_FALSE(entry.typeDigit(u'1').valueChanged);
    EXPECT_EQ(entry.text(), "18:30");
    EXPECT_TRUE(entry.typeDigit(u'9').valueChanged);
    EXPECT_EQ(entry.time(), QTime(19, 30));
    EXPECT_EQ(entry.caret(), 3); // past the literal
}

// A paste is one value in the box's own forms, or nothing: what the digits alone would have made of "-01:00"
// (01:00), "12ab34" (12:34) or a thousand 1s (11:11) is refused, and the value and the typing stay.
TEST(DateTimeEntry, APasteIsReadAsAWholeValueInTheBoxsFormsOrRefusedWhole) {
    struct Case {
        const char* format;
        QString pasted;
        Refusal refusal;
        const char* text; // after the paste
        QDate date;
        QTime time;
    };
    const QDate date(2020, 6, 10);
    const QTime time(10, 15);
    const Case cases[] = {
        {kTime, "8:30", Refusal::None, "08:30", date, QTime(8, 30)},
        {kTime, "08:30", Refusal::None, "08:30", date, QTime(8, 30)},
        {kTime, "0830", Refusal::None, "08:30", date, QTime(8, 30)},
        {kTime, " 17:45\n", Refusal::None, "17:45", date, QTime(17, 45)},
        {kTime, "-01:00", Refusal::Unreadable, "10:15", date, time},
        {kTime, "12ab34", Refusal::Unreadable, "10:15", date, time},
        {kTime, QString(1000, u'1'), Refusal::Unreadable, "10:15", date, time},
        {kTime, "830", Refusal::Unreadable, "10:15", date, time},
        {kTime, "8:5", Refusal::Unreadable, "10:15", date, time},
        {kTime, "8:30:00", Refusal::Unreadable, "10:15", date, time},
        {kTime, "8h30", Refusal::Unreadable, "10:15", date, time},
        {kTime, "25:00", Refusal::Unreadable, "10:15", date, time},
        {kTime, "", Refusal::Unreadable, "10:15", date, time},
        {kDate, "15/03/2024", Refusal::None, "15/03/2024", QDate(2024, 3, 15), time},
        {kDate, "15032024", Refusal::None, "15/03/2024", QDate(2024, 3, 15), time},
        {kDate, "5/3/2024", Refusal::None, "05/03/2024", QDate(2024, 3, 5), time},
        {kDate, "15/03/24", Refusal::Unreadable, "10/06/2020", date, time},
        {kDate, "15-03-2024", Refusal::Unreadable, "10/06/2020", date, time},
        {kDate, "31/02/2024", Refusal::Unreadable, "10/06/2020", date, time},
        {kDate, QString(1000, u'1'), Refusal::Unreadable, "10/06/2020", date, time},
        {kDate, "1503202", Refusal::Unreadable, "10/06/2020", date, time},
        {kMonth, "03/2024", Refusal::None, "03/2024", QDate(2024, 3, 10), time},
        {kMonth, "15/03/2024", Refusal::Unreadable, "06/2020", date, time},
        // The day dialog's picker shows the weekday after the date: a paste may carry it or not.
        {"dd/MM/yyyy' - ddd'", "29/02/2024", Refusal::None, "29/02/2024 - ddd", QDate(2024, 2, 29), time},
        {"dd/MM/yyyy' - ddd'", "29/02/2024 - ddd", Refusal::None, "29/02/2024 - ddd", QDate(2024, 2, 29), time},
        {"dd/MM/yyyy' - ddd'", "29/02/2024 - sex", Refusal::Unreadable, "10/06/2020 - ddd", date, time},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf8(c.format) + " <- " + c.pasted.left(20));
        DateTimeEntry entry = entryOf(c.format, date, time);
        const DateTimeEntry::Pasted pasted = entry.paste(c.pasted);
        EXPECT_EQ(pasted.refusal, c.refusal);
        EXPECT_EQ(entry.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(entry.date(), c.date);
        EXPECT_EQ(entry.time(), c.time);
        EXPECT_EQ(pasted.edit.valueChanged, c.date != date || c.time != time);
    }

    // Past the range, refused with the range's reason; what was typed stays to be mended.
    DateTimeEntry ranged = entryOf(kDate, date);
    ranged.setDateRange(QDate(2020, 1, 1), QDate(2020, 12, 31));
    EXPECT_EQ(ranged.paste(QStringLiteral("01/01/2021")).refusal, Refusal::AfterLastDate);
    type(ranged, 0, QStringLiteral("15"));
    EXPECT_EQ(ranged.paste(QStringLiteral("12ab34")).refusal, Refusal::Unreadable);
    EXPECT_EQ(ranged.text(), QStringLiteral("15/__/____"));
    EXPECT_EQ(ranged.date(), date);
    // A paste that reads starts the typing over, as a value set by the window does.
    EXPECT_EQ(ranged.paste(QStringLiteral("03/04/2020")).refusal, Refusal::None);
    ranged.typeDigit(u'0');
    EXPECT_EQ(ranged.text(), QStringLiteral("0_/__/____"));
}

TEST(DateTimeEntry, BackspaceAndDeleteBlankOnePlaceAndTypingGoesOnThere) {
    DateTimeEntry entry = entryOf(kDate);
    entry.moveCaret(10);
    entry.erase(true);
    entry.erase(true);
    EXPECT_EQ(entry.text(), "10/06/20__");
    entry.typeText(QStringLiteral("21"));
    EXPECT_EQ(entry.text(), "10/06/2021");
    EXPECT_EQ(entry.date(), QDate(2021, 6, 10));
    entry.moveCaret(2);
    entry.erase(false); // Delete skips the literal
    EXPECT_EQ(entry.text(), "10/_6/2021");
}

TEST(DateTimeEntry, AMonthPickerKeepsItsDayAsFarAsTheMonthHasIt) {
    DateTimeEntry entry = entryOf(kMonth, QDate(2024, 1, 31));
    type(entry, 5, "022024");
    EXPECT_EQ(entry.date(), QDate(2024, 2, 29));
    DateTimeEntry year = entryOf("yyyy", QDate(2024, 2, 29));
    type(year, 2, "2023");
    EXPECT_EQ(year.date(), QDate(2023, 2, 28));
}

// The day dialog shows the weekday after the date while the picker is left, and the date alone while it is typed.
TEST(DateTimeEntry, AnotherFormatShowsTheValueAndKeepsTheDigitsTypedInItsFields) {
    DateTimeEntry entry = entryOf("dd/MM/yyyy' - sex'", QDate(2009, 2, 27));
    EXPECT_EQ(entry.text(), "27/02/2009 - sex");
    entry.setFormat(QString::fromLatin1(kDate));
    EXPECT_EQ(entry.text(), "27/02/2009");
    type(entry, 0, "0302");
    entry.setFormat(QStringLiteral("dd/MM/yyyy' - ter'"));
    EXPECT_EQ(entry.text(), "03/02/____ - ter");
    EXPECT_EQ(entryOf("'It''s' HH'h'").text(), "It's 10h");
}

} // namespace
