/*
 * Drives DatePicker and TimeBox in a shown window through keys, clicks, the clipboard, input
 * method events and drops, and checks text, value, focus and messages. place() lays out the box
 * with its neighbours, connects the counters and leaves the focus on the line edit; a test then
 * clicks or tabs into the box and types. A box refuses an unreadable text when it is left, on
 * Enter or when commitTyping() is called, and a bad paste at once. An expected message is
 * registered with host before the event that raises it, and the transcript counts those said.
 */
#include "controls/date_picker.h"
#include "controls/focus_events.h"
#include "controls/time_box.h"
#include "tests/support/render_artifacts.h"
#include "tests/support/typing.h"
#include "tests/support/ui_test.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with the box under test, a line edit after it, a button that reads the box as a save does, and a way
// out; shown and active, so that clicks and Tab move the focus as the user sees it.
class DateTimeBoxTest : public UiTest {
protected:
    // Call once per test, as the window takes one layout. The layout makes the window the box's
    // parent, but the box is a local of the test and is destroyed first, which takes it off the
    // window's children before the window deletes them.
    void place(DateTimeBox& box) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&box);
        layout->addWidget(next);
        layout->addWidget(save);
        layout->addWidget(wayOut);
        focus_events::markAsWayOut(*wayOut);
        // A push button in a QDialog is auto-default, so Enter could click one of these; with that
        // off, Enter reaches a button only when a test makes it the default.
        save->setAutoDefault(false);
        wayOut->setAutoDefault(false);
        QObject::connect(&box, &DateTimeBox::Change, [this] { ++changes; });
        QObject::connect(&box, &DateTimeBox::LostFocus, [this] { ++lostFocus; });
        // Counts only the saves the box allowed: when commitTyping() returns false, `saved` stays
        // as it was.
        QObject::connect(save, &QPushButton::clicked, [this, &box] { saved += box.commitTyping() ? 1 : 0; });
        window.show();
        QApplication::setActiveWindow(&window);
        // Showing the window may put the focus in the box first, so it is moved out and the
        // LostFocus this may raise is wiped from the count.
        next->setFocus();
        lostFocus = 0;
    }
    static void tab(QWidget& from) { QTest::keyClick(&from, Qt::Key_Tab); }

    QDialog window;
    // No parent here: place() hands this and the two buttons to the window through its layout, and
    // the window deletes them.
    QLineEdit* next = new QLineEdit;
    QPushButton* save = new QPushButton(QStringLiteral("Gravar"));
    QPushButton* wayOut = new QPushButton(QStringLiteral("Cancelar"));
    int changes = 0;
    int lostFocus = 0;
    int saved = 0;
};

TEST_F(DateTimeBoxTest, AClickAnywhereThenDigitsFillTheTimeFromItsStartAndTabTakesIt) {
    TimeBox box;
    place(box);
    clickAtTheEnd(box);
    EXPECT_EQ(QApplication::focusWidget(), &box);
    QTest::keyClicks(&box, "0830");
    EXPECT_EQ(box.Text(), "08:30");
    tab(box);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(box.Value(), QTime(8, 30));
    // Four keys make one Change, since the value moves when the time reads whole, and leaving with
    // Tab adds no second.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lostFocus, 1);
    // Back by Tab, with the caret wherever the last click left it: the typing starts over.
    QTest::keyClick(next, Qt::Key_Backtab);
    QTest::keyClicks(&box, "1745");
    EXPECT_EQ(box.Value(), QTime(17, 45));
}

TEST_F(DateTimeBoxTest, AMonthTypedAfterAClickIsTheMonthAndUpThenTabLeavesInOnePress) {
    DatePicker picker;
    picker.setCustomFormat(QStringLiteral("MM/yyyy"));
    picker.setValue(QDate(2009, 2, 10));
    place(picker);
    clickAtTheEnd(picker);
    QTest::keyClicks(&picker, "032024");
    EXPECT_EQ(picker.Text(), "03/2024");
    // The day has no place in MM/yyyy, so the 10 of the starting value stays.
    EXPECT_EQ(picker.Value(), QDate(2024, 3, 10));

    QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(4, picker.height() / 2)); // on the month
    // Steps March to April; the single Tab that follows must reach the next control rather than
    // the year.
    QTest::keyClick(&picker, Qt::Key_Up);
    tab(picker);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(picker.Value(), QDate(2024, 4, 10));
    EXPECT_EQ(lostFocus, 1);
}

