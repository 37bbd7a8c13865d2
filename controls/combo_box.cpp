#include "controls/combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>

bool insertsText(const QString& before, qsizetype selected, const QString& after) {
    return after.size() > before.size() - selected;
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer would finish the text in its own way; the windows complete where they want to.
    setCompleter(nullptr);
    // The line edit raises textEdited before it tells of the new text and selection, so the state kept from
    // those signals is the state before the edit when Change is raised.
    connect(lineEdit(), &QLineEdit::textEdited, this, &ComboBox::userEdited);
    connect(lineEdit(), &QLineEdit::textChanged, this, &ComboBox::rememberTextAndSelection);
    connect(lineEdit(), &QLineEdit::selectionChanged, this, &ComboBox::rememberTextAndSelection);
}

void ComboBox::rememberTextAndSelection() {
    // Read from the box, not from a signal: a Change handler may have changed the text meanwhile, and the
    // outer signal still carries the text of the edit that raised it.
    m_textBeforeEdit = lineEdit()->text();
    m_selectedBeforeEdit = lineEdit()->selectedText().size();
}

void ComboBox::userEdited(const QString& text) {
    m_changeInserted = insertsText(m_textBeforeEdit, m_selectedBeforeEdit, text);
    emit Change();
}

void ComboBox::setText(const QString& text) {
    setCurrentIndex(-1);
    setEditText(text);
}

int ComboBox::MaxLength() const {
    return lineEdit()->maxLength();
}

void ComboBox::setMaxLength(int length) {
    lineEdit()->setMaxLength(length);
}

void ComboBox::setLocked(bool locked) {
    m_locked = locked;
    lineEdit()->setReadOnly(locked);
}

int ComboBox::SelStart() const {
    const QLineEdit* line = lineEdit();
    return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}

int ComboBox::SelLength() const {
    return static_cast<int>(lineEdit()->selectedText().size());
}

void ComboBox::setSelection(int start, int length) {
    lineEdit()->setSelection(start, length);
}

void ComboBox::showPopup() {
    if (!m_locked) QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    // The arrows and page keys would choose another item of the list.
    if (m_locked) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (m_locked) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
