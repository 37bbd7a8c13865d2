#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

class CellGrid;

namespace dao {
class Database;
}

// What an hours statement is built from: the window that shows an employee's month or year (the two month
// windows and the two statement windows). The statement is a picture of that window: it reads the employee,
// the period loaded, the day grid and the total texts, and writes nothing.
class StatementSource {
public:
    // The totals block's three lines as the window shows them: captions without a colon of their own.
    struct Totals {
        QString toWorkCaption;
        QString toWork;
        QString workedCaption;
        QString worked;
        QString finalCaption;
        QString finalBalance;
    };

    // The month or year the day grid holds.
    struct Period {
        QDate month;            // any day of the month; of the year when `wholeYear`
        bool wholeYear = false; // 1 January to 31 December
    };

    virtual ~StatementSource() = default;

    // Loads a change of the picker that has not been loaded yet, so the statement shows the period the picker
    // names over that period's own days.
    virtual void loadPendingChange() = 0;
    // The employee whose days are loaded (FUNCS.Codigo) and his entry in the list ("name - Cargo: job"); none
    // while nothing is loaded.
    virtual std::optional<int32_t> statementEmployee() const = 0;
    virtual QString statementEmployeeText() const = 0;
    virtual Period statementPeriod() const = 0;
    virtual CellGrid& statementDays() = 0;
    virtual Totals statementTotals() const = 0;
    // The window's open database; none when it could not be opened.
    virtual dao::Database* statementDatabase() = 0;
};
