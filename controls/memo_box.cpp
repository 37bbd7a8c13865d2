/*
 * Adds a length limit and the themed events to a plain text editor. A key goes through the
 * handlers, then the length check, then the editor's own handling; pasted text is cut to the same
 * room. Focus events are raised after the base class has handled the change.
 */
#include "controls/memo_box.h"

#include "controls/focus_events.h"
#include "controls/key_events.h"

#include <QFocusEvent>
#include <QMimeData>
#include <QTextCursor>
#include <limits>

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

void MemoBox::setText(const QString& text) {
    setPlainText(m_maxLength > 0 ? text.left(m_maxLength) : text);
}

void MemoBox::setMaxLength(int length) {
    m_maxLength = std::max(0, length);
    // A lower limit cuts the text already held, and setPlainText also clears the undo history.
    if (m_maxLength > 0 && toPlainText().size() > m_maxLength) setPlainText(toPlainText().left(m_maxLength));
}

int MemoBox::room() const {
    if (m_maxLength == 0) return std::numeric_limits<int>::max();
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    // Typing replaces the selection, so it counts as room: a limit of 10 with 10 characters held
    // and 3 selected leaves 3.
    return std::max(0, m_maxLength - static_cast<int>(toPlainText().size()) + selected);
}

void MemoBox::keyPressEvent(QKeyEvent* event) {
    const key_events::Outcome outcome = key_events::raise(
        *event, [this](int16_t& code, int16_t& shift) { emit KeyDown(code, shift); },
        [this](int16_t& ascii) { emit KeyPress(ascii); });
    const QString typed = outcome.textChanged ? outcome.text : event->text();
    // Backspace and other control characters are not printable, so they still work in a full box.
    // Enter is not printable either, hence its own test below.
    const bool typesText = !typed.isEmpty() && typed.front().isPrint();
    const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!outcome.discarded && (typesText || newLine) && room() < 1) {
        event->accept();
        return;
    }
    key_events::forward(event, outcome, [this](QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); });
}

void MemoBox::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    insertPlainText(source->text().left(room()));
}

void MemoBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    focus_events::raiseGotFocus(event->reason(), [this] { emit GotFocus(); });
}

void MemoBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    focus_events::raiseLostFocus(*this, [this] { emit LostFocus(); });
}
