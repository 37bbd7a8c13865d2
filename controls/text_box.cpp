#include "controls/text_box.h"

#include <QAction>
#include <QStyle>

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::setMasked(bool masked) {
    setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

QAction* TextBox::addInnerButton(const QString& toolTip) {
    if (!m_innerButton) {
        m_innerButton = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        connect(m_innerButton, &QAction::triggered, this, &TextBox::buttonClicked);
    }
    m_innerButton->setToolTip(toolTip);
    return m_innerButton;
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_selectAllOnFocus) selectAll();
}
