#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <cstdint>
#include <functional>

// The bits of EditTrigger: what starts and ends an in-cell edit (default 52: F2, double click, typing).
namespace GridEditTrigger {
constexpr int32_t kSwallowEnterEsc = 2; // Enter and Esc typed on the grid raise no KeyPress
constexpr int32_t kF2 = 4;
constexpr int32_t kClick = 8;
constexpr int32_t kDoubleClick = 16;
constexpr int32_t kTyping = 32; // typing opens the editor; Enter and Esc are taken as characters
} // namespace GridEditTrigger

// The case style a column's input filter asks of the editor: "<" lower case, ">" upper case.
enum class EditorCase { Normal, Lower, Upper };

EditorCase editorCaseForFilter(const QString& filter);

// Whether the column's input filter lets a typed character code in: an empty, "<" or ">" filter takes
// everything; any other filter takes only its own characters (case-sensitive) and Backspace.
bool inputFilterAccepts(const QString& filter, int16_t keyAscii);

// Turns what is typed or pasted into the editor to one case, leaving the text it already held as it was:
// a cell that holds "ABC" opens unchanged in a lower-case column, and only new characters are lowered.
class CaseValidator : public QValidator {
    Q_OBJECT
public:
    CaseValidator(EditorCase style, QLineEdit* editor);

    State validate(QString& input, int& pos) const override;

private:
    EditorCase m_style;
    QString m_before; // the editor's text before the change being validated
};

// The grid's built-in in-cell editor: a frameless line edit whose keys the grid sees first. The grid's
// key-down handler can consume a key (code set to 0), and every character passes the grid's character
// handler and then the column's filter before the editor takes it.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(int16_t& keyCode, int16_t& shift)> keyDown;
        std::function<void(int16_t& keyAscii)> character; // the grid's own character handler
        std::function<void(int16_t& keyAscii)> filter;    // the column's input filter and EditKeyPress
        std::function<void(int16_t& keyCode, int16_t& shift)> keyUp;
        std::function<void()> doubleClick;
        std::function<void(Qt::FocusReason)> focusLost;
    };

    explicit CellEditor(QWidget* parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Sets the case style for the next edit; the previous edit's style never stays.
    void setCaseStyle(EditorCase style);
    EditorCase caseStyle() const { return m_case; }
    // Shows a cell's text as it is stored; the case style applies only to what the user types afterwards.
    void loadText(const QString& text);

    // Types one character as the keyboard would, after the filter has let it through.
    void typeCharacter(int16_t keyAscii);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Hooks m_hooks;
    EditorCase m_case = EditorCase::Normal;
};

// Anything a host binds as a column's editor: the grid shows, places, focuses and hides it.
using BoundEditor = QPointer<QWidget>;
