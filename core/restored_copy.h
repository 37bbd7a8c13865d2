#pragma once

#include "core/restore_log.h"
#include "core/restored_copy_reading.h"

#include <QDir>
#include <QString>
#include <optional>

// A restored copy waiting as Dados.BKR, whose step at a start is core/restored_copy_step.h: its names, what the step
// comes to, as values, and the one function that tells each and puts the copy where its box says. An earlier
// version's restore window left its copy here, and a user may put one here by hand; this one installs at once.
inline const QString kRestoredCopyName = QStringLiteral("Dados.BKR");
// A copy the start does not install is set aside under its name with one of these added (freeNameFor), so that it is
// not asked about at every start: one refused (it fails its check, or the user answered "Não"), one installed already.
// One this user may not move (a program folder of root's) stays, and is told of to them once (toldAsStaying).
inline const QString kRefusedCopySuffix = QStringLiteral(".recusado");
inline const QString kInstalledCopySuffix = QStringLiteral(".instalado");

// What the start does once the step for a restored copy is over.
enum class AfterRestoredCopy {
    Installed, // the copy's data are the database's now
    GoOn,      // nothing was installed; the program goes on with the data as they were
    End,       // the program ends
};

namespace restored_copy {

// A path as the boxes show it.
inline QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What the step comes to. Each is told by tellAndConclude(), and only there; the decisions only say which.
enum class Outcome {
    NothingThere,          // no box
    ToldBefore,            // this user was told it stays where it is, and it lies there untouched: no box
    TheDatabaseItself,     // the copy is the database in use, under a second name: left alone
    NotAPlainFile,         // a link, a FIFO, a folder under the copy's name or its journal's: left alone
    CompanionOfAnother,    // a journal or log beside the copy is another account's: it waits, not read
    UnreadableByUser,      // this user cannot read it: named with its owner; it waits
    OtherDatabasePassword, // this user's database password does not open the database in use: it waits
    Refused,               // it fails its check: set aside as Dados.BKR.recusado
    NoRoom,                // a disk lacks the room to copy, compact or install it: it waits
    NotInstalledNow,       // another failure (it cannot be opened, read or checked now, no lock): it waits
    PasswordNotGiven,      // the access password was not given: the program ends, nothing said
    InstalledAlready,      // the database records it as installed: set aside as Dados.BKR.instalado
    AnsweredNo,            // the user said "Não": set aside as Dados.BKR.recusado
    InUse,                 // another copy of the program uses the database: it waits
    RestoreUnderWay,       // another copy restores a back-up: the program ends
    InstalledByAnother,    // another start installed this very copy while the question was open
    CopyChanged,           // the copy was replaced, changed or removed while the question was open
    ChangedUnderQuestion,  // the database changed while the question was open: nothing replaced; it waits
    NameMovedBeforeWrite,  // the database's name led elsewhere when the install opened it: nothing written; it waits
    InstalledNameMoved,    // installed into the file locked, whose name then led elsewhere: the program ends
    Installed,             // "Restauração realizada com sucesso!", and where what it replaced was kept (detail)
};

struct Result {
    Outcome outcome;
    QString detail{}; // the reason, the problem or what happened, as its box places it
    std::optional<restore_log::Entry> install{};
};

// The database the copy would replace, as the step found it.
struct TargetDatabase {
    QString path;
    bool wasThere = true; // none: the copy was to become it
    // Why the step could not open it, where it tried: the program cannot go on with its data as they are.
    std::optional<QString> unopened{};
};

// Tells `result` of `copy`, named `label`, which would have replaced `database`, and puts the copy where the box says:
// sets it aside, takes it away once installed, or leaves it to wait. "Restauração realizada com sucesso!" only where
// the database's name still leads to the file installed into (databaseNameLeadsToTheFileHeld), once the copy was moved
// aside to be taken away; where it could not be moved or removed, the same box says so and where it stays.
AfterRestoredCopy tellAndConclude(const Result& result, const HeldCopy& copy, const QString& label,
                                  const TargetDatabase& database);

// Whether this user was told that `copy`, which they may not move, stays in the program folder, and it lies there as
// it did then (HeldCopy::fingerprint): nothing more is said of it to them, nor asked.
bool toldAsStaying(const HeldCopy& copy);

// Completes, and tells, the setting aside a stopped program left under the copy's name at `copyPath`
// (finishStoppedMoves), so that no copy is read with another's journal; names, and leaves alone, a file beside it
// marked ".movendo" that is no move of this program's. False where one could not be finished, or an earlier version's
// may have left its journal beside the copy (told with how to finish it by hand): nothing there is read now.
bool finishStoppedSettingAside(const QString& copyPath);

// For the restore window, which has just replaced the data: sets `copy` aside as refused, its journal with it, since it
// would undo that restore; what to tell of it, naming it `label`: where it went, or what could not be done.
QString setAsideRefused(const HeldCopy& copy, const QString& label);

} // namespace restored_copy
