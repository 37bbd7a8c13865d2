/*
 * Checks the text and memo boxes in two groups: what typing, pasting and code may put into a box,
 * and which focus moves raise LostFocus and GotFocus. The first group works on a lone box and
 * compares its text after simulated input. The second uses a shared window with two text boxes and
 * a memo, shown and activated with the focus in the first box before a test body starts. Its tests
 * move the focus and count the signals, so the handlers are connected only after that first focus
 * has been given.
 */
#include "controls/focus_events.h"
#include "controls/memo_box.h"
#include "controls/text_box.h"
#include "tests/support/typing.h"
#include "tests/support/ui_test.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class TextBoxTest : public UiTest {};

TEST_F(TextBoxTest, KeyPressMayChangeOrDiscardTheTypedCharacter) {
    TextBox box;
    // The character is passed by reference, and 0 means drop it. From "axbx" the a becomes A, both
    // x's vanish and b goes through untouched, which leaves "Ab".
    QObject::connect(&box, &TextBox::KeyPress, [](int16_t& ascii) {
        if (ascii == 'x') ascii = 0;   // discarded
        if (ascii == 'a') ascii = 'A'; // changed
    });
    QTest::keyClicks(&box, "axbx");
    EXPECT_EQ(box.Text(), "Ab");
}

TEST_F(TextBoxTest, KeyDownSeesKeyCodesAndMayDiscardAKey) {
    TextBox box;
    box.setText("abc");
    QList<std::pair<int16_t, int16_t>> seen;
    QObject::connect(&box, &TextBox::KeyDown, [&](int16_t& code, int16_t& shift) {
        seen << std::pair{code, shift};
        if (code == 46) code = 0; // Delete does nothing
    });
    // The caret goes to the start so that Delete would have the a to remove; at the end of the
    // text the key would change nothing even if it were not discarded.
    box.setCursorPosition(0);
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(box.Text(), "abc");
    EXPECT_EQ(seen, (QList<std::pair<int16_t, int16_t>>{{46, 0}, {16, 1}, {35, 1}})); // Shift goes down first
}

TEST_F(TextBoxTest, InputRulesHoldForTypedAndPastedText) {
    struct Case {
        const char* name;
        bool digitsOnly;
        bool upperCase;
        QString typed;
        QString pasted;
        QString expected;
    };
    // Typing is filtered character by character, so "1a2-3" gives 123. An insertion with a wrong
    // character is refused whole: "4x" leaves 123, not 1234, while "23" after a typed 1 is taken.
    // Upper case covers accented letters too.
    const Case cases[] = {
        {"upper case", false, true, "acao", " são", "ACAO SÃO"},
        {"digits only", true, false, "1a2-3", "4x", "123"},
        {"digits only, pasted digits", true, false, "1", "23", "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBox box;
        box.setDigitsOnly(c.digitsOnly);
        box.setUpperCase(c.upperCase);
        QTest::keyClicks(&box, c.typed);
        box.insert(c.pasted); // what a paste does
        EXPECT_EQ(box.Text(), c.expected);
    }
}

TEST_F(TextBoxTest, AnEditMaskKeepsItsLiteralsAndShowsBlanks) {
    // A # becomes Qt's digit place 9, and the part after the semicolon makes a space the blank
    // character. An empty mask stays empty, since a bare "; " would not mean "no mask".
    EXPECT_EQ(inputMaskFor("##/##/####"), "99/99/9999; ");
    EXPECT_EQ(inputMaskFor("(##) ####-####"), "(99) 9999-9999; ");
    EXPECT_EQ(inputMaskFor(""), "");
    TextBox box;
    box.setEditMask("##/##/####");
    // Text() keeps unfilled places as spaces, so a masked date always has ten characters and an
    // untouched box does not read as an empty string.
    EXPECT_EQ(box.Text(), "  /  /    ");
    box.setCursorPosition(0);
    // The a fits no digit place and is skipped; the digits 1, 2, 0, 3 fill day and month, with the
    // caret passing over the slash by itself.
    QTest::keyClicks(&box, "1a203");
    EXPECT_EQ(box.Text(), "12/03/    ");
    box.setText("31/12/2024");
    EXPECT_EQ(box.Text(), "31/12/2024");
    box.setEditMask("");
    EXPECT_EQ(box.Text(), "31/12/2024");
}

TEST_F(TextBoxTest, ALockedBoxShowsItsTextAndTakesNoTyping) {
    TextBox box;
    box.setText("fixo");
    box.setLocked(true);
    QTest::keyClicks(&box, "xyz");
    EXPECT_EQ(box.Text(), "fixo");
    EXPECT_TRUE(box.Locked());
}

TEST_F(TextBoxTest, MemoBoxKeepsToItsMaximumLength) {
    MemoBox memo;
    memo.setMaxLength(5);
    QTest::keyClicks(&memo, "abcdefg");
    EXPECT_EQ(memo.Text(), "abcde");
    memo.setText("12");
    // The caret is moved behind "12" so that the paste appends. Three of the five places are free,
    // so 345 of the pasted 345678 goes in: a paste is cut to fit, not refused. Text set by code is
    // cut in the same way.
    memo.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText("345678");
    memo.paste();
    EXPECT_EQ(memo.Text(), "12345");
    memo.setText("muito longo");
    EXPECT_EQ(memo.Text(), "muito");
}

// Two boxes in one window, and a second window.
class FocusTest : public UiTest {
protected:
    // The layout hands the three boxes to the window, which deletes them. They are added in the
    // order Tab follows. The window must be shown and active before a box can have the focus, and
    // the assertion stops a test whose starting point was not reached.
    void SetUp() override {
        UiTest::SetUp();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first = new TextBox);
        layout->addWidget(second = new TextBox);
        layout->addWidget(memo = new MemoBox);
        window.show();
        QApplication::setActiveWindow(&window);
        first->setFocus();
        ASSERT_TRUE(first->hasFocus());
    }
    QWidget window;
    TextBox* first = nullptr;
    TextBox* second = nullptr;
    MemoBox* memo = nullptr;
};

