#pragma once

#include "core/month_rows.h"
#include "forms/employee_month_panel.h"
#include "forms/statement_source.h"

#include <QDate>
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CaptionBar;
class FirstFailure;

namespace dao {
class Recordset;
}

// What the monthly and annual statement windows share: an employee of the active company and a month or
// year picked in a band, "&Visualizar", "&Imprimir" and "&Fechar" under it, and, outside the visible area,
// the day grid and the totals the statement is built from. Loading a month or year opens (and creates, except beside
// a row that may be that month) its month rows and rewrites their totals through core/month_rows.h; the windows
// differ in what they load.
//
// The statement buttons are enabled once a month or year is loaded and disabled again when a load fails,
// so a statement never prints a grid that does not belong to the employee and period it names.
class StatementWindow : public QDialog, public StatementPanel {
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
    void Traduz() override;
    // Loads the chosen employee's month or year; nothing without an employee chosen. A failure shows the
    // plain error box naming ShowC and leaves the grid empty and the statement buttons disabled.
    void ShowC() override = 0;

    // Handlers besides the panel's (the employee list, the picker, the employee search and "&Fechar").
    void Command1_Click(); // "&Visualizar": the statement in the preview
    void Command3_Click(); // "&Imprimir": the statement through the print-options dialog

    // What the statement reads besides the panel: the period loaded and its totals.
    std::optional<int32_t> statementEmployee() const override;
    Period statementPeriod() const override;
    Totals statementTotals() const override;

    CaptionBar* OsenXPForm1;
    Button* Command1;
    Button* Command3;
    Button* Command2;

protected:
    StatementWindow(const Design& design, QWidget* parent);

    // What the window's controls are placed on, under the caption bar; a top the design gives from the window's top
    // is, on it, that top less the caption bar's height.
    QWidget& surface() const;
    static int onSurface(int top);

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
    // The month's totals as listed, and the balance carried into it; none where a value cannot be read.
    struct ListedMonth {
        month_rows::ShownTotals totals{};
        std::optional<int32_t> carriedIn{};
    };
    // What a load could not read, for its one box: the values, each after its month, and the employee's rows under
    // a key that is no month key, each once however many of the months loaded it may be.
    struct Unreadable {
        QStringList values;
        QStringList otherRows;
        QStringList recomputed; // stored totals written over with what the days add up to, each after its month
    };
    // Calcula's common part for the month `key` and its row `row` (none: a month without one, whose days are empty),
    // read by month_rows::showMonth beside the employee's other rows that may be months of his (`keys`): its totals
    // rewritten where they may be, then its 31 days handed to `addDay` (the days a month lacks too) as read, while the
    // grid is hidden. The totals as they now stand, or as the days add them up when they could not be
    // rewritten (the failure kept in `failures`); a value that cannot be read is flagged in its day and named in
    // `unreadable`, after `month` ("em 03/2009, ") when given, and so is a stored total written over.
    std::optional<ListedMonth> rewriteAndList(dao::Recordset* row, const QString& key,
                                              const month_rows::UnreadableKeys& keys, FirstFailure& failures,
                                              Unreadable& unreadable,
                                              const std::function<void(int day, const month_rows::DayReading&)>& addDay,
                                              const QString& month = QString());
    // Calcula's end: one box for its failures, then the focus to the grid once the window shows.
    void endCalcula(const FirstFailure& failures);
    // One box naming what could not be read of the employee listed, `when` ("em 03/2009"), and what was recounted
    // and written over, each once while the window is open (tellUnreadableOnce).
    void showUnreadable(const Unreadable& unreadable, const QString& when);

private:
    void placeControls();
    void connectHandlers();
    void updateButtons();

    Design m_design;
    QWidget* m_surface = nullptr;
    std::optional<Loaded> m_loaded;
};
