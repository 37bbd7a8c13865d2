#include "core/restore_swap.h"

#include "core/copy_comparison.h"
#include "core/database_backup.h"
#include "core/database_connection.h"
#include "core/database_lock.h"
#include "core/restore_log.h"
#include "core/restored_copy.h"
#include "platform/committed_writes.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/file_identity.h"
#include "platform/file_sharing.h"
#include "platform/plain_file.h"
#include "platform/ui_host.h"

#include <QDir>
#include <QLocale>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

using database_backup::CheckedCopy;
using restored_copy::Came;
using restored_copy::JudgedCopy;
using restored_copy::Result;
using restored_copy::shown;

// One file under two names: a link, or Config.cfg naming the copy as the database.
bool sameFile(const QString& one, const QString& other) {
    const std::optional<FileIdentity> first = identityOf(one);
    return first && first == identityOf(other);
}

// The copy and its journal are the program's only as plain files; anything else is somebody else's.
QString strangerAt(const QString& copy) {
    const QString found = notAPlainFile(copy);
    if (!found.isEmpty()) return QStringLiteral("'%1' não é um arquivo comum: é %2").arg(shown(copy), found);
    const QString companion = strangeCompanionOf(copy);
    if (!companion.isEmpty())
        return QStringLiteral("'%1', ao lado da cópia restaurada, não é um arquivo comum: é %2")
            .arg(shown(companion), notAPlainFile(companion));
    return QString();
}

// The database in use as it was when the user was asked: what "Sim" replaces, and nothing else. Its writes are
// counted from that moment by SQLite itself, and its file is known by device and inode: no clock is read. What the
// question shows of it is read after the count began, so that any write the question does not show is counted.
struct DatabaseAsAsked {
    std::optional<FileIdentity> file; // none: there was no database to replace
    std::unique_ptr<CommittedWrites> writes;
    restore_log::Record record;

    explicit DatabaseAsAsked(const QString& database)
        : file(identityOf(database)), writes(file ? std::make_unique<CommittedWrites>(database) : nullptr),
          record(restore_log::recordOf(database)) {}
};

// What installing the checked copy would undo, read from it and the database in use in one read transaction.
copy_comparison::Comparison whatInstallingUndoes(const CheckedCopy& checked, const QString& database,
                                                 const DatabaseAsAsked& asked) {
    if (!asked.file) return copy_comparison::noDatabase();
    try {
        dao::Database inUse = dao::Database::open(database, databaseConnectString());
        return copy_comparison::compare(inUse, checked.checkedPath());
    } catch (const dao::DaoError& error) {
        return copy_comparison::unreadableDatabase(error.description());
    }
}

// A failure to check or install the copy, by its reason.
Result notInstalledNow(const VbError& error) {
    if (error.number() == dao::errors::kFileInUse) return {Came::InUse, afterColon(error.description())};
    if (error.number() == vb_errors::kDiskFull) return {Came::NoRoom, error.description()};
    return {Came::NotInstalledNow, afterColon(error.description())};
}

// What happened to the database since the question: nothing, when the name leads to the very file asked about and
// no write was committed to it. `copyAsAsked` says whether the copy was found as it was.
std::optional<Result> changedSinceTheQuestion(const JudgedCopy& copy, const QString& database,
                                              const DatabaseAsAsked& asked, bool copyAsAsked = true) {
    const std::optional<FileIdentity> now = identityOf(database);
    const bool sameFile = now == asked.file;
    const bool written = sameFile && asked.writes && asked.writes->changedSince();
    if (sameFile && !written && copyAsAsked) return std::nullopt;
    const restore_log::Record record = restore_log::recordOf(database);
    if (const std::optional<restore_log::Entry> installed = record.installOf(copy.digest()))
        if (!asked.record.installOf(copy.digest()))
            // A copy the other start left (it was stopped before it took it away) is set aside as any installed one.
            return Result{copy.underItsName() ? Came::InstalledAlready : Came::InstalledByAnother, {}, installed};
    if (sameFile && !written) return Result{Came::CopyChanged};
    const QString name = shown(database);
    QString what;
    if (!asked.file)
        what = QStringLiteral("o banco de dados '%1' foi criado ou posto na pasta").arg(name);
    else if (!sameFile)
        what = whatBecameOfTheName(database);
    else if (record.state == restore_log::Record::State::Read && record.entries != asked.record.entries) {
        const std::optional<restore_log::Entry> last = record.last();
        what = QStringLiteral("o banco de dados '%1' foi restaurado%2, por outra cópia do Horalis ou por outra "
                              "inicialização que instalou uma cópia")
                   .arg(name,
                        last && last->at ? QStringLiteral(" (em %1)").arg(restore_log::shown(*last->at)) : QString());
    } else
        what = QStringLiteral("foram gravados dados no banco de dados '%1' (por outra cópia do Horalis, aberta neste "
                              "ou em outro computador, por exemplo)")
                   .arg(name);
    return Result{Came::ChangedUnderQuestion, what};
}