TEST_F(FocusTest, LostFocusOnlyForAMoveToAnotherControlOfTheWindow) {
    int lost = 0;
    int got = 0;
    QObject::connect(first, &TextBox::LostFocus, [&] { ++lost; });
    QObject::connect(first, &TextBox::GotFocus, [&] { ++got; });
    QWidget other;
    other.show();
    // Switching windows takes the focus from the first box without a LostFocus, and coming back
    // gives no GotFocus. Only the later moves between the two boxes raise one of each.
    QApplication::setActiveWindow(&other); // another window takes the focus
    EXPECT_EQ(lost, 0);
    QApplication::setActiveWindow(&window); // and gives it back
    EXPECT_EQ(got, 0);
    second->setFocus();
    EXPECT_EQ(lost, 1);
    first->setFocus();
    EXPECT_EQ(got, 1);
}

// A masked date is typed whole from its first place, wherever a click or Tab left the caret; once the caret is
// moved by the keys, typing goes on where it is.
TEST_F(FocusTest, AMaskedBoxEnteredTakesItsDigitsFromItsFirstPlace) {
    second->setEditMask("##/##/####");
    second->setText("01/01/2020");
    clickAtTheEndAndType(*second, "15032024");
    EXPECT_EQ(second->Text(), "15/03/2024");
    QTest::keyClick(second, Qt::Key_Tab);
    QTest::keyClick(memo, Qt::Key_Backtab);
    // The old year disappears as well: typing after entry replaces the whole date. Overwriting
    // place by place would have left 01/01/2024.
    QTest::keyClicks(second, "0101");
    EXPECT_EQ(second->Text(), "01/01/    ");
    // End puts the caret behind the last place and Backspace steps back onto it, so the 9 lands in
    // the year's fourth place. A box that still jumped to its start would put it in the day.
    QTest::keyClick(second, Qt::Key_End);
    QTest::keyClick(second, Qt::Key_Backspace);
    QTest::keyClicks(second, "9");
    EXPECT_EQ(second->Text(), "01/01/   9");
}

TEST_F(FocusTest, ALostFocusHandlerThatMovesTheFocusBackRaisesNoOtherLostFocus) {
    int firstLost = 0;
    int secondLost = 0;
    int memoLost = 0;
    bool refuse = true;
    QObject::connect(first, &TextBox::LostFocus, [&] {
        ++firstLost;
        if (refuse) first->setFocus(); // as a check that refuses the value does
    });
    QObject::connect(second, &TextBox::LostFocus, [&] { ++secondLost; });
    QObject::connect(memo, &MemoBox::LostFocus, [&] { ++memoLost; });
    // The first box's handler takes the focus back in the middle of this move, so the second box
    // loses it without having been properly entered. That must not raise the second box's
    // LostFocus, or two refusing checks could chase each other.
    second->setFocus();
    EXPECT_EQ(firstLost, 1);
    EXPECT_EQ(secondLost, 0);
    EXPECT_TRUE(first->hasFocus());
    // With the refusal off, an ordinary move away from the memo must raise its LostFocus again:
    // the suppression ends with the move that caused it.
    refuse = false;
    memo->setFocus();
    first->setFocus();
    EXPECT_EQ(memoLost, 1);
}

TEST_F(FocusTest, NoLostFocusForAMoveToAWayOutOfTheWindow) {
    auto* cancel = new QPushButton(QStringLiteral("&Cancelar"));
    auto* save = new QPushButton(QStringLiteral("&Gravar"));
    for (QPushButton* button : {cancel, save}) {
        window.layout()->addWidget(button);
        // A widget added to the layout of a window already on screen is not shown at once, and the
        // clicks below need visible buttons.
        button->show();
    }
    focus_events::markAsWayOut(*cancel);
    EXPECT_TRUE(focus_events::isWayOut(*cancel));
    EXPECT_FALSE(focus_events::isWayOut(*save));
    int lost = 0;
    QObject::connect(first, &TextBox::LostFocus, [&] { ++lost; });
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(cancel->hasFocus());
    EXPECT_EQ(lost, 0);
    // The focus returns to the first box so that the click on the unmarked button has something to
    // take away. The same kind of click now counts, which ties the exception to the mark and not
    // to buttons in general.
    first->setFocus();
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(lost, 1);
}

} // namespace
