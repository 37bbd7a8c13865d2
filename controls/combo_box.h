#pragma once

#include <QComboBox>

// The themed combo box whose text may be typed or chosen from its list (departments, roles): a maximum
// length for the typed text, a locked state that keeps the text readable but stops typing and choosing,
// and Change, raised for every edit the user makes to the text (typed, deleted, cut or pasted); neither a
// choice from the list nor the window's own setting of the text raises it.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    QString Text() const { return currentText(); }
    void setText(const QString& text);
    int MaxLength() const;
    void setMaxLength(int length);
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);

    // Where the caret stands and what is selected, as the text's own SelStart and SelLength.
    int SelStart() const;
    int SelLength() const;
    void setSelection(int start, int length);

    // Whether the edit that raised the last Change put characters in (typing, pasting, typing over a
    // selection), not only took them out (Backspace, Delete, cutting).
    bool ChangeInserted() const { return m_changeInserted; }

    void showPopup() override;

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void userEdited(const QString& text);

    bool m_locked = false;
    bool m_changeInserted = false;
    QString m_textBeforeEdit; // the text as it stood when the user's edit began
};

// Whether `after` holds characters that `before` did not have in their place: the part between the
// longest common beginning and the longest common end of the two texts is not empty.
bool insertsText(const QString& before, const QString& after);