// The user said "Sim": the database held alone, what it is now compared with what it was at the question, and, where
// nothing changed, the copy installed into the very file locked. Decided while held alone, told once the hold is
// shared again (the DatabaseHeldAlone goes before this returns): a box open while the database is held alone would
// keep every other start waiting on it. This start then holds the database shared, as every running copy does.
Result installAnswered(const JudgedCopy& copy, const QString& database, CheckedCopy& checked, DatabaseAsAsked& asked) {
    // The copy is read whole again before the lock, not under it, where every other start would wait the while; what
    // is installed is the working file checked before the question in any case.
    if (!copy.read->stillAt(copy.path)) return *changedSinceTheQuestion(copy, database, asked, false);
    std::unique_ptr<DatabaseHeldAlone> alone;
    if (asked.file) {
        QString whyNot;
        FileLock::Failure failure;
        alone = DatabaseHeldAlone::hold(database, &whyNot, &failure, DatabaseHeldAlone::Waiting::AsForABusyDatabase);
        if (!alone) {
            if (failure.kind == FileLock::Failure::Kind::HeldExclusive) return {Came::RestoreUnderWay};
            // Another start may have installed the copy, and runs on it now.
            if (std::optional<Result> changed = changedSinceTheQuestion(copy, database, asked)) return *changed;
            return {failure.kind == FileLock::Failure::Kind::HeldShared ? Came::InUse : Came::LockNotHad, whyNot};
        }
    }
    if (std::optional<Result> changed = changedSinceTheQuestion(copy, database, asked)) return *changed;
    asked.writes.reset(); // its connection is not kept open across the install
    try {
        std::unique_ptr<FileLock> made = checked.installInto(
            database, alone ? InstallTarget::ExistingFile : InstallTarget::NewFile, alone ? &alone->lock() : nullptr);
        if (made) alone = DatabaseHeldAlone::adopt(std::move(made));
    } catch (const VbError& error) {
        // Nothing was replaced; a database whose name leads elsewhere now was not opened to write, or refused so.
        if (alone && !alone->lock().isOn(database)) return {Came::NameMovedBeforeWrite, whatBecameOfTheName(database)};
        if (error.number() == vb_errors::kFileAlreadyExists)
            return changedSinceTheQuestion(copy, database, asked).value_or(notInstalledNow(error));
        return notInstalledNow(error);
    }
    if (!alone || !alone->lock().isOn(database)) return {Came::InstalledNameMoved};
    return {Came::Installed};
}

// "3,4 MB", "512 KB".
QString sizeText(int64_t bytes) {
    const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);
    if (bytes < (int64_t{1} << 20)) return QStringLiteral("%1 KB").arg(brazilian.toString((bytes + 1023) / 1024));
    return QStringLiteral("%1 MB").arg(brazilian.toString(double(bytes) / double(int64_t{1} << 20), 'f', 1));
}

