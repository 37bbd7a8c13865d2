#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class Button;
class CaptionBar;
class DatePicker;
class OptionButton;
class QComboBox;

namespace dao {
class Database;
}

// "Zerar horas": deletes the month rows of one month, of every employee of the active company or of the one
// chosen, after a question either way. Rows are chosen by the company recorded in the row. Opened modally from
// the main window's link "Zerar horas"; the main window refills its list with the balances afterwards.
class frmZerar : public QDialog {
    Q_OBJECT
public:
    explicit frmZerar(QWidget* parent = nullptr);
    ~frmZerar() override;

    // The caption bar, today's month, the connection, the employees. False, after its message, when the company
    // has no employee (or they cannot be read): the window is not to be shown.
    bool Form_Load();
    // The active company's employees, by name, the first one chosen; false when there is none.
    bool PopFuncs();

    void Option1_Click();
    void Option2_Click();
    void OsenXPButton1_Click(); // the employee search
    void Command1_Click();      // "&Zerar"
    void Command2_Click();      // "&Cancelar"

    CaptionBar* xpFORM;
    OptionButton* Option1; // the whole company
    OptionButton* Option2; // the employee chosen
    QComboBox* Combo1;
    Button* OsenXPButton1;
    DatePicker* DT1;
    Button* Command1;
    Button* Command2;

private:
    void buildContent();
    // Runs the deletion; false, after the error box, when it failed.
    bool deleteRows(const std::function<void(dao::Database&)>& deletion);

    std::unique_ptr<dao::Database> m_database;
};

inline const QString kNoEmployees = QString::fromUtf8("Nenhum funcionário cadastrado");
inline const QString kHoursDeleted = QString::fromUtf8("Horas apagadas.");
