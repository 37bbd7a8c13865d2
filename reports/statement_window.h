#pragma once

#include "core/month_rows.h"
#include "forms/statement_source.h"

#include <QDate>
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Button;
class CaptionBar;
class CellGrid;
class CTooltip;
class DatePicker;
class FirstFailure;
class QComboBox;
class QFrame;
class QLabel;
class TextBox;

namespace dao {
class Database;
class Recordset;
} // namespace dao

// What the monthly and annual statement windows share: an employee of the active company and a month or
// year picked in a band, "&Visualizar", "&Imprimir" and "&Fechar" under it, and, outside the visible area,
// the day grid and the totals the statement is built from. Loading a month or year opens (and creates) its
// month rows and rewrites their totals through core/month_rows.h; the windows differ in what they load.
//
// The statement buttons are enabled once a month or year is loaded and disabled again when a load fails,
// so a statement never prints a grid that does not belong to the employee and period it names.
class StatementWindow : public QDialog, public StatementSource {
    Q_OBJECT
public:
    // What tells the two windows apart besides their own controls.
    struct Design {
        QString formName;
        int widthTwips;
        int heightTwips;
        QString pickerFormat; // "MM/yyyy" or "yyyy"
        bool wholeYear;       // what a load covers
    };

    ~StatementWindow() override;

    // Loading: caption bar, captions, columns, the remembered month (today when none is stored or it is no
    // date), the database, tips, the active company's employees and the remembered one, whose month or year is
    // loaded. With no employees nothing is loaded and the statement buttons stay disabled.
    void Form_Load();
    // Captions from the string table.
    virtual void Traduz();
    // Loads the chosen employee's month or year; nothing without an employee chosen. A failure shows the
    // plain error box naming ShowC and leaves the grid empty and the statement buttons disabled.
    virtual void ShowC() = 0;

    // Handlers.
    void Combo1_Click();        // another employee: his month or year, except while loading
    void DTPicker1_Change();    // only marks the picker as changed
    void DTPicker1_LostFocus(); // a changed picker is loaded when it is left
    void Command4_Click();      // the employee search
    void Command1_Click();      // "&Visualizar": the statement in the preview
    void Command3_Click();      // "&Imprimir": the statement through the print-options dialog
    void Command2_Click();      // "&Fechar"
    // Closing, however the window closes: the chosen employee and the picker's date are remembered.
    void Form_Unload();

    // What the statement reads.
    void loadPendingChange() override;
    std::optional<int32_t> statementEmployee() const override;
    QString statementEmployeeText() const override;
    Period statementPeriod() const override;
    CellGrid& statementDays() override { return *ListView1; }
    Totals statementTotals() const override;
    dao::Database* statementDatabase() override { return m_database.get(); }

    bool Carregando = false;  // loading: the list's click and the picker's leaving do nothing
    bool MesAlterado = false; // the picker changed and has not been loaded since

    CaptionBar* OsenXPForm1;
    QFrame* Picture1;
    QLabel* Label1;
    QComboBox* Combo1;
    Button* Command4;
    QLabel* Label2;
    DatePicker* DTPicker1;
    QLabel* Label3;
    TextBox* Text1;
    Button* Command1;
    Button* Command3;
    Button* Command2;
    CellGrid* ListView1;
    QFrame* Frame1;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* lATRAB;
    QLabel* lTRAB;
    QLabel* lTOT;

protected:
    StatementWindow(const Design& design, QWidget* parent);

    dao::Database& database();
    // What was loaded last: the employee and the picker's date at that load.
    struct Loaded {
        int32_t employee = 0;
        QDate date;
    };
    // The employee chosen in the list; none when nothing is chosen.
    std::optional<int32_t> chosenEmployee() const;
    // After a load: what it loaded, and the statement buttons enabled.
    void loadedNow(const Loaded& loaded);
    // After a failed load: empty grid, totals at their first texts, nothing loaded, buttons disabled.
    void clearLoaded();
    // Shows a failure of `procedure` in the plain error box naming this window.
    void showError(const class VbError& error, const QString& procedure) const;
    // The grid's painting off and its rows cleared, before a load fills it.
    void startFilling();
    // Calcula's common part for the month row `row`: its totals rewritten, then its 31 days handed to `addDay`
    // (the days a month lacks too) while the grid is hidden. The totals as they now stand, or as stored when
    // they could not be rewritten; failures are kept in `failures`.
    std::optional<month_rows::MonthTotals>
    rewriteAndList(dao::Recordset& row, FirstFailure& failures,
                   const std::function<void(int day, const month_rows::DayValues& values)>& addDay);
    // Calcula's end: one box for its failures, then the focus to the grid once the window shows.
    void endCalcula(const FirstFailure& failures);

    void done(int result) override;

private:
    void buildContent();
    void connectHandlers();
    void createTips();
    void updateButtons();

    Design m_design;
    std::unique_ptr<dao::Database> m_database;
    std::optional<Loaded> m_loaded;
    std::unique_ptr<CTooltip> m_textTip;
    std::unique_ptr<CTooltip> m_gridTip;
    bool m_unloaded = false;
};
