/*
 * A line edit whose owner follows and steers the typing through optional hooks. A key press runs
 * through keyDown, character and filter in that order before any text changes, and each can cancel
 * or replace what it is given by writing to its argument. Letter case is handled apart from the
 * hooks, by a validator that converts newly inserted text, pasted text included.
 */
#include "grid/cell_editor.h"

#include "grid/grid_keys.h"

#include <QKeyEvent>

using namespace grid_keys;

EditorCase editorCaseForFilter(const QString& filter) {
    if (filter == QLatin1String("<")) return EditorCase::Lower;
    if (filter == QLatin1String(">")) return EditorCase::Upper;
    return EditorCase::Normal;
}

// An empty filter, a case filter and backspace let everything through. Otherwise the filter lists
// the permitted characters, case-sensitively: "abc" takes b but refuses B.
bool inputFilterAccepts(const QString& filter, int16_t keyAscii) {
    if (filter.isEmpty() || editorCaseForFilter(filter) != EditorCase::Normal || keyAscii == kBack) return true;
    return filter.contains(charFromKeyAscii(keyAscii));
}

CaseValidator::CaseValidator(EditorCase style, QLineEdit* editor)
    : QValidator(editor), m_style(style), m_before(editor->text()) {
    // The signal comes after validation, so validate() still finds the previous text in m_before.
    connect(editor, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

QValidator::State CaseValidator::validate(QString& input, int& /*pos*/) const {
    if (m_style == EditorCase::Normal) return Acceptable;
    // Only the span that differs from the text before the change is new.
    qsizetype prefix = 0;
    const qsizetype limit = std::min(input.size(), m_before.size());
    while (prefix < limit && input[prefix] == m_before[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The bound keeps the suffix from overlapping the prefix. When "aa" becomes "aaa" the prefix
    // is 2 and the suffix stays 0, leaving one new character; unbounded, the length would be
    // negative.
    while (suffix < limit - prefix && input[input.size() - 1 - suffix] == m_before[m_before.size() - 1 - suffix])
        ++suffix;
    const qsizetype length = input.size() - prefix - suffix;
    const QString inserted = input.mid(prefix, length);
    // With upper case, "abc" changed to "axbc" has prefix 1 and suffix 2, so only the x is
    // converted and the result is "aXbc". Text already there keeps its case.
    input.replace(prefix, length, m_style == EditorCase::Lower ? inserted.toLower() : inserted.toUpper());
    return Acceptable;
}

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    hide();
}

void CellEditor::setCaseStyle(EditorCase style) {
    m_case = style;
    // QLineEdit does not delete a validator it is made to drop; without this, old ones would pile
    // up as children until the editor is destroyed.
    delete validator();
    setValidator(style == EditorCase::Normal ? nullptr : new CaseValidator(style, this));
}

// The validator is taken off so that loaded text keeps its case. Its textChanged connection stays
// active, so later typing is compared with the loaded text.
void CellEditor::loadText(const QString& text) {
    const QValidator* caseValidator = validator();
    setValidator(nullptr);
    setText(text);
    setValidator(caseValidator);
}

// Inserting replaces a selection, as ordinary typing does. Control characters other than backspace
// are dropped.
void CellEditor::typeCharacter(int16_t keyAscii) {
    if (keyAscii == kBack)
        backspace();
    else if (keyAscii >= kSpace)
        insert(QString(charFromKeyAscii(keyAscii)));
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    // Keys belong to the grid: none travels on to the window around it.
    event->accept();
    int16_t keyCode = keyCodeFromQt(event->key());
    int16_t shift = shiftStateFromQt(event->modifiers());
    if (keyCode != 0 && m_hooks.keyDown) m_hooks.keyDown(keyCode, shift);
    // A hook consumes the key by setting its code to 0. The original code is looked up again
    // because a key that has no code starts at 0 and must not count as consumed.
    const bool keyConsumed = keyCode == 0 && keyCodeFromQt(event->key()) != 0;

    const int16_t typed = keyAsciiFromEvent(event->text(), event->modifiers());
    if (typed == 0) {
        if (!keyConsumed) QLineEdit::keyPressEvent(event);
        return;
    }
    // The grid may commit or cancel the edit on this character; then the editor takes nothing more.
    int16_t keyAscii = typed;
    if (m_hooks.character) m_hooks.character(keyAscii);
    if (keyAscii == 0 || isHidden()) return;
    if (m_hooks.filter) m_hooks.filter(keyAscii);
    if (keyAscii == 0) return;
    // An untouched character goes on as the original event. One that a hook replaced, or whose
    // key-down was consumed, is typed directly, since the event still carries the old key and
    // text.
    if (keyAscii == typed && !keyConsumed)
        QLineEdit::keyPressEvent(event);
    else
        typeCharacter(keyAscii);
    event->accept();
}

void CellEditor::keyReleaseEvent(QKeyEvent* event) {
    int16_t keyCode = keyCodeFromQt(event->key());
    int16_t shift = shiftStateFromQt(event->modifiers());
    // As on the grid: a held key repeats its key-down only, and its key-up comes once, when it is let go.
    if (keyCode != 0 && !event->isAutoRepeat() && m_hooks.keyUp) m_hooks.keyUp(keyCode, shift);
    QLineEdit::keyReleaseEvent(event);
    event->accept();
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    // Called after the base class, so the hook finds the selection the double click made.
    if (m_hooks.doubleClick) m_hooks.doubleClick();
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (m_hooks.focusLost) m_hooks.focusLost(event->reason());
}