TEST_F(DateTimeBoxTest, ADateTypedWholeIsTakenAndLettersAreRefusedAsTheyAreTyped) {
    DatePicker picker;
    place(picker);
    clickAtTheEnd(picker);
    QTest::keyClicks(&picker, "15a03/2024x");
    EXPECT_EQ(picker.Text(), "15/03/2024");
    QApplication::clipboard()->setText(QStringLiteral("01/02/2003"));
    QTest::keyClick(&picker, Qt::Key_Home);
    QTest::keyClick(&picker, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(picker.Text(), "01/02/2003");
    // click() raises clicked without moving the focus, so here commitTyping() is called with the
    // user still in the box.
    save->click();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(picker.Value(), QDate(2003, 2, 1));
}

TEST_F(DateTimeBoxTest, AnUnreadableTextIsSaidOnLeavingAndKeptInTheBoxToBeMended) {
    TimeBox box;
    box.setValue(QTime(10, 15));
    place(box);
    clickAtTheEnd(box);
    QTest::keyClicks(&box, "08");
    host.expectMessage(QString::fromUtf8("Hora inválida."));
    tab(box);
    EXPECT_EQ(QApplication::focusWidget(), &box);
    EXPECT_EQ(box.Text(), "08:__");
    EXPECT_EQ(box.Value(), QTime(10, 15));
    // The refused Tab puts the user back in the box, and LostFocus is held until a leaving
    // succeeds.
    EXPECT_EQ(lostFocus, 0);
    QTest::keyClicks(&box, "30"); // the caret waits at the first blank
    tab(box);
    EXPECT_EQ(box.Value(), QTime(8, 30));
    EXPECT_EQ(lostFocus, 1);
    EXPECT_EQ(host.transcript().size(), 1u);
}

// A click on a button takes the focus out of the box and then clicks the button: one message, and the button's
// save finds the box refusing and saves nothing.
TEST_F(DateTimeBoxTest, AButtonClickedOverAnUnreadableTextSavesNothingAndSaysItOnce) {
    DatePicker picker;
    picker.setValue(QDate(2024, 2, 10));
    place(picker);
    clickAtTheEnd(picker);
    QTest::keyClicks(&picker, "31022024");
    host.expectMessage(QString::fromUtf8("Data inválida."));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), &picker);
    EXPECT_EQ(picker.Text(), "31/02/2024");
    EXPECT_EQ(picker.Value(), QDate(2024, 2, 10));
    // Each new try is answered again.
    host.expectMessage(QString::fromUtf8("Data inválida."));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(saved, 0);
    // 31/02/2024 never became the value, so neither the typing nor the two refused saves raise
    // Change.
    EXPECT_EQ(changes, 0);
}

TEST_F(DateTimeBoxTest, EscPutsTheValueBackAndAWayOutDropsTheTypingWithoutAWord) {
    TimeBox box;
    box.setValue(QTime(7, 0));
    place(box);
    clickAtTheEnd(box);
    QTest::keyClicks(&box, "99");
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(box.Text(), "07:00");
    EXPECT_TRUE(window.isVisible()); // the first Esc was the box's
    // Leaves 25:__, which an ordinary leaving would refuse; the button marked by place() drops it
    // instead.
    QTest::keyClicks(&box, "25");
    QTest::mouseClick(wayOut, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), wayOut);
    EXPECT_EQ(box.Text(), "07:00");
    // The focus really moved to the button, yet a way out raises no LostFocus.
    EXPECT_EQ(lostFocus, 0);
    EXPECT_TRUE(host.transcript().empty());
}

TEST_F(DateTimeBoxTest, EnterGoesOnToTheWindowOnlyWithATextThatReads) {
    TimeBox box;
    place(box);
    // Makes Return in the box press save, so `saved` shows whether the key got through to the
    // window.
    save->setDefault(true);
    clickAtTheEnd(box);
    QTest::keyClicks(&box, "2400");
    host.expectMessage(QString::fromUtf8("Hora inválida."));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(saved, 0);
    // After the refusal the digits replace 24:00 from its start, with no Esc or click needed.
    QTest::keyClicks(&box, "2359");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(box.Value(), QTime(23, 59));
}

