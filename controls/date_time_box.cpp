#include "controls/date_time_box.h"

#include "controls/focus_events.h"
#include "controls/key_events.h"
#include "platform/ui_host.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace {

// The line edit's width is that of seventeen x's; the box needs its own text and a little room.
constexpr int kLineEditWidthInXs = 17;

bool isDigitKey(const QKeyEvent& event) {
    const QString typed = event.text();
    return typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9';
}

} // namespace

DateTimeBox::DateTimeBox(const QString& format, const QString& invalidMessage, QWidget* parent)
    : QLineEdit(parent), m_entry(format), m_invalidMessage(invalidMessage) {
    // Only the typing of the entry changes the text: no menu, no dropped text.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    // Should any edit of the line edit's own get through, the entry's text comes back over it.
    connect(this, &QLineEdit::textEdited, this, &DateTimeBox::showEntry);
    showEntry();
}

void DateTimeBox::setCustomFormat(const QString& format) {
    m_entry.setFormat(format);
    showEntry();
    updateGeometry();
}

void DateTimeBox::setLocked(bool locked) {
    setReadOnly(locked);
    for (QAction* action : actions())
        action->setEnabled(!locked);
}

bool DateTimeBox::takeTyping() {
    const std::optional<DateTimeEntry::Edit> edit = m_entry.commit();
    if (edit) takeUserEdit(*edit);
    return edit.has_value();
}

bool DateTimeBox::commitTyping() {
    if (takeTyping()) return true;
    refuse(!std::exchange(m_refusalJustSaid, false));
    return false;
}

QString DateTimeBox::refusalMessage(DateTimeEntry::Refusal) const {
    return m_invalidMessage;
}

void DateTimeBox::refuse(bool say) {
    if (say) msgBox(refusalMessage(m_entry.refusal()), vb::vbOKOnly | vb::vbInformation);
    // Back into the box at the first place left blank, or, with every place typed, to type the value again.
    m_returningAfterRefusal = true;
    setFocus(Qt::OtherFocusReason);
    m_returningAfterRefusal = false;
    const int blank = m_entry.firstBlank();
    if (blank >= 0)
        m_entry.moveCaret(blank);
    else
        m_entry.enter();
    showEntry();
}

void DateTimeBox::takeUserEdit(const DateTimeEntry::Edit& edit) {
    showEntry();
    if (!edit.valueChanged) return;
    emit valueChanged();
    emit Change();
}

void DateTimeBox::showEntry() {
    if (text() != m_entry.text()) setText(m_entry.text());
    if (cursorPosition() != m_entry.caret() || hasSelectedText()) setCursorPosition(m_entry.caret());
}

int DateTimeBox::widthFor(const QString& text) const {
    const QFontMetrics metrics(font());
    return QLineEdit::sizeHint().width() - metrics.horizontalAdvance(u'x') * kLineEditWidthInXs +
           metrics.horizontalAdvance(text + QStringLiteral("  "));
}

QSize DateTimeBox::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    QString widest = m_entry.text();
    widest.replace(DateTimeEntry::kBlank, u'0');
    size.setWidth(widthFor(widest));
    return size;
}

QSize DateTimeBox::minimumSizeHint() const {
    return sizeHint();
}

bool DateTimeBox::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) m_refusalJustSaid = false;
    return QLineEdit::event(event);
}

void DateTimeBox::keyPressEvent(QKeyEvent* event) {
    const key_events::Outcome outcome = key_events::raise(
        *event, [this](int16_t& code, int16_t& shift) { emit KeyDown(code, shift); }, [](int16_t&) {});
    key_events::forward(event, outcome, [this](QKeyEvent* e) { handleKey(e); });
}

void DateTimeBox::handleKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteText(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!Locked()) takeUserEdit(m_entry.step(event->key() == Qt::Key_Up ? 1 : -1));
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        QLineEdit::keyPressEvent(event);
        m_entry.moveCaret(cursorPosition());
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!Locked()) takeUserEdit(m_entry.erase(event->key() == Qt::Key_Backspace));
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The window goes on with Enter (a default button, a move) only once the text is the value.
        event->setAccepted(!commitTyping());
        return;
    case Qt::Key_Escape:
        if (!m_entry.isTyped()) {
            event->ignore();
            return;
        }
        takeUserEdit(m_entry.revert());
        event->accept();
        return;
    default:
        break;
    }
    if (isDigitKey(*event)) {
        if (!Locked()) takeUserEdit(m_entry.typeDigit(event->text().front()));
        event->accept();
        return;
    }
    // Any other character is refused, as a masked box refuses it; keys that type nothing go on to the window.
    const QString typed = event->text();
    event->setAccepted(!typed.isEmpty() && typed.front().isPrint());
}

// One character is typing (a virtual keyboard's key); more at once are an insert, read as a paste.
void DateTimeBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.size() > 1)
        pasteText(committed);
    else if (!Locked() && !committed.isEmpty())
        takeUserEdit(m_entry.typeText(committed));
    event->accept();
}

void DateTimeBox::pasteText(const QString& text) {
    // An empty clipboard (or selection) holds nothing to read or refuse.
    if (Locked() || text.isEmpty()) return;
    const DateTimeEntry::Pasted pasted = m_entry.paste(text);
    if (pasted.refusal == DateTimeEntry::Refusal::None) {
        takeUserEdit(pasted.edit);
        return;
    }
    msgBox(refusalMessage(pasted.refusal), vb::vbOKOnly | vb::vbInformation);
    showEntry();
}

void DateTimeBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_returningAfterRefusal) return;
    // The window coming back to the front, or the calendar closing, leaves the typing where it was.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        m_entry.enter();
        showEntry();
    }
    focus_events::raiseGotFocus(event->reason(), [this] { emit GotFocus(); });
}

void DateTimeBox::mousePressEvent(QMouseEvent* event) {
    m_refusalJustSaid = false;
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) m_entry.enter(cursorPosition());
}

void DateTimeBox::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection, read as any paste.
    if (event->button() != Qt::MiddleButton) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    pasteText(QApplication::clipboard()->text(QClipboard::Selection));
    event->accept();
}

void DateTimeBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const QWidget* next = QApplication::focusWidget();
    if (next && next != this && next->window() == window() && focus_events::isWayOut(*next)) {
        takeUserEdit(m_entry.revert());
        return;
    }
    focus_events::raiseLostFocus(*this, [this] {
        if (takeTyping()) {
            emit LostFocus();
            return;
        }
        refuse(true);
        m_refusalJustSaid = true;
    });
}

bool commitEveryTyping(std::initializer_list<DateTimeBox*> boxes) {
    for (DateTimeBox* box : boxes)
        if (!box->commitTyping()) return false;
    return true;
}
