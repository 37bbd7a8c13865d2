#pragma once

#include "core/month_rows.h"
#include "entries/day_preset.h"
#include "forms/day_rows.h"
#include "forms/employee_grid.h"
#include "forms/statement_source.h"
#include "platform/vb_error.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class Button;
class CaptionBar;
class CellGrid;
class CTooltip;
class DatePicker;
class QComboBox;
class QFrame;
class QLabel;
class TextBox;
class FirstFailure;

namespace dao {
class Database;
class Recordset;
} // namespace dao

// What the two month windows share: one employee's month as a grid of days, with the month totals and the
// previous month's balance. The employee list (Combo1), the month picker (DTPicker1), the search button,
// the totals and the buttons behave alike; the windows differ in their grid's columns and day rows
// (forms/day_rows.h), their size and design, their tab order and where the focus is when they open.
//
// Month rows are opened, totalled and read only through core/month_rows.h. The window keeps its own
// database connection from loading to closing, and the month row shown until the next ShowC. Its statement
// ("&Relatório") is built from what it shows, through StatementSource.
class MonthWindow : public QDialog, public StatementSource {
    Q_OBJECT
public:
    // What tells the two windows apart besides their tab order and first focus.
    struct Design {
        QString formName;    // also the error boxes' area, "Formulário lManual"
        int16_t captionText; // the window caption's string
        int widthTwips;
        int heightTwips;
        day_rows::Layout layout;
        employee_grid::Design grid;
        bool reportsLoadErrors;     // false: loading passes over a failing step silently
        bool hidesGridWhileShowing; // with the hourglass while ShowC runs
    };

    ~MonthWindow() override;

    // Loading: caption bar, columns, texts, the remembered month (today when none is stored or it is no
    // date), the database, tips, the active company's employees and the remembered one, whose month is
    // shown. With no employees the list and the grid stay empty.
    void Form_Load();
    // Texts from the string table: labels, totals captions (without colon), buttons and the window caption.
    void Traduz();
    // Shows the chosen employee's month: opens (or creates) the row, reads the previous balance, clears the
    // grid and runs Calcula. A failure shows one box and leaves grid and totals empty. Nothing without an
    // employee chosen.
    void ShowC();
    // Recomputes the month's totals into the row, lays out its days and shows its totals; a failing step
    // leaves its part out (a day's row, the totals written) and shows one box for the lot.
    void Calcula();

    // Handlers.
    void Combo1_Click();        // another employee: his month, except while loading
    void DTPicker1_Change();    // only marks the month as changed
    void DTPicker1_LostFocus(); // a changed month is shown when the picker is left
    void Command4_Click();      // the employee search
    void ListView1_DblClick();  // the one-day dialog of the day under the current row
    void Command1_Click();      // "&Relatório": the month statement
    void Command3_Click();      // "&Exportar": the month's grid as a worksheet file
    void Command2_Click();      // "&Fechar"
    // Closing, however the window closes: the chosen employee and the month are remembered.
    void Form_Unload();

    // What the statement reads: the month shown, its grid and its totals.
    void loadPendingChange() override;
    std::optional<int32_t> statementEmployee() const override;
    QString statementEmployeeText() const override;
    Period statementPeriod() const override;
    CellGrid& statementDays() override { return *ListView1; }
    Totals statementTotals() const override;
    dao::Database* statementDatabase() override { return m_database.get(); }

    bool Carregando = false;     // loading: the employee list's click does nothing
    bool MesAlterado = false;    // the picker changed and its month has not been shown since
    QDate UltimoDia{1000, 1, 1}; // the last day shown; 01/01/1000 while no month is shown

    CaptionBar* OsenXPForm1;
    QFrame* Picture1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* Combo1;
    Button* Command4;
    DatePicker* DTPicker1;
    TextBox* Text1;
    CellGrid* ListView1;
    QFrame* Frame1;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* lATRAB;
    QLabel* lTRAB;
    QLabel* lTOT;
    Button* Command1;
    Button* Command3;
    Button* Command2;

protected:
    MonthWindow(const Design& design, QWidget* parent);

    // Opens the window's one-day dialog on the preset; the month is shown again when it returns.
    virtual void showDayDialog(const DayPreset& preset);
    // The control that has the keyboard focus when the window opens.
    virtual QWidget* focusAtOpening() const = 0;

    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    struct ShownMonth {
        int32_t employee = 0;
        QDate month;
    };

    void buildContent();
    void connectHandlers();
    void createTips();
    // Runs one loading step; a failure is reported or passed over, as the design says.
    template <class Step> void loadStep(Step&& step);
    void layOutDays(dao::Recordset& row, const QDate& month, FirstFailure& failures);
    void showTotals(const month_rows::MonthTotals& totals);
    // No month shown: empty grid, totals and previous balance at their first texts.
    void clearMonth();
    void updateButtons();

    Design m_design;
    std::unique_ptr<dao::Database> m_database;
    std::unique_ptr<dao::Recordset> m_monthRow;
    std::optional<ShownMonth> m_shown;
    std::array<std::optional<month_rows::DayValues>, month_rows::kDaysInRow> m_days; // as the grid shows them
    std::unique_ptr<CTooltip> m_textTip;
    std::unique_ptr<CTooltip> m_gridTip;
    bool m_unloaded = false;
    bool m_opened = false;
};