// The one question a sound copy gets, "Não" the default: what the copy is, and what installing it would undo.
bool userWantsItInstalled(const JudgedCopy& copy, const CheckedCopy& checked, const QString& database,
                          const DatabaseAsAsked& asked) {
    const QString question =
        QStringLiteral("Há na pasta do programa uma cópia restaurada do banco de dados '%3', à espera de ser "
                       "instalada: '%1', de %2.\n\n%4\n\nDeseja instalar a cópia agora?")
            .arg(shown(copy.path), sizeText(copy.read->files.front().size), shown(database),
                 copy_comparison::questionText(whatInstallingUndoes(checked, database, asked)));
    return msgBox(question, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
}

// Why the copy cannot be read by this user, or at all (an errno); 0 when it can.
int whyUnreadable(const QString& copy, std::optional<FileIdentity>& file) {
    const int descriptor = openPlainFile(copy, O_RDONLY);
    if (descriptor < 0) return errno;
    file = identityOfOpen(descriptor);
    ::close(descriptor);
    return 0;
}

// No one replaces a database they cannot open: one this user's database password does not open, or that cannot be
// read now (busy beyond the wait, a disk error), waits for who can. Only a database SQLite cannot read as a database,
// damaged, which a restored copy may be put in place to mend, is replaced without being opened.
std::optional<Result> whyTheDatabaseIsNotToBeReplaced(const QString& database) {
    if (!identityOf(database)) return std::nullopt; // none: the copy becomes it
    try {
        dao::Database::open(database, databaseConnectString());
        return std::nullopt;
    } catch (const dao::DaoError& error) {
        switch (error.number()) {
        case dao::errors::kInvalidPassword:
            return Result{Came::OtherDatabasePassword};
        case dao::errors::kRecordLocked:
        case dao::errors::kFileInUse:
        case dao::errors::kDiskError:
        case dao::errors::kNoPermission:
            return Result{Came::NotInstalledNow,
                          QStringLiteral("o banco de dados atual, '%1', não pôde ser aberto (%2)")
                              .arg(shown(database), afterColon(error.description()))};
        default:
            return std::nullopt;
        }
    }
}

// The whole step up to the result its box tells: the copy checked, the access password and the question asked, and
// the copy installed on "Sim".
Result checkAskAndInstall(JudgedCopy& copy, const QString& database, const std::function<bool()>& accessGranted) {
    if (sameFile(copy.path, database)) return {Came::TheDatabaseItself};
    if (const QString stranger = strangerAt(copy.path); !stranger.isEmpty()) return {Came::NotAPlainFile, stranger};
    std::optional<FileIdentity> file;
    if (const int error = whyUnreadable(copy.path, file)) {
        if (error == ENOENT) return {Came::NothingThere};
        if (error == EACCES) return {Came::UnreadableByUser};
        return {Came::NotInstalledNow, QStringLiteral("não foi possível abri-la (%1)").arg(systemFailureText(error))};
    }
    copy.file = *file;
    if (std::optional<Result> notToBeReplaced = whyTheDatabaseIsNotToBeReplaced(database)) return *notToBeReplaced;
    std::optional<CheckedCopy> checked;
    try {
        checked = database_backup::readIntoWorkingFileAndCheck(copy.path, database);
    } catch (const database_backup::RefusedCopy& refused) {
        return {Came::Refused, refused.description()};
    } catch (const VbError& error) {
        return notInstalledNow(error);
    }
    copy.read = checked->asRead();
    copy.file = copy.read->files.front().identity;
    // After the password, which may be a while in coming: the question shows the data as they are when asked.
    if (!accessGranted()) return {Came::PasswordNotGiven};
    DatabaseAsAsked asked(database);
    if (const std::optional<restore_log::Entry> installed = asked.record.installOf(copy.digest()))
        return {Came::InstalledAlready, {}, installed};
    if (!userWantsItInstalled(copy, *checked, database, asked)) return {Came::AnsweredNo};
    return installAnswered(copy, database, *checked, asked);
}

} // namespace

RestoredCopyOutcome putRestoredCopyInPlace(const QString& restoredCopy, const QString& database,
                                           const std::function<bool()>& accessGranted) {
    restored_copy::finishSettingAside(restoredCopy);
    const std::optional<FileIdentity> there = identityOfName(restoredCopy);
    if (!there) return RestoredCopyOutcome::GoOn;
    JudgedCopy copy{restoredCopy, *there};
    const Result result = checkAskAndInstall(copy, database, accessGranted);
    return restored_copy::tellAndSettle(result, copy, database);
}

QString setAsideCopyOlderThanThisRestore(const QString& programFolder, const QString& database) {
    const QString path = QDir(programFolder).filePath(kRestoredCopyName);
    // A journal a stopped setting aside left under the copy's name goes with its own copy, not with this one.
    finishInterruptedMoves(path, FileSharing::WithFolder);
    const std::optional<FileIdentity> file = identityOfName(path);
    if (!file || sameFile(path, database) || !strangerAt(path).isEmpty()) return QString();
    QString target;
    const QString notDone = restored_copy::setAsideRefused(JudgedCopy{path, *file}, &target);
    if (!notDone.isEmpty())
        return notDone + QStringLiteral(" A cópia não será instalada sem que se pergunte antes se ela deve desfazer "
                                        "esta restauração.");
    return QStringLiteral("A cópia restaurada '%1', que aguardava na pasta do programa, foi guardada como '%2' e não "
                          "será instalada: ela desfaria esta restauração.")
        .arg(shown(path), shown(target));
}
