#pragma once

#include "core/database_backup.h"
#include "core/restore_log.h"
#include "platform/file_identity.h"

#include <QString>
#include <optional>

// A restored copy waiting as Dados.BKR, the start's step for which is core/restore_swap.h: its names, what the step
// came to, as values, and the one function that turns each into its box and does what the box says is done (setting
// the copy aside, taking it away). The step decides; this tells and settles the copy.

// A restored database waiting in the program folder to take the place of the database at the next start. The
// restore window installs its archive at once and leaves none; an earlier version's restore window left its copy
// here, and a user may put one here by hand.
inline const QString kRestoredCopyName = QStringLiteral("Dados.BKR");
// A copy the start does not install is set aside under its name with one of these added, so that what was said of it
// is said once and not at every start; "-2", "-3" after it when an earlier one is there. A refused copy (it fails its
// check, or the user answered "Não") becomes "Dados.BKR.recusado"; one installed already, "Dados.BKR.instalado".
inline const QString kRefusedCopySuffix = QStringLiteral(".recusado");
inline const QString kInstalledCopySuffix = QStringLiteral(".instalado");

// What the start's step for a restored copy came to.
enum class RestoredCopyOutcome {
    Installed, // the copy's data are the database's now
    GoOn,      // nothing was installed; the program goes on with the data as they were
    End,       // the program ends
};

namespace restored_copy {

// The restored copy as it was judged: the file under its name then and, once checked, the files its check read and
// the digests of what they hold. Whatever the start does to the copy afterwards it does to this file, never to another
// put under the name since.
struct JudgedCopy {
    QString path;
    FileIdentity file;
    std::optional<database_backup::CopyAsRead> read{};

    // Whether the name still leads to the file judged, as the boxes speak of it.
    bool underItsName() const { return identityOfName(path) == file; }
    QByteArray digest() const { return read ? read->digest : QByteArray(); }
};

// What the step came to. Each is told by tellAndSettle(), and only there; the decisions only say which.
enum class Came {
    NothingThere,          // no box
    TheDatabaseItself,     // the copy is the database in use, under a second name: left alone
    NotAPlainFile,         // a link, a FIFO, a folder under the copy's name or its journal's: left alone
    UnreadableByUser,      // this user cannot read it: named with its owner; it waits
    OtherDatabasePassword, // this user's database password does not open the database in use: it waits
    Refused,               // it fails its check: set aside as Dados.BKR.recusado
    NoRoom,                // a disk lacks the room to copy, compact or install it: it waits
    NotInstalledNow,       // another failure (it cannot be opened, read or checked now): it waits
    PasswordNotGiven,      // the access password was not given: the program ends, nothing said
    InstalledAlready,      // the database records it as installed: set aside as Dados.BKR.instalado
    AnsweredNo,            // the user said "Não": set aside as Dados.BKR.recusado
    InUse,                 // another copy of the program uses the database: it waits
    LockNotHad,            // the database's lock could not be had for another reason: it waits
    RestoreUnderWay,       // another copy restores a back-up: the program ends
    InstalledByAnother,    // another start installed this very copy while the question was open
    CopyChanged,           // the copy was replaced, changed or removed while the question was open
    ChangedUnderQuestion,  // the database changed while the question was open: nothing replaced; it waits
    NameMovedBeforeWrite,  // the database's name led elsewhere when the install opened it: nothing written; it waits
    InstalledNameMoved,    // installed into the file locked, whose name then led elsewhere: it waits; the program ends
    Installed,             // "Restauração realizada com sucesso!"
};

struct Result {
    Came came;
    QString detail{}; // the reason, the problem or what happened, as its box places it
    std::optional<restore_log::Entry> install{};
};

// Tells `result` of `copy`, which would have replaced the database at `database`, and settles the copy as the box
// says: sets it aside, takes it away once installed, or leaves it to wait. The one place each outcome is told.
// "Restauração realizada com sucesso!" only once the copy is taken away and the database's name still leads to the
// file it was installed into (this copy's hold, AppState::databaseLock).
RestoredCopyOutcome tellAndSettle(const Result& result, const JudgedCopy& copy, const QString& database);

// Completes, and tells in one box, what a program stopped while it set a copy aside or took it away left under the
// copy's name at `copyPath` (finishInterruptedMoves, platform/database_files.h): before any copy there is read, so
// that none is read with another's journal.
void finishSettingAside(const QString& copyPath);

// Sets the judged copy aside as Dados.BKR.recusado (numbered as every file set aside), its journal with it; what to
// tell of what could not be done, else empty. `target` is the name it takes.
QString setAsideRefused(const JudgedCopy& copy, QString* target);

// A path as the boxes show it.
QString shown(const QString& path);

} // namespace restored_copy
