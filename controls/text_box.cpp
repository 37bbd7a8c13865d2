/*
 * Extends a line edit with input rules, an edit mask and the themed events. A key passes the
 * KeyDown and KeyPress handlers first, then startOverForMask, which may empty a masked box, and
 * then the line edit, where the mask and validator apply. Focus and mouse events set
 * m_maskStartsOver, and the first digit or editing key afterwards uses it up.
 */
#include "controls/text_box.h"

#include "controls/focus_events.h"
#include "controls/key_events.h"

#include <QAction>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QValidator>

namespace {

// Upper-case and digits-only input, whether typed or pasted: the text is turned to upper case, and a
// text with anything but digits is refused.
class InputRuleValidator : public QValidator {
public:
    InputRuleValidator(bool digitsOnly, bool upperCase, QObject* parent)
        : QValidator(parent), m_digitsOnly(digitsOnly), m_upperCase(upperCase) {}

    // QLineEdit takes over the text left in input, so with upper case on "ab1" becomes "AB1". An
    // empty text is acceptable, so the box can be cleared.
    State validate(QString& input, int&) const override {
        if (m_upperCase) input = input.toUpper();
        if (m_digitsOnly)
            for (const QChar c : input)
                if (!c.isDigit()) return Invalid;
        return Acceptable;
    }

private:
    bool m_digitsOnly;
    bool m_upperCase;
};

} // namespace

// "##/##/####" becomes "99/99/9999; ", where the part after the semicolon makes a blank stand for
// an empty place.
QString inputMaskFor(const QString& editMask) {
    if (editMask.isEmpty()) return QString();
    static const QString kQtMaskCharacters = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;");
    QString mask;
    for (const QChar c : editMask) {
        if (c == '#') {
            mask += '9';
        } else {
            // Characters with a meaning in Qt's masks are escaped to stand as literals: "A-##"
            // becomes "\A-99; ".
            if (kQtMaskCharacters.contains(c)) mask += '\\';
            mask += c;
        }
    }
    return mask + QStringLiteral("; ");
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

QString TextBox::Text() const {
    // With a mask, text() leaves the blanks out: after typing 12 into "##/##/####" it gives
    // "12//", while displayText() keeps "12/  /    ".
    return m_editMask.isEmpty() ? text() : displayText();
}

void TextBox::setDigitsOnly(bool on) {
    m_digitsOnly = on;
    updateValidator();
}

void TextBox::setUpperCase(bool on) {
    m_upperCase = on;
    updateValidator();
}

void TextBox::updateValidator() {
    // setValidator does not delete the validator it replaces, so the old one goes first; with both
    // rules off none is set.
    delete validator();
    setValidator(m_digitsOnly || m_upperCase ? new InputRuleValidator(m_digitsOnly, m_upperCase, this) : nullptr);
}

void TextBox::setEditMask(const QString& mask) {
    // Taking the mask away would empty the box; it keeps what it showed.
    const QString shown = Text();
    // Text() chooses its source by m_editMask, so the shown text has to be read before this
    // changes.
    m_editMask = mask;
    setInputMask(inputMaskFor(mask));
    if (mask.isEmpty()) setText(shown);
}

void TextBox::setMasked(bool masked) {
    setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

QAction* TextBox::addInnerButton(const QString& toolTip) {
    // Made and connected once; a later call just changes the tool tip, so one press raises
    // buttonClicked once.
    if (!m_innerButton) {
        m_innerButton = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        connect(m_innerButton, &QAction::triggered, this, &TextBox::buttonClicked);
    }
    m_innerButton->setToolTip(toolTip);
    return m_innerButton;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const key_events::Outcome outcome = key_events::raise(
        *event, [this](int16_t& code, int16_t& shift) { emit KeyDown(code, shift); },
        [this](int16_t& ascii) { emit KeyPress(ascii); });
    // Starting over happens inside the forwarding, so a key that a handler discarded does not
    // empty the box, and a changed one is judged by its new text.
    key_events::forward(event, outcome, [this](QKeyEvent* e) {
        startOverForMask(*e);
        QLineEdit::keyPressEvent(e);
    });
}

void TextBox::startOverForMask(const QKeyEvent& event) {
    if (m_editMask.isEmpty() || !m_maskStartsOver) return;
    const QString typed = event.text();
    const bool digit = typed.size() == 1 && typed.front() >= u'0' && typed.front() <= u'9';
    const bool editsInPlace = event.key() == Qt::Key_Left || event.key() == Qt::Key_Right ||
                              event.key() == Qt::Key_Home || event.key() == Qt::Key_End ||
                              event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete;
    // Other keys, such as Tab or Shift alone, leave the flag set, so the next digit still starts
    // over.
    if (!digit && !editsInPlace) return;
    m_maskStartsOver = false;
    // An editing key shows that the value is being corrected, so it is kept. For a digit in
    // "01/02/2024" the box is emptied, and the line edit then puts the 5 typed at the first place.
    if (!digit || isReadOnly()) return;
    clear();
    setCursorPosition(0);
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    m_maskStartsOver = true;
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_selectAllOnFocus) selectAll();
    // Coming back from another window or a popup is no new entry, so a half-typed value can be
    // continued.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_maskStartsOver = true;
    focus_events::raiseGotFocus(event->reason(), [this] { emit GotFocus(); });
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    focus_events::raiseLostFocus(*this, [this] { emit LostFocus(); });
}
