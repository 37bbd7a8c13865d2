/*
 * Exercises key filtering and typing in the grid's text editor. The first test calls the free
 * filter functions with plain values; the others send simulated key events to a CellEditor that
 * the fixture has shown. Hooks receive key and character codes by reference, so a hook can change
 * a code or set it to 0 to consume it.
 */
#include "grid/cell_editor.h"
#include "grid/grid_keys.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace grid_keys;

// An ordinary filter lists the characters it lets through and matches case, so "abc" refuses 'A'.
// An empty filter, "<" and ">" list nothing and let these characters pass. Backspace passes a
// digits-only filter because editing must go on working.
TEST(CellEditorFilter, FilterTable) {
    const struct {
        QString filter;
        char16_t c;
        bool accepted;
    } cases[] = {
        {"", u'x', true},
        {"<", u'X', true},
        {">", u'.', true},
        {"0123456789", u'7', true},
        {"0123456789", u'.', false},
        {"0123456789", u'a', false},
        {"0123456789", u'\b', true},
        {"abc", u'A', false},
        {"1234567890.-,", u',', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inputFilterAccepts(c.filter, keyAsciiFromChar(QChar(c.c))), c.accepted)
            << c.filter << " / " << int(c.c);
    // The whole string decides: "<>" contains both marks and still gives Normal.
    EXPECT_EQ(editorCaseForFilter("<"), EditorCase::Lower);
    EXPECT_EQ(editorCaseForFilter(">"), EditorCase::Upper);
    EXPECT_EQ(editorCaseForFilter("<>"), EditorCase::Normal);
}

class CellEditorTest : public ::testing::Test {
protected:
    void SetUp() override { editor.show(); }
    CellEditor editor;
};

TEST_F(CellEditorTest, CaseStyleChangesOnlyWhatIsTyped) {
    // The style applies to keystrokes, so loaded text keeps its capitals: "ABC" stays, and "DeF"
    // typed at its end arrives as "def".
    editor.setCaseStyle(EditorCase::Lower);
    editor.loadText("ABC");
    EXPECT_EQ(editor.text(), "ABC");
    editor.setCursorPosition(3);
    QTest::keyClicks(&editor, "DeF");
    EXPECT_EQ(editor.text(), "ABCdef");

    editor.setCaseStyle(EditorCase::Upper);
    editor.loadText("x");
    editor.selectAll();
    QTest::keyClicks(&editor, "ab");
    EXPECT_EQ(editor.text(), "AB");

    editor.setCaseStyle(EditorCase::Normal);
    editor.loadText("");
    QTest::keyClicks(&editor, "aB");
    EXPECT_EQ(editor.text(), "aB");
}

TEST_F(CellEditorTest, HooksSeeEveryKeyFirstAndCanConsumeIt) {
    QStringList calls;
    editor.setHooks({
        .keyDown =
            [&](int16_t& key, int16_t&) {
                calls << QString("down %1").arg(key);
                if (key == kHome) key = 0;
            },
        .character =
            [&](int16_t& ascii) {
                calls << QString("char %1").arg(ascii);
                if (ascii == 'x') ascii = 0;
            },
        .filter =
            [&](int16_t& ascii) {
                calls << QString("filter %1").arg(ascii);
                // The replacement comes before the check: 'z' is not in "abZ", but 'Z' is.
                if (ascii == 'z') ascii = 'Z';
                if (!inputFilterAccepts("abZ", ascii)) ascii = 0;
            },
        .keyUp = [&](int16_t& key, int16_t&) { calls << QString("up %1").arg(key); },
        .doubleClick = {},
        .focusLost = {},
    });
    // a and b pass, x is zeroed by the character hook, q by the filter hook, and z becomes Z,
    // which leaves "abZ".
    QTest::keyClicks(&editor, "axbqz");
    EXPECT_EQ(editor.text(), "abZ");
    editor.setCursorPosition(1);
    QTest::keyClick(&editor, Qt::Key_Home); // consumed: the caret stays
    EXPECT_EQ(editor.cursorPosition(), 1);
    // With the caret still at 1, Backspace removes the a. Had Home moved the caret to 0, nothing
    // would stand before it to delete.
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.text(), "bZ");
    EXPECT_EQ(calls.mid(0, 4), (QStringList{"down 65", "char 97", "filter 97", "up 65"}));
    // A character zeroed by the character hook does not reach the filter hook, but its key-up is
    // still reported.
    EXPECT_EQ(calls.mid(4, 3), (QStringList{"down 88", "char 120", "up 88"})); // taken by the grid
}
