#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class Button;
class CaptionBar;
class DatePicker;
class QComboBox;

namespace dao {
class Database;
}

// The frame the three balance windows share ("Saldo do mês." by employee and by department, "Extrato
// anual"): the caption bar, the department list when the report has one, the month or year picker and the
// buttons "&Visualizar", "&Imprimir" and "&Fechar". The window holds its database, Banco, from loading to
// closing; each click of the first two runs ShowRelat from the start with a new printer object.
class BalanceWindow : public QDialog {
    Q_OBJECT
public:
    ~BalanceWindow() override;

    // The caption bar, Banco, the picker at today, the department list. False when Banco could not be
    // opened (OpendDB has said why): the window is not shown.
    bool Form_Load();

    void Command1_Click(); // "&Visualizar"
    void Command3_Click(); // "&Imprimir"
    void Command2_Click(); // "&Fechar"

    // "Todos os Departamentos" and the active company's departments, the first selected.
    void PopulaCombo1();

    // Builds the report for the choices on screen and previews it or prints it, as Visualizar says. A failure
    // of the database is reported (the plain error box naming ShowRelat) and the window stays usable.
    virtual void ShowRelat() = 0;

    CaptionBar* OsenXPForm1;
    QComboBox* Combo1; // the departments; none in the balance by department
    DatePicker* DTPicker1;
    Button* Command1;
    Button* Command3;
    Button* Command2;
    bool Visualizar = false;

protected:
    struct Design {
        QString formName;
        QString caption;
        int widthTwips;
        int heightTwips;
        bool departments;             // the window lists departments
        QString pickerFormat;         // "MM/yyyy" or "yyyy"
        bool holdPreviewWhileRunning; // "&Visualizar" disabled while the report runs
    };
    BalanceWindow(QWidget* parent, const Design& design);

    // The department chosen: none for "Todos os Departamentos", else the list's text (empty when nothing
    // is selected, which selects nobody).
    std::optional<QString> chosenDepartment() const;
    dao::Database& database();

    std::unique_ptr<dao::Database> Banco;

private:
    void buildContent(const Design& design);
    void runReport(bool preview);

    bool m_holdPreview;
    QString m_formName;
};