TEST_F(DateTimeBoxTest, ADateOutsideTheRangeIsRefusedWithTheRange) {
    DatePicker picker;
    picker.setMinDate(QDate(2009, 2, 1));
    picker.setMaxDate(QDate(2009, 2, 28));
    picker.setValue(QDate(2009, 2, 10));
    place(picker);
    clickAtTheEnd(picker);
    // One day past the maximum, so the message names both ends of the range.
    QTest::keyClicks(&picker, "01032009");
    host.expectMessage("A data deve estar entre 01/02/2009 e 28/02/2009.");
    tab(picker);
    EXPECT_EQ(QApplication::focusWidget(), &picker);
    EXPECT_EQ(picker.Value(), QDate(2009, 2, 10));

    DatePicker lowest;
    lowest.setValue(QDate(2009, 1, 1));
    // This picker is never placed, so no focus change can trigger the check and commitTyping() is
    // called directly. 31/12/0999 is the day before the lowest date a picker without a range
    // takes.
    QTest::keyClicks(&lowest, "31120999");
    host.expectMessage(QString::fromUtf8("A data não pode ser anterior a 01/01/1000."));
    EXPECT_FALSE(lowest.commitTyping());
    EXPECT_EQ(lowest.Value(), QDate(2009, 1, 1));
}

TEST_F(DateTimeBoxTest, ALockedBoxTakesNoTypingAndOpensNoCalendar) {
    DatePicker picker;
    picker.setValue(QDate(2024, 3, 10));
    picker.setLocked(true);
    place(picker);
    clickAtTheEnd(picker);
    QTest::keyClicks(&picker, "01012000");
    QTest::keyClick(&picker, Qt::Key_Up);
    picker.calendarButton()->trigger();
    EXPECT_EQ(picker.Text(), "10/03/2024");
    // calendar() may be null while none has been opened, so either answer passes.
    EXPECT_FALSE(picker.calendar() && picker.calendar()->isVisible());
    picker.setLocked(false);
    QTest::keyClick(&picker, Qt::Key_Up); // the caret after the year
    EXPECT_EQ(picker.Value(), QDate(2025, 3, 10));
}

TEST_F(DateTimeBoxTest, ADayChosenFromTheCalendarIsTheUsersChange) {
    DatePicker picker;
    picker.setValue(QDate(2024, 3, 10));
    place(picker);
    picker.calendarButton()->trigger();
    ASSERT_TRUE(picker.calendar() && picker.calendar()->isVisible());
    EXPECT_EQ(picker.calendar()->selectedDate(), QDate(2024, 3, 10));
    // The calendar handles its keys in an inner view, so they must go to the widget that has the
    // focus and not to the calendar itself.
    QWidget* days = QApplication::focusWidget();
    ASSERT_TRUE(days && picker.calendar()->isAncestorOf(days));
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(picker.calendar()->isVisible());
    EXPECT_EQ(picker.Value(), QDate(2024, 3, 11));
    EXPECT_EQ(picker.Text(), "11/03/2024");
    EXPECT_EQ(changes, 1);
}

