#pragma once

#include "entries/automatic_entry.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

class Button;
class CaptionBar;
class DatePicker;
class MemoBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class TimeBox;

namespace dao {
class Database;
}

// "Lançamento automático": one day entry (time to work, time worked, entry type, remark) written into every day
// of a date range for every checked employee of the active company, narrowed to a department when one is
// chosen. Opened modally from the main window's "A&utomático..." (F7) and its link "Automático".
//
// The run is one transaction on the window's connection (automatic_entry::run): all of it is written, with the
// month totals, or nothing. Each employee gets only the days he was employed.
class lAuto : public QDialog {
    Q_OBJECT
public:
    explicit lAuto(QWidget* parent = nullptr);
    ~lAuto() override;

    // The caption bar, the range from today to 30 days on, the entry types, the connection, the departments and
    // the employees, every one checked.
    void Form_Load();
    // The employees of the department chosen (of every department at the first item), by name, all checked.
    void PopFuncs();

    void Combo1_Click();
    void Command1_Click(); // check every employee
    void Command2_Click(); // uncheck every employee
    void Command3_Click(); // "&Lançar": the run
    void Command4_Click(); // "&Cancelar" / "&Fechar"

    // The employees checked, in the list's order.
    std::vector<automatic_entry::Employee> checkedEmployees() const;

    CaptionBar* OsenXPForm1;
    QComboBox* Combo1;
    QListWidget* List1;
    Button* Command1;
    Button* Command2;
    DatePicker* DTPicker1;
    DatePicker* DTPicker2;
    TimeBox* dtATrab;
    TimeBox* dtTrab;
    QComboBox* cTipo;
    MemoBox* Text1;
    Button* Command3;
    Button* Command4;
    QLabel* Label9;   // the progress banner's text
    QFrame* Picture2; // the progress banner

protected:
    // Nothing closes the window while a run goes on: it lets window messages through once per employee.
    void done(int result) override;

private:
    void buildContent();
    void checkAll(bool checked);
    void showProgress(const automatic_entry::Employee& employee);
    template <class Step> void loadStep(const QString& procedure, Step&& step);

    std::unique_ptr<dao::Database> m_database;
    std::vector<automatic_entry::Employee> m_listed; // the employees of List1, row by row
    QStringList m_leftOutTold;                       // the employee rows the window has said it leaves out of List1
    bool m_running = false;
};

inline const QString kReversedRange = QString::fromUtf8("Data incial deve ser menor que a data final.");
inline const QString kEntryDone = QString::fromUtf8("Lançamento realizado com sucesso.");
inline const QString kDaysLeftOut =
    QString::fromUtf8("Dias fora do período entre admissão e demissão não foram lançados.");
inline const QString kNothingWritten = QString::fromUtf8("Nenhum lançamento foi gravado.");
