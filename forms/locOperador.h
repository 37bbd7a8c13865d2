#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class Button;
class CaptionBar;
class CellGrid;
class QComboBox;
class QLabel;
class TextBox;

// The employee picker: every employee of every company (dismissed ones too) by name, narrowed as the user
// types part of a name. The choice comes back in the program-wide FuncLocalizado (core/app_state.h): the
// chosen employee's FUNCS.Codigo in decimal digits, or "" when the user closed with "&Fechar". Closing
// through the caption bar (or Esc) leaves FuncLocalizado as the opener set it.
//
// A new picker is built and read from the database at every showing; nothing of its text or filter lasts.
//
// Windows with an employee drop-down list call LocalizaFunc from their search button; a window that
// handles the answer itself (the employee register) shows the picker (showModal, platform/modal_window.h) and reads
// FuncLocalizado.
class locOperador : public QDialog {
    Q_OBJECT
public:
    explicit locOperador(QWidget* parent = nullptr);
    ~locOperador() override;

    // The search button beside an employee drop-down list, the same in every window that has one.
    //
    // `Combo1` is the window's list of the active company's employees: each item's data is the employee's
    // FUNCS.Codigo (as modGENERAL::PopulaFuncs fills it), and the window loads the employee of the selected
    // item from the list's currentIndexChanged signal, which is its Click.
    //
    // - An empty list: "Não há Funcionários cadastrados." (information) and no picker.
    // - Otherwise the picker is shown modally over the list's window. When the user chooses an employee of
    //   the list, that item is selected (setCurrentIndex), so the window loads him as if the user had picked
    //   him; when the item was selected already, nothing changes and no Click is raised.
    // - An employee of another company (the picker lists them all, the list only the active company's):
    //   "O funcionário escolhido não pertence à empresa atual." (information), and the list stays as it was.
    // - "&Fechar" or the caption bar's close: the list stays as it was.
    // FuncLocalizado is kept across the call: it has its earlier value afterwards, except after "&Fechar",
    // which leaves it empty. Raises nothing; database failures are reported by the picker.
    //
    // A window whose list holds only part of the company's employees (one department) passes `widenList`:
    // asked with the code of an employee not listed, it refills the list so that he is in it, when he is of the
    // active company, and answers whether it did; he is then selected, and the message is left for employees of
    // other companies.
    static void LocalizaFunc(QComboBox& Combo1, const std::function<bool(int32_t code)>& widenList = {});

    // Reads the list; false when there is no employee or it could not be read (which has been reported): the picker
    // is then not shown, and FuncLocalizado is "".
    bool Form_Load();
    // The box's text changed (typed, deleted, replaced or pasted): the rows whose name contains the text,
    // without regard to case, and the first of them current; every row when the text is empty.
    void Text1_Change();
    // "&Abrir" and the double-click take the current row when it is shown; otherwise a beep, and the
    // picker stays open.
    void lvButtons_H1_Click();
    void ListView1_DblClick();
    void lvButtons_H2_Click(); // "&Fechar"

    CaptionBar* OsenXPForm1;
    QLabel* Label1;
    TextBox* Text1;
    CellGrid* ListView1;
    Button* lvButtons_H1;
    Button* lvButtons_H2;

private:
    void chooseCurrentRow();
    void makeFirstShownRowCurrent();
};
