#pragma once

#include "core/month_rows.h"
#include "forms/employee_grid.h"
#include "forms/statement_source.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class Button;
class CellGrid;
class CTooltip;
class DatePicker;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QWidget;
class TextBox;

namespace dao {
class Database;
}

// The panel of the windows that show one employee's month (the two month windows, the two statement windows
// and the timesheet mirror): a band with the employee list (Combo1), its search button (Command4), the picker
// of the month or year (DTPicker1) and the previous balance (Text1), each under its caption; the day grid
// (ListView1); and the totals frame (Frame1) with what is to be worked, what was worked and the final balance.
//
// The panel builds these controls, gives them their captions, tips and handlers, places them in its band and
// its totals frame, and loads what every one of these windows loads first. Each window is built on it, so the
// controls and handlers keep the names the window's design gives them; a window puts the band, the day grid and
// the totals frame where its design puts them.
class EmployeeMonthPanel {
public:
    // The three designs of the band: the month windows', the statement windows' and the timesheet mirror's.
    enum class Band { MonthWindows, Statements, TimesheetMirror };

    struct Design {
        QString pickerFormat;                      // "MM/yyyy" or "yyyy"
        std::optional<employee_grid::Design> grid; // the grid's colours; none: the grid as it comes
        Band band;
    };

    virtual ~EmployeeMonthPanel();

    // Shows, or gets ready to print, what the employee list and the picker name.
    virtual void ShowC() = 0;
    // Captions from the string table; the panel's own through translatePanel.
    virtual void Traduz() = 0;
    // Closing, however the window closes: the chosen employee and the picker's date are remembered.
    virtual void Form_Unload();

    // Handlers.
    void Combo1_Click();           // another employee: ShowC, except while loading
    void DTPicker1_Change();       // only marks the picker as changed
    void DTPicker1_LostFocus();    // a changed picker: ShowC once it is left, except while loading
    virtual void Command4_Click(); // the employee search
    void Command2_Click();         // "&Fechar"

    bool Carregando = false;  // loading: the list's click and the picker's leaving do nothing
    bool MesAlterado = false; // the picker changed and has not been shown since

    QFrame* Picture1;
    QLabel* Label1;
    QComboBox* Combo1;
    Button* Command4;
    QLabel* Label2;
    DatePicker* DTPicker1;
    QLabel* Label3;
    TextBox* Text1;
    CellGrid* ListView1;
    QFrame* Frame1;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* lATRAB;
    QLabel* lTRAB;
    QLabel* lTOT;

protected:
    // `window` is the dialog the panel is a base of; Form_Unload runs once, however often it is done. The band's
    // controls are made without a parent: placeBand puts them in the band when the window places it, and so in
    // the window's tab order.
    EmployeeMonthPanel(QDialog& window, const Design& design);

    // The band across the top of `surface`, `widthTwips` wide, its controls in the places and the order of its
    // design, which is their tab order. Returns the band's height in twips.
    int placeBand(QWidget& surface, int widthTwips);
    // The totals frame in `parent` with its top left corner at `left`, `top`. The frame has one size and one
    // layout in every window: the month windows show it, the others read it beyond their edges.
    void placeTotals(QWidget& parent, int left, int top);
    static constexpr int kTotalsWidth = 3600; // twips
    static constexpr int kTotalsHeight = 1095;

    // The handlers above on the signals of the panel's controls and of `closeButton`, the window's "&Fechar".
    // Enter in the list or the picker must not press one of the window's `buttons` as its default button, and
    // leaving the picker for `closeButton` must not show the month it names as the window goes.
    void connectPanel(std::initializer_list<Button*> buttons, Button& closeButton);
    // What every one of these windows loads first: the day grid with the columns `addColumns` gives, the
    // captions (Traduz), the remembered month (today when none is stored or it is no date), the database and
    // the tips. It leaves the window loading (Carregando) until its lists are filled.
    void loadPanel(const std::function<void(CellGrid&)>& addColumns);
    // Runs one loading step; a window that passes over or reports a failing step says so here.
    virtual void runLoadStep(const std::function<void()>& step);
    // The active company's employees and the remembered one chosen, whose month is then shown; with no
    // employees the list stays empty and nothing is shown. Ends the loading.
    void listEmployees();
    // The captions of the employee, the previous balance and the first two totals.
    void translatePanel();
    // The captions of a month: the picker's and the final balance's.
    void translateMonthCaptions();
    void showTotals(const month_rows::MonthTotals& totals);
    // A total that cannot be shown as a figure shows the unreadable mark (core/unreadable_values.h).
    void showTotals(const month_rows::ShownTotals& totals);
    // The totals as a statement prints them: the string table's captions, and `finalCaption` on the last line.
    StatementSource::Totals totalsForStatement(const QString& finalCaption) const;
    // The string table's caption of a month's final balance.
    static QString monthFinalCaption();
    // No days: the grid empty, the previous balance and the totals at their first texts.
    void clearDaysAndTotals();
    // The one box of a load (unreadable_values::monthsMessage): what it could not read, `unreadable`, and the stored
    // totals it recounted and wrote over, `recomputed`, of the employee and period `of`, each item only once while the
    // window is open: the same month shown again (after its day dialog, or chosen again) names nothing new. `mending`
    // says how an item of `unreadable` is put right, told with it, once for items mended alike.
    void tellUnreadableOnce(const QStringList& unreadable, const QStringList& recomputed, const QString& of,
                            const QHash<QString, QString>& mending = {});

    std::unique_ptr<dao::Database> m_database; // the window's own connection, from loading to closing
    std::unique_ptr<CTooltip> m_textTip;
    std::unique_ptr<CTooltip> m_gridTip;

private:
    void createTips();
    void unloadOnce();
    void layOutTotals();
    void placeMonthWindowsBand();
    void placeStatementsBand();
    void placeTimesheetMirrorBand();

    QDialog& m_window;
    Band m_band;
    bool m_unloaded = false;
    QStringList m_unreadableTold; // the items tellUnreadableOnce has shown, each after its `of`
};

// The panel of a window an hours statement is built from (the month windows and the statement windows): the
// statement reads the employee list's text, the day grid and the window's database where the panel holds them.
class StatementPanel : public EmployeeMonthPanel, public StatementSource {
public:
    // A change of the picker not shown yet is shown as if the picker were left.
    void loadPendingChange() override;
    QString statementEmployeeText() const override;
    CellGrid& statementDays() override;
    dao::Database* statementDatabase() override;

protected:
    using EmployeeMonthPanel::EmployeeMonthPanel;
};
