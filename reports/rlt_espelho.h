#pragma once

#include "export/report_output.h"
#include "forms/employee_month_panel.h"
#include "reports/mirror_months.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class Button;
class CaptionBar;
class QComboBox;
class QLabel;
class qcPrinter;

// "Espelho de ponto.": the timesheet mirror of a month for one employee of a department, or for every
// employee listed ("Todos"). Choosing a department refills the employee list; choosing an employee or a month
// does no database work. "&Relatório" and "&Imprimir" bring the chosen employees' month rows up to date and
// build the mirror, one section per employee, from the day table and the totals kept outside the visible area.
class rlt_espelho : public QDialog, public EmployeeMonthPanel {
    Q_OBJECT
public:
    explicit rlt_espelho(QWidget* parent = nullptr);
    ~rlt_espelho() override;

    // Loading: caption bar, the day table's columns, captions, the remembered month (today when none is stored
    // or it is no date), the database, tips, then the departments of the active company and their employees,
    // the first item of each list chosen. A company without employees leaves both lists empty.
    void Form_Load();
    // Captions from the string table, and the window's own caption.
    void Traduz() override;
    // "Todos os departamentos", then every department of the active company, the first chosen (which lists
    // the employees). Empty when the company has no employees.
    void PopDepto();
    // "Todos", then the employees of the chosen department by name (all of them under the first department
    // item), "Todos" chosen. Empty when the department list is.
    void PopFuncs();
    // Enables the two mirror buttons.
    void ShowC() override;
    // The first part of a section: the day table and the totals labels show the employee's month, as it was
    // brought up to date for the mirror; an amount or total that cannot be read shows the unreadable mark.
    void Calcula(const mirror_months::EmployeeMonth& month);

    // Handlers besides the panel's (the employee list, the picker and "&Fechar").
    void Combo2_Click();            // another department: its employees
    void Command4_Click() override; // the employee search, which may choose every department to find him
    void Command1_Click();          // "&Relatório": the mirror in the preview
    void Command3_Click();          // "&Imprimir": the mirror through the print-options dialog
    // Closing, however the window closes: only the picker's date is remembered, since the employee list holds
    // "Todos" and one department's employees.
    void Form_Unload() override;

    // The employees the mirror prints, with their positions in Combo1: the chosen one, or every listed one
    // when "Todos" is chosen; none when the list is empty.
    struct ListedEmployee {
        int position = 0;
        int32_t code = 0;
    };
    std::vector<ListedEmployee> chosenEmployees() const;

    // Builds the mirror of the chosen employees into the printer's document, heading every section with the
    // company `companyCode`: their month rows are brought up to date first, all together, then each section is
    // laid out from the day table and the totals labels. A value that cannot be read is marked in its employee's
    // section, and one box names every such value of the mirror before it is shown. False when there is nothing
    // to show: no employee (or every one deleted meanwhile), no company row, or a failure, which has been shown
    // naming Calcula.
    bool buildSections(qcPrinter& printer, std::optional<int32_t> companyCode);

    CaptionBar* OsenXPForm1;
    QLabel* Label7;
    QComboBox* Combo2;
    Button* Command1;
    Button* Command3;
    Button* Command2;

private:
    void placeControls();
    void addDayColumns();
    void connectHandlers();
    // Whether the employee `code` of the active company, not listed under the chosen department, is listed
    // once every department is chosen; the search then finds him there.
    bool listUnderAllDepartments(int32_t code);
    // Builds the chosen employees' mirror and sends it to the preview or the printer; nothing without an employee.
    void buildMirror(report_output::Destination destination);
    // The name a save of the mirror proposes.
    QString mirrorFileTitle() const;

    QStringList m_leftOutTold; // the employee rows the window has said it leaves out of its list
};
