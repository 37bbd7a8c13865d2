#pragma once

#include "core/month_rows.h"
#include "entries/day_preset.h"
#include "forms/day_rows.h"
#include "forms/employee_grid.h"
#include "forms/employee_month_panel.h"
#include "forms/statement_source.h"
#include "platform/vb_error.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CaptionBar;

namespace dao {
class Recordset;
}

// What the two month windows share: one employee's month as a grid of days, with the month totals and the
// previous month's balance. The employee list (Combo1), the month picker (DTPicker1), the search button,
// the totals and the buttons behave alike; the windows differ in their grid's columns and day rows
// (forms/day_rows.h), their size and design, their tab order and where the focus is when they open.
//
// Month rows are opened, totalled and read only through core/month_rows.h. The window keeps its own
// database connection from loading to closing, and the month row shown until the next ShowC. Its statement
// ("&Relatório") is built from what it shows, through StatementSource.
class MonthWindow : public QDialog, public StatementPanel {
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
    void Traduz() override;
    // Shows the chosen employee's month from its first day: opens (or creates) the row, reads the previous
    // balance, clears the grid and runs Calcula. A failure shows one box and leaves grid and totals empty.
    // Nothing without an employee chosen. Beside a row that may be the month (month_rows::UnreadableKeys) no row is
    // made: the month is shown from the row it has, or with its days empty, as Calcula shows such a month.
    void ShowC() override;
    // Recomputes the month's totals into the row, lays out its days and shows its totals; a failing step
    // leaves its part out (the totals written) and shows one box for the lot. A month holding a value that cannot
    // be read (month_rows::readMonth), or beside a row that may be it, shows every day, a value that cannot be read
    // marked in its cell, and totals that add up what the grid shows, marked where they would include it or the other
    // row, or where the stored total cannot be read; nothing is written, and one box names what could not be read
    // (the previous balance too), once while the window is open. A stored total that could not be read in a month read
    // whole is written over with what the days add up to, and the same box says so (month_rows::ShownMonth).
    void Calcula();

    // Handlers besides the panel's (the employee list, the picker, the employee search and "&Fechar").
    void ListView1_DblClick(); // the one-day dialog of the day under the current row
    void Command1_Click();     // "&Relatório": the month statement
    void Command3_Click();     // "&Exportar": the month's grid as a worksheet file

    // What the statement reads besides the panel: the month shown and its totals.
    std::optional<int32_t> statementEmployee() const override;
    Period statementPeriod() const override;
    Totals statementTotals() const override;

    QDate UltimoDia{1000, 1, 1}; // the last day shown; 01/01/1000 while no month is shown

    CaptionBar* OsenXPForm1;
    Button* Command1;
    Button* Command3;
    Button* Command2;

protected:
    MonthWindow(const Design& design, QWidget* parent);

    // Opens the window's one-day dialog on the preset; the month is shown again when it returns.
    virtual void showDayDialog(const DayPreset& preset);
    // The control that has the keyboard focus when the window opens.
    virtual QWidget* focusAtOpening() const = 0;

    // A loading step's failure is reported or passed over, as the design says.
    void runLoadStep(const std::function<void()>& step) override;
    void showEvent(QShowEvent* event) override;

private:
    struct ShownMonth {
        int32_t employee = 0;
        QDate month;
        month_rows::UnreadableKeys otherRows; // the employee's, looked up with the month's row
        QStringList previousUnreadable{};     // what the previous balance ("Pré-saldo") could not read, in words
        QString previousMending{};            // and how it is mended
    };

    void placeControls();
    void connectHandlers();
    void layOutDays(const month_rows::MonthReading& reading, const QDate& month);
    // No month shown: empty grid, totals and previous balance at their first texts.
    void clearMonth();
    void updateButtons();

    Design m_design;
    std::unique_ptr<dao::Recordset> m_monthRow; // none for a month shown beside a row that may be it, without its own
    std::optional<ShownMonth> m_shown;
    std::array<std::optional<month_rows::DayValues>, month_rows::kDaysInRow> m_days; // as the grid shows them
    bool m_opened = false;
};
