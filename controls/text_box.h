#pragma once

#include <QLineEdit>
#include <cstdint>

class QAction;

// The program's one-line text box. Besides the line edit's own text, maximum length and alignment:
// a locked state (the text stays readable, typing stops), digits-only or upper-case input (typed or
// pasted), an edit mask, a password echo, selecting the whole text on entry, an optional button inside
// the box, and the events the windows handle: KeyDown and KeyPress (a handler may change the code or
// discard the key with 0), GotFocus and LostFocus (see focus_events.h), and the inner button's click.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // The box's value as the windows read it: the text as shown, so a masked box keeps its literals and
    // shows an empty place as a blank ("  /  /    " for an empty "##/##/####").
    QString Text() const;

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    bool DigitsOnly() const { return m_digitsOnly; }
    void setDigitsOnly(bool on);
    bool UpperCase() const { return m_upperCase; }
    void setUpperCase(bool on);
    // Each "#" takes a digit and every other character stands as it is: "##/##/####". Empty: no mask. The first
    // digit typed after the box is entered (focus, a click) empties it and starts at its first place, wherever
    // the caret fell, so a masked value is always typed whole.
    QString EditMask() const { return m_editMask; }
    void setEditMask(const QString& mask);

    void setMasked(bool masked); // password echo
    void setSelectAllOnFocus(bool on) { m_selectAllOnFocus = on; }
    // Adds the inner button; `buttonClicked` is raised when it is pressed.
    QAction* addInnerButton(const QString& toolTip);
    QAction* innerButton() const { return m_innerButton; }

signals:
    void buttonClicked();
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void KeyPress(int16_t& KeyAscii);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateValidator();
    void startOverForMask(const QKeyEvent& event);

    bool m_selectAllOnFocus = false;
    bool m_digitsOnly = false;
    bool m_upperCase = false;
    QString m_editMask;
    bool m_maskStartsOver = false;
    QAction* m_innerButton = nullptr;
};

// An edit mask as the line edit's input mask: "#" a digit, a blank for each empty place, other
// characters as literals.
QString inputMaskFor(const QString& editMask);
