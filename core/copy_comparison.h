#pragma once

#include "core/companies.h"
#include "core/restore_log.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// What installing a restored copy of the database (Dados.BKR) would undo, read from the copy and from the database in
// use, and the paragraphs of the start's question that tell it. Neither is taken for the older: a copy may hold later
// data than the database, and no file time tells which.
//
// compare() reads the database in use as a copy of its every page taken at one moment (core/restored_copy_step.h), so
// that no other computer's save waits on it however long it takes, with the restored copy attached read-only. It
// compares the two in SQL, value for value, in every column of the program's that both tables have, exactly: a name
// that differs only in case and a Null against a 0 are differences. A month row that holds nothing
// (month_rows::emptyRowCondition) counts as no row. Meanwhile SQLite checks the database whole (PRAGMA
// integrity_check, which holds every index to its table: rows are found through the unique keys), and a damaged one is
// told as damaged, never through what the comparison found in it.
namespace copy_comparison {

// One employee's month rows of hours (HORAS) of one kind, newest first; months under a key that is no month key
// (month_rows::isMonthKey) after them, as stored.
struct EmployeeMonths {
    QVariant employee; // HORAS.Matricula as stored: FUNCS.Codigo
    QString name;      // as the question names him: from the database in use, else from the copy, else by his code
    std::vector<QVariant> months; // HORAS.mesano as stored
    bool named = false;           // found under a name
};

// A register's rows (FUNCS, EMPRESAS) the two hold otherwise, by code, each as the question names it, in name order.
struct RegisterChanges {
    std::vector<QString> onlyInDatabase{}; // its name in the database in use
    std::vector<QString> differing{};      // the same, with the copy's after it where that is another
    std::vector<QString> onlyInCopy{};     // its name in the copy
    bool any() const { return !onlyInDatabase.empty() || !differing.empty() || !onlyInCopy.empty(); }
};

// The access password (Config.cf1) of the database in use against the copy's.
enum class PasswordChange {
    None,
    Set,     // the database has one, the copy none
    Changed, // both have one, stored otherwise (another, or the same hashed with another salt)
    Removed, // the copy has one, the database none
};

struct Comparison {
    enum class State {
        Compared,
        NoDatabase,         // there is no database in use: the copy becomes it
        DatabaseUnreadable, // the database in use could not be read (`why`): nothing was compared
        DatabaseDamaged,    // SQLite's check of the database in use found damage (`why`, its first finding)
        CopyNotCompared,    // the copy could not be attached, or the database's pages copied, to be compared (`why`)
    };
    State state = State::Compared;
    QString why{};

    // Each side's companies, where both have some and the copy none of the database's (companies::sameCompany).
    std::vector<companies::Listed> copyCompanies{};
    std::vector<companies::Listed> databaseCompanies{};
    // The month rows by what installing does to them, one employee each, in the order of their names:
    std::vector<EmployeeMonths> lost{};        // only in the database in use: installing deletes them
    std::vector<EmployeeMonths> putBack{};     // in both, with other values: installing puts the copy's in their place
    std::vector<EmployeeMonths> broughtBack{}; // only in the copy: installing brings them in
    RegisterChanges employees{};
    RegisterChanges companies{};
    PasswordChange password = PasswordChange::None;
    // The last restore each records (core/restore_log.h); none where it records none or has no record.
    std::optional<restore_log::Entry> databaseRestore{};
    std::optional<restore_log::Entry> copyRestore{};

    // Whether installing changes no month, register nor password (the record of restores, which every install adds
    // to, is not data).
    bool equal() const;
};

// Compares the copy at `copyPath` (the checked working file) with the database open on `database` without a
// transaction, neither written by anyone meanwhile; writes into neither, and leaves the copy detached. `stillWorking`
// is called between the comparison's steps. A failure is returned as its state, never raised.
Comparison compare(dao::Database& database, const QString& copyPath, const std::function<void()>& stillWorking = {});

// The paragraphs of the start's question between the line that names the copy and "Deseja instalar a cópia agora?":
// that the copy is of another company; the months of hours by what installing does to them, a few employees each; the
// employees and companies by name; the access password; the last restore each records; and that installing replaces
// every datum in use. Or that the copy holds the same data, why nothing was compared, or that there is no database.
QString questionText(const Comparison& comparison);

} // namespace copy_comparison