// What the user pastes reaches the box through the keys (Ctrl+V, Shift+Insert) and through an input method that
// inserts text; each is read as one value of the box's forms or refused whole with the box's message, the box
// keeping its value and the user in the box.
TEST_F(DateTimeBoxTest, APastedTimeIsReadWholeOrRefusedWithTheBoxsMessage) {
    TimeBox box;
    box.setValue(QTime(10, 15));
    place(box);
    clickAtTheEnd(box);
    // The rows run in order on one box: a refused row expects what the last good one left, so rows
    // two to four all keep 08:30.
    const struct {
        QString pasted;
        QKeyCombination keys;
        const char* text;
        QTime value;
        bool refused;
    } cases[] = {
        {"8:30", Qt::ControlModifier | Qt::Key_V, "08:30", QTime(8, 30), false},
        {"-01:00", Qt::ControlModifier | Qt::Key_V, "08:30", QTime(8, 30), true},
        {"12ab34", Qt::ShiftModifier | Qt::Key_Insert, "08:30", QTime(8, 30), true},
        {QString(1000, u'1'), Qt::ControlModifier | Qt::Key_V, "08:30", QTime(8, 30), true},
        {"1745", Qt::ShiftModifier | Qt::Key_Insert, "17:45", QTime(17, 45), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.left(12));
        if (c.refused) host.expectMessage(QString::fromUtf8("Hora inválida."));
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(&box, c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(box.Value(), c.value);
        EXPECT_EQ(QApplication::focusWidget(), &box);
    }
    // Of the five rows, 8:30 and 1745 change the value and the other three give a message each.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(host.transcript().size(), 3u);
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbInformation);

    // Half a time typed, then a paste that is no time: what was typed stays to be finished.
    QTest::keyClicks(&box, "09");
    host.expectMessage(QString::fromUtf8("Hora inválida."));
    QApplication::clipboard()->setText(QStringLiteral("nove e meia"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "09:__");
    // The refused paste left the caret after the 09, so these two digits complete 09:30.
    QTest::keyClicks(&box, "30");
    EXPECT_EQ(box.Value(), QTime(9, 30));

    // Text an input method inserts whole is a paste too.
    QInputMethodEvent inserted;
    inserted.setCommitString(QStringLiteral("6:05"));
    QApplication::sendEvent(&box, &inserted);
    EXPECT_EQ(box.Value(), QTime(6, 5));
    host.expectMessage(QString::fromUtf8("Hora inválida."));
    QInputMethodEvent refused;
    refused.setCommitString(QStringLiteral("-6:05"));
    QApplication::sendEvent(&box, &refused);
    EXPECT_EQ(box.Text(), "06:05");
    SaveRenderArtifact(window.grab().toImage(), QStringLiteral("time_box_after_a_refused_paste"));

    // Nothing on the clipboard pastes nothing, and says nothing.
    QApplication::clipboard()->clear();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    tab(box);
    EXPECT_EQ(box.Value(), QTime(6, 5));
    // Three from the table, one for the half-typed time and one for the input method; the empty
    // paste and the Tab add none.
    EXPECT_EQ(host.transcript().size(), 5u);
}

TEST_F(DateTimeBoxTest, APastedDateIsReadWholeOrRefusedWithTheDatesMessage) {
    DatePicker picker;
    picker.setMinDate(QDate(2024, 1, 1));
    picker.setMaxDate(QDate(2024, 12, 31));
    picker.setValue(QDate(2024, 2, 10));
    place(picker);
    clickAtTheEnd(picker);
    // Here too each row starts from the date the row before left, so the refused ones all expect
    // 16/03/2024.
    const struct {
        QString pasted;
        const char* message; // none when the paste reads
        QDate value;
    } cases[] = {
        {"15/03/2024", nullptr, QDate(2024, 3, 15)},
        {"16032024", nullptr, QDate(2024, 3, 16)},
        {"31/02/2024", "Data inválida.", QDate(2024, 3, 16)},
        {QString(1000, u'1'), "Data inválida.", QDate(2024, 3, 16)},
        {"01/01/2025", "A data deve estar entre 01/01/2024 e 31/12/2024.", QDate(2024, 3, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.left(12));
        if (c.message) host.expectMessage(QString::fromUtf8(c.message));
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(&picker, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(picker.Value(), c.value);
        EXPECT_EQ(picker.Text(), c.value.toString(QStringLiteral("dd/MM/yyyy")));
    }
    save->click();
    EXPECT_EQ(saved, 1);
    // The two dates that read; the save commits the date already held and adds no Change.
    EXPECT_EQ(changes, 2);
}

// The box takes no dropped text; should a drop reach it all the same, neither its text nor its value changes.
TEST_F(DateTimeBoxTest, ADropChangesNothing) {
    TimeBox box;
    box.setValue(QTime(10, 15));
    place(box);
    EXPECT_FALSE(box.acceptDrops());
    QMimeData dropped;
    // Digits picked out of this would read 01:00, so a drop taken as typing would show in the
    // text.
    dropped.setText(QStringLiteral("-01:00"));
    const QPoint middle = box.rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
    EXPECT_EQ(box.Text(), "10:15");
    EXPECT_EQ(box.Value(), QTime(10, 15));
    EXPECT_EQ(changes, 0);
}

} // namespace
