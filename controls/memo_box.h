#pragma once

#include <QPlainTextEdit>
#include <cstdint>

// The program's text box of several lines (remarks): its text, a maximum length that typing and pasting
// keep to, a locked state, and the same KeyDown, KeyPress, GotFocus and LostFocus events as TextBox.
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    void setText(const QString& text);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length); // 0: no limit
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

signals:
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void KeyPress(int16_t& KeyAscii);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // How many characters may still be inserted in place of the selection.
    int room() const;

    int m_maxLength = 0;
};
