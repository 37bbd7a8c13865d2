#pragma once

#include "core/restore_log.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// What installing a restored copy of the database (Dados.BKR) would undo, read from the copy and from the database in
// use, and the paragraphs of the start's question that tell it. No file time enters it: a copy is always made after
// the data it holds, so its file's time says nothing of when they were written.
//
// The two are compared value for value, in every column of the program's that both tables have, exactly: a name that
// differs only in case (the names collate without case) and a Null against a 0 are differences.
namespace copy_comparison {

// The name the copy is attached under while it is compared.
inline const QString kCopySchema = QStringLiteral("copia");

// One employee's month rows of hours (HORAS) of one kind, newest first; months under a key that is no month key
// (month_rows::isMonthKey) after them, as stored.
struct EmployeeMonths {
    QVariant employee; // HORAS.Matricula as stored: FUNCS.Codigo
    QString name;      // as the question names him: from the database in use, else from the copy, else by his code
    std::vector<QVariant> months; // HORAS.mesano as stored
    bool operator==(const EmployeeMonths&) const = default;
};

// The rows of a register (FUNCS, EMPRESAS) that the database in use holds otherwise than the copy, by code.
struct RegisterChanges {
    int added = 0;   // only in the database in use
    int changed = 0; // in both, with other values
    int removed = 0; // only in the copy
    bool any() const { return added + changed + removed > 0; }
    bool operator==(const RegisterChanges&) const = default;
};

// The access password (Config.cf1) of the database in use against the copy's.
enum class PasswordChange {
    None,
    Set,     // the database has one, the copy none
    Changed, // both have one, stored otherwise (set again, or hashed at its first entry)
    Removed, // the copy has one, the database none
};

struct Comparison {
    enum class State {
        Compared,
        NoDatabase,         // there is no database in use: the copy becomes it
        DatabaseUnreadable, // the database in use could not be read (`unreadable` says why): nothing was compared
    };
    State state = State::Compared;
    QString unreadable{};

    // The month rows by what installing does to them, one employee each, in the order of their names:
    std::vector<EmployeeMonths> lost{};        // only in the database in use: typed after the copy, installing deletes
    std::vector<EmployeeMonths> putBack{};     // in both, with other values: installing puts the copy's back
    std::vector<EmployeeMonths> broughtBack{}; // only in the copy: deleted after it, installing brings them back
    RegisterChanges employees{};
    RegisterChanges companies{};
    PasswordChange password = PasswordChange::None;
    // The last restore each records (core/restore_log.h); none where it records none or has no record.
    std::optional<restore_log::Entry> databaseRestore{};
    std::optional<restore_log::Entry> copyRestore{};

    // Whether installing changes no data: no month, no register, no password. The record of restores is not data
    // (every install adds to it).
    bool equal() const;
    bool operator==(const Comparison&) const = default;
};

// For a caller that has no database to compare with, or could not open it (a damaged file, one protected with another
// password): the state, with the database layer's description of the failure.
Comparison noDatabase();
Comparison unreadableDatabase(const QString& why);

// The copy attached to the connection of the database in use for as long as this lives.
//
// How the start uses it: with the database in use open (dao::Database::open) and the checked copy at `copyPath` (a
// file nobody writes while it is attached), it makes an AttachedCopy, then begins a read transaction itself ("BEGIN",
// deferred), reads there what it keeps of the database (the moment of the question), calls compare(), and commits.
// Everything compare() reads is then of that one moment of the database in use, whatever another computer saves
// meanwhile. The AttachedCopy is made before the transaction begins and goes after it ends: SQLite attaches inside a
// transaction, but detaches no database that an open transaction has read.
class AttachedCopy {
public:
    // Attaches it as kCopySchema (dao::Database::attachUnchanging: read-only, nothing written into it or beside it).
    // Raises DaoError when the copy cannot be attached (no such file, a link, not a database).
    AttachedCopy(dao::Database& inUse, const QString& copyPath);
    // Detaches it. Where a transaction that read it is still open, it stays attached, read-only, until the connection
    // closes.
    ~AttachedCopy();
    AttachedCopy(const AttachedCopy&) = delete;
    AttachedCopy& operator=(const AttachedCopy&) = delete;

    // Compares the copy with the database in use, inside the caller's transaction where one is open, else inside a
    // read transaction of its own, begun and ended here. Never writes. A failure to read the database in use (a
    // damaged page, a lock held beyond the wait) is returned as DatabaseUnreadable, not raised: the copy, checked
    // whole before, is not taken for the one at fault.
    //
    // Only the rows the two files do not store alike are read value by value (dao::Database::rowsStoredApart), a
    // fraction of the copy's check for a copy made by a back-up of this database. In a transaction that has written,
    // or for a copy whose rows lie elsewhere, every row is, which takes about as long as the check.
    Comparison compare();

private:
    dao::Database& m_database;
};

// Attaches, compares in a read transaction of its own, and detaches: for a connection without a transaction open.
Comparison compare(dao::Database& inUse, const QString& copyPath);

// The paragraphs of the start's question between the line that names the copy and "Deseja instalar a cópia agora?":
// the months of hours by what installing does to them (a few employees each, "Bruno Costa: 04/2024, 03/2024", then
// "e mais N meses de M funcionários"), the registers in counts, the access password, the last restore each records,
// and that whatever was typed after the copy was made is lost; or that the copy holds the same data; or that the
// database could not be compared, or that there is none.
QString questionText(const Comparison& comparison);

} // namespace copy_comparison
