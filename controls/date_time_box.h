#pragma once

#include "controls/date_time_entry.h"

#include <QLineEdit>
#include <cstdint>
#include <initializer_list>

// What the time box and the date picker share: a line edit whose text changes only through the typing of
// DateTimeEntry (digits, Backspace and Delete, Up and Down, a paste), a custom format, a locked state, and the
// events the windows handle: Change for a change of the user's (never for the window's own setting), KeyDown (a
// handler may discard the key with 0), GotFocus and LostFocus (see focus_events.h).
//
// A text that cannot be read never becomes the value. Leaving the box with one shows the box's message and keeps
// the user in the box with what they typed, so nothing is lost; Esc puts the value back, and a move to the
// window's way out drops the typing without a word. Enter goes on to the window only with a text that reads.
// A paste (Ctrl+V, Shift+Insert, the middle button, text an input method inserts whole) is read as a whole value
// in the box's forms (DateTimeEntry::paste); any other text is refused at once with the box's message, and the
// box keeps its value and what was typed.
class DateTimeBox : public QLineEdit {
    Q_OBJECT
public:
    QString CustomFormat() const { return m_entry.format(); }
    void setCustomFormat(const QString& format); // Qt's letters: "dd/MM/yyyy", "HH:mm", "'literal'"
    QString Text() const { return text(); }
    // A locked box keeps showing its value but takes no typing and opens nothing.
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked);
    void setInvalidMessage(const QString& message) { m_invalidMessage = message; }

    // Takes what the user typed as the value. A text that cannot be read is refused: the box's message (once for
    // each try of the user's), the focus back in the box, and false. Whatever reads the box to save or show
    // something calls it first.
    bool commitTyping();

    const DateTimeEntry& entry() const { return m_entry; }

    // The width the box needs to show `text` whole, with its frame and buttons; its size hint is that of its text.
    int widthFor(const QString& text) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void GotFocus();
    void LostFocus();
    // Any change of the value, the user's or the window's.
    void valueChanged();

protected:
    DateTimeBox(const QString& format, const QString& invalidMessage, QWidget* parent);

    virtual QString refusalMessage(DateTimeEntry::Refusal refusal) const;

    // A change made by the window: the text shows the value and no Change is raised.
    template <class Setting> void setByCode(Setting&& setting) {
        const QDate date = m_entry.date();
        const QTime time = m_entry.time();
        setting(m_entry);
        showEntry();
        if (m_entry.date() != date || m_entry.time() != time) emit valueChanged();
    }
    void takeUserEdit(const DateTimeEntry::Edit& edit);
    DateTimeEntry& editableEntry() { return m_entry; }

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void handleKey(QKeyEvent* event);
    void pasteText(const QString& text);
    void showEntry();
    bool takeTyping();
    void refuse(bool say);

    DateTimeEntry m_entry;
    QString m_invalidMessage;
    // Leaving the box has just said the refusal: the click on a button, which took the focus out of the box and
    // then clicks it, must not say it twice when the button's action reads the box. A key or a click in the box
    // is a new try.
    bool m_refusalJustSaid = false;
    bool m_returningAfterRefusal = false;
};

// Takes the typing of every box, in order; false at the first that refuses its text.
bool commitEveryTyping(std::initializer_list<DateTimeBox*> boxes);
