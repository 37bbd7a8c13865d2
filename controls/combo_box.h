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
    void rememberTextAndSelection();

    bool m_locked = false;
    bool m_changeInserted = false;
    // The text and the length of its selection as they stood when the user's edit began.
    QString m_textBeforeEdit;
    qsizetype m_selectedBeforeEdit = 0;
};

// Whether an edit that turned `before`, of which `selected` characters were selected, into `after` put
// characters in. Typing or pasting replaces the selection (or goes in at the caret) and leaves more than
// the text without its selection; deleting, cutting and Backspace leave that much or less. Comparing the
// texts alone would not do: a letter typed over the same selected letter leaves the text as it was.
bool insertsText(const QString& before, qsizetype selected, const QString& after);
