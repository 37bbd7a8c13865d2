/*
 * Drives a ComboBox with key presses, clipboard edits and calls, and checks when it raises Change
 * and what ChangeInserted() answers at that moment. The fixture fills the list and blanks the text
 * before it connects, so `changes` starts empty and gains one entry for each Change a test causes.
 * Typed characters go to the inner line edit; the Down key goes to the box itself, where it moves
 * the choice.
 */
#include "controls/combo_box.h"
#include "tests/support/ui_test.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

class ComboBoxTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        combo.addItems({"Vendas", "Compras"});
        combo.setText(QString());
        QObject::connect(&combo, &ComboBox::Change, [this] { changes << combo.ChangeInserted(); });
    }
    QLineEdit& line() { return *combo.lineEdit(); }
    ComboBox combo;
    QList<bool> changes; // ChangeInserted at each Change
};

TEST_F(ComboBoxTest, ChangeIsRaisedForTheUsersEditsOnly) {
    combo.setText("pelo programa");
    combo.setCurrentIndex(1); // a choice from the list
    EXPECT_EQ(combo.Text(), "Compras");
    EXPECT_TRUE(changes.isEmpty());
    combo.setText(QString());
    QTest::keyClicks(&line(), "ab");
    EXPECT_EQ(changes, QList<bool>({true, true}));
}

TEST_F(ComboBoxTest, ChangeTellsWhetherTheEditPutCharactersIn) {
    struct Case {
        const char* name;
        QString text;
        int selStart;
        int selLength;
        std::function<void(QLineEdit&)> edit;
        QString after;
        bool inserted;
    };
    // The length alone does not decide it: "vendas" stays six long when its last letter is typed
    // over, and "vendas Externas" falls from 15 to 7 with an x over the selection, yet both count
    // as inserting.
    const Case cases[] = {
        {"a letter at the end", "ven", 3, 0, [](QLineEdit& l) { QTest::keyClicks(&l, "d"); }, "vend", true},
        {"the same letter over the selection", "vendas", 5, 1, [](QLineEdit& l) { QTest::keyClicks(&l, "s"); },
         "vendas", true},
        {"another letter over the selection", "vendas Externas", 6, 9, [](QLineEdit& l) { QTest::keyClicks(&l, "x"); },
         "vendasx", true},
        {"Backspace over the selection", "vendas Externas", 6, 9,
         [](QLineEdit& l) { QTest::keyClick(&l, Qt::Key_Backspace); }, "vendas", false},
        {"Backspace", "vendas", 6, 0, [](QLineEdit& l) { QTest::keyClick(&l, Qt::Key_Backspace); }, "venda", false},
        {"Delete", "vendas", 0, 0, [](QLineEdit& l) { QTest::keyClick(&l, Qt::Key_Delete); }, "endas", false},
        {"cut", "vendas", 0, 3, [](QLineEdit& l) { l.cut(); }, "das", false},
        {"paste", "vendas", 6, 0,
         [](QLineEdit& l) {
             QApplication::clipboard()->setText(" Externas");
             l.paste();
         },
         "vendas Externas", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        combo.setText(c.text);
        combo.setSelection(c.selStart, c.selLength);
        // Cleared after the text and selection are set, so the comparison below sees the edit
        // alone: exactly one Change, even when a selection is replaced.
        changes.clear();
        c.edit(line());
        EXPECT_EQ(combo.Text(), c.after);
        EXPECT_EQ(changes, QList<bool>({c.inserted}));
    }
    EXPECT_TRUE(insertsText("ab", 0, "abc"));
    EXPECT_FALSE(insertsText("abc", 1, "ab"));
}

TEST_F(ComboBoxTest, ALockedBoxKeepsItsTextAndItsChoice) {
    combo.setText("Outro");
    combo.setMaxLength(10);
    combo.setLocked(true);
    QTest::keyClicks(&line(), "xyz");
    QTest::keyClick(&combo, Qt::Key_Down); // would choose "Vendas"
    combo.showPopup();
    EXPECT_EQ(combo.Text(), "Outro");
    EXPECT_TRUE(combo.Locked());
    combo.setLocked(false);
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.Text(), "Vendas");
    // Caret at the end with nothing selected, so the typing adds to "Vendas": its 6 characters
    // leave room for " Ext" and the other keys are dropped.
    line().end(false);
    QTest::keyClicks(&line(), " Externas e Internas");
    EXPECT_EQ(combo.Text(), "Vendas Ext"); // at most 10
}

} // namespace
