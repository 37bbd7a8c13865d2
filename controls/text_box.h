#pragma once

#include <QLineEdit>

class QAction;

// The program's text box: optionally masked, selecting its whole text when it receives the focus,
// and optionally with a small button inside it at the right end.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    void setMasked(bool masked);
    void setSelectAllOnFocus(bool on) { m_selectAllOnFocus = on; }
    // Adds the inner button; `buttonClicked` is raised when it is pressed.
    QAction* addInnerButton(const QString& toolTip);
    QAction* innerButton() const { return m_innerButton; }

signals:
    void buttonClicked();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_selectAllOnFocus = false;
    QAction* m_innerButton = nullptr;
};
