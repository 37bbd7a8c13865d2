#include "core/restored_copy_step.h"

#include "core/copy_comparison.h"
#include "core/database_backup.h"
#include "core/database_connection.h"
#include "core/database_file_kind.h"
#include "core/database_lock.h"
#include "core/restore_log.h"
#include "core/restored_copy_reading.h"
#include "core/work_in_progress.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/database_snapshot.h"
#include "platform/failure_texts.h"
#include "platform/file_identity.h"
#include "platform/free_space.h"
#include "platform/plain_file.h"
#include "platform/ui_host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

namespace {

using restored_copy::HeldCopy;
using restored_copy::Outcome;
using restored_copy::Result;
using restored_copy::shown;

// Why the copy is left as it is, unread: it is the database itself (by a link, or Config.cfg naming it), it or what
// lies beside it is no plain file, or a journal or log beside it is another account's, which may not be the copy's.
std::optional<Result> whyLeftAsItIs(const HeldCopy& copy, const std::optional<FileIdentity>& database) {
    const QString path = copy.path();
    if (database && leadsTo(path, *database, Link::Followed)) return Result{Outcome::TheDatabaseItself};
    const QString another = companionOfAnother(path);
    for (const QString& file : QStringList{path} + companionsOf(path))
        if (const QString found = notAPlainFile(file); !found.isEmpty())
            return Result{Outcome::NotAPlainFile,
                          QStringLiteral("'%1'%3 não é um arquivo comum: é %2")
                              .arg(shown(file), found,
                                   file == path ? QString() : QStringLiteral(", ao lado da cópia restaurada"))};
    if (!another.isEmpty()) return Result{Outcome::CompanionOfAnother, another};
    return std::nullopt;
}

// A failure to check or install the copy, by its reason.
Result notInstalledNow(const VbError& error) {
    if (error.number() == dao::errors::kFileInUse) return {Outcome::InUse, afterColon(error.description())};
    if (error.number() == vb_errors::kDiskFull) return {Outcome::NoRoom, error.description()};
    return {Outcome::NotInstalledNow, afterColon(error.description())};
}

// Why the copy cannot be read by this user, or at all; none when it can, and is held open from now on. VbError where
// a journal or log beside it cannot be opened.
std::optional<Result> whyUnreadable(HeldCopy& copy, const QString& label) {
    const int error = copy.open(label);
    if (error == 0) return std::nullopt;
    if (error == ENOENT) return Result{Outcome::NothingThere};
    if (error == EACCES) return Result{Outcome::UnreadableByUser};
    return Result{Outcome::NotInstalledNow,
                  QStringLiteral("não foi possível abri-la (%1)").arg(systemFailureText(error))};
}

// The database in use copied page for page beside the checked copy, what the question compares the copy with.
const QString kDatabaseCopied = QStringLiteral("Dados-atual.mdb");

// The database in use as this start found it, through one connection opened once, and the checked copy that would
// replace it. Its file is known by device and inode, and its writes are counted by SQLite itself (PRAGMA data_version,
// which any other connection's commit changes, on this computer or another): no clock is read.
class DatabaseInUse {
public:
    explicit DatabaseInUse(QString path) : m_path(std::move(path)), m_file(identityOfName(m_path)) {}

    const QString& path() const { return m_path; }
    const std::optional<FileIdentity>& file() const { return m_file; }
    bool exists() const { return m_file.has_value(); }
    // Why it could not be opened, where open() tried.
    std::optional<QString> unopened() const {
        if (!m_looked || m_connection) return std::nullopt;
        return afterColon(whyNotOpened());
    }

    // Opens the connection; why the database is not to be replaced now, where it is not: no one replaces a database
    // they cannot open, save what a back-up may take the place of (core/database_file_kind.h), which a restored copy
    // may be put in place to mend; nor puts a copy where no database is beside a journal a database of that name left.
    std::optional<Result> open() {
        if (!m_file) {
            try {
                requireNoJournalBeside(m_path);
            } catch (const VbError& error) {
                return Result{Outcome::NotInstalledNow, afterColon(error.description())};
            }
            return std::nullopt;
        }
        m_found = whatLiesAt(m_path, databaseConnectString());
        m_looked = true;
        if (m_found.kind == DatabaseKind::Sound) m_connection = std::move(m_found.connection);
        if (m_found.kind == DatabaseKind::ReadFailed || m_found.kind == DatabaseKind::OtherVersion)
            return Result{Outcome::NotInstalledNow,
                          QStringLiteral("o banco de dados atual não pode ser substituído agora, pois %1")
                              .arg(afterColon(describedKind(m_found, m_path)))};
        if (!m_found.refusal) return std::nullopt;
        switch (m_found.refusal->number()) {
        case dao::errors::kInvalidPassword:
            return Result{Outcome::OtherDatabasePassword};
        case dao::errors::kRecordLocked:
        case dao::errors::kFileInUse:
        case dao::errors::kNoPermission:
            return Result{Outcome::NotInstalledNow,
                          QStringLiteral("o banco de dados atual, '%1', não pôde ser aberto (%2)")
                              .arg(shown(m_path), afterColon(m_found.refusal->description()))};
        default:
            return std::nullopt;
        }
    }

    void toBeReplacedBy(database_backup::CheckedCopy checked) { m_checked.emplace(std::move(checked)); }

    // From now on what others commit is counted. The count of writes, the record of restores and every page of the
    // database, copied beside the checked copy, are read in one read transaction, which holds others' saves no longer
    // than a back-up does. VbError 61 where the temporary folder's disk has no room for the pages.
    void watchFromNow() {
        WorkingFolder& folder = m_checked->folder();
        const QString temporary = QFileInfo(folder.path()).absolutePath();
        try {
            std::optional<dao::ReadTransaction> oneMoment;
            if (m_connection) oneMoment.emplace(*m_connection);
            m_writes = writesCounted();
            m_record = recordNow();
            if (!m_connection) return;
            requireRoom(temporary, QStringLiteral("copiar '%1'").arg(shown(m_path)),
                        database_backup::pageCountsOf(*m_connection).bytes(),
                        database_backup::roomKeptOn(temporary, m_path));
            QFile made;
            if (!folder.makeFile(kDatabaseCopied, made))
                throw VbError(vb_errors::kPathFileAccessError, QStringLiteral("Não foi possível copiar o banco de "
                                                                              "dados: %1")
                                                                   .arg(systemFailureText(errno)));
            snapshotFrom(*m_connection, folder.filePath(kDatabaseCopied));
        } catch (const VbError& error) {
            folder.removeFile(kDatabaseCopied);
            if (error.number() == vb_errors::kDiskFull) throw;
            // The question tells it, naming the temporary folder, never the working file.
            m_notCopied = afterColon(error.description()).replace(folder.filePath(kDatabaseCopied), shown(temporary));
        }
    }
    const restore_log::Record& recordAsAsked() const { return m_record; }

    // What installing the checked copy would undo, read from it and the pages copied at the watch, which go once read.
    copy_comparison::Comparison compared(const std::function<void()>& stillWorking) {
        using State = copy_comparison::Comparison::State;
        if (!m_file) return {.state = State::NoDatabase};
        if (!m_connection) return {.state = State::DatabaseUnreadable, .why = whyUnread()};
        if (m_notCopied) return {.state = State::CopyNotCompared, .why = *m_notCopied};
        const QString copied = m_checked->folder().filePath(kDatabaseCopied);
        copy_comparison::Comparison comparison;
        try {
            dao::Database database = dao::Database::openReadOnly(copied);
            comparison = copy_comparison::compare(database, m_checked->checkedPath(), stillWorking);
        } catch (const dao::DaoError& error) {
            comparison = {.state = State::DatabaseUnreadable, .why = error.description()};
        }
        m_checked->folder().removeFile(kDatabaseCopied);
        comparison.why.replace(copied, shown(m_path)); // the database the user knows, never the working file
        return comparison;
    }

    // What happened to the database since the question: nothing, when the name leads to the very file asked about and
    // no write was committed to it. `copy` is the copy asked about, `copyAsAsked` whether it was found as it was.
    std::optional<Result> changedSinceTheQuestion(const HeldCopy& copy, bool copyAsAsked = true) {
        const bool theFileAsked = stillTheFileAsked();
        const bool written = theFileAsked && m_file && writesCounted() != m_writes;
        if (theFileAsked && !written && copyAsAsked) return std::nullopt;
        const restore_log::Record record = recordNow();
        if (const std::optional<restore_log::Entry> installed = record.installOf(copy.digest()))
            if (!m_record.installOf(copy.digest()))
                // One the other start left (stopped before it took it away) is set aside as any installed one.
                return Result{
                    copy.underItsName() ? Outcome::InstalledAlready : Outcome::InstalledByAnother, {}, installed};
        if (theFileAsked && !written) return Result{Outcome::CopyChanged};
        return Result{Outcome::ChangedUnderQuestion, whatChanged(theFileAsked, record)};
    }

    // Installs the checked copy, through the connection of the question, into the file `alone` holds; what a back-up
    // may take the place of is replaced whole, kept beside first, and one that could not be opened then for another
    // reason is opened again. Where there was no database, the copy becomes it, and `alone` holds it from then on.
    // What a box of success tells of the copy kept of what was replaced; empty where nothing was.
    QString install(std::unique_ptr<DatabaseHeldAlone>& alone) {
        if (!alone) {
            alone = DatabaseHeldAlone::adopt(m_checked->becomeDatabaseAt(m_path));
            return QString();
        }
        if (!m_connection && m_found.replaceableWhole())
            return whereReplacedFileIsKept(m_checked->installOver(m_path, alone->lock(), m_found.kind));
        if (!m_connection) m_connection.emplace(dao::Database::open(m_path, databaseConnectString()));
        m_checked->installInto(*m_connection, alone->lock());
        return QString();
    }

private:
    // SQLite's count of the writes committed to the file, as this connection sees it; a file that could not be read is
    // counted as what it is now: none while it still cannot be read, one once it can.
    std::optional<int64_t> writesCounted() {
        try {
            if (m_connection)
                return m_connection->OpenRecordset(QStringLiteral("PRAGMA data_version"))
                    .Fields(0)
                    .Value()
                    .toLongLong();
            dao::Database::open(m_path, databaseConnectString());
            return 1;
        } catch (const dao::DaoError&) {
            return std::nullopt;
        }
    }

    // Whether the name leads where it led at the question: to the file asked about, or to nothing.
    bool stillTheFileAsked() const { return m_file ? leadsTo(m_path, *m_file, Link::Itself) : !identityOfName(m_path); }

    restore_log::Record recordNow() {
        if (m_connection && stillTheFileAsked()) return restore_log::recordIn(*m_connection);
        return restore_log::recordOf(m_path);
    }

    QString whatChanged(bool theFileAsked, const restore_log::Record& record) const {
        const QString name = shown(m_path);
        if (!m_file) return QStringLiteral("o banco de dados '%1' foi criado ou posto na pasta").arg(name);
        if (!theFileAsked) return whatBecameOfTheName(m_path);
        if (record.state == restore_log::Record::State::Read && record.entries != m_record.entries)
            return QStringLiteral("o banco de dados '%1' foi restaurado%2, por outra cópia do Horalis ou por outra "
                                  "inicialização que instalou uma cópia")
                .arg(name, restore_log::shownWhen(record.last(), QStringLiteral(" (em %1)")));
        return QStringLiteral("foram gravados dados no banco de dados '%1' (por outra cópia do Horalis, aberta neste "
                              "ou em outro computador, por exemplo)")
            .arg(name);
    }

    // Why the database in use could not be read for the question; of a file that is no database of this version's,
    // what it is, and that the copy writes over it.
    QString whyUnread() const {
        if (m_found.refusal || m_found.kind == DatabaseKind::Damaged || m_found.kind == DatabaseKind::CallsProgram)
            return whyNotOpened();
        return whyNotOpened() +
               QStringLiteral(" A cópia será instalada sobre esse arquivo, depois que ele for guardado ao lado, com "
                              "outro nome.");
    }

    // Why the program could not open the database in use, in SQLite's words or as what it is.
    QString whyNotOpened() const {
        if (m_found.refusal) return m_found.refusal->description();
        if (m_found.kind == DatabaseKind::Damaged || m_found.kind == DatabaseKind::CallsProgram) return m_found.why;
        return describedKind(m_found, m_path);
    }

    QString m_path;
    std::optional<FileIdentity> m_file; // none: there was no database to replace
    std::optional<dao::Database> m_connection;
    DatabaseFound m_found;
    bool m_looked = false; // whether open() looked at what lies under the name
    std::optional<database_backup::CheckedCopy> m_checked;
    std::optional<int64_t> m_writes;
    restore_log::Record m_record;
    std::optional<QString> m_notCopied; // why the database could not be copied at the watch
};

// The user said "Sim": the database held alone, what it is now compared with what it was at the question, and, where
// nothing changed, the copy installed into the very file locked. Told once the hold is shared again (the
// DatabaseHeldAlone goes before this returns): a box open meanwhile would keep every other start waiting on it.
Result installAnswered(const HeldCopy& copy, DatabaseInUse& database) {
    // The copy is read whole again before the lock, not under it, where every other start would wait the while; what
    // is installed is the working file checked before the question in any case.
    if (!copy.stillAsRead()) return *database.changedSinceTheQuestion(copy, false);
    std::unique_ptr<DatabaseHeldAlone> alone;
    if (database.exists()) {
        QString whyNot;
        FileLock::Failure failure;
        alone =
            DatabaseHeldAlone::hold(database.path(), &whyNot, &failure, DatabaseHeldAlone::Waiting::AsForABusyDatabase);
        if (!alone) {
            if (failure.kind == FileLock::Failure::Kind::HeldExclusive) return {Outcome::RestoreUnderWay};
            // Another start may have installed the copy, and runs on it now.
            if (std::optional<Result> changed = database.changedSinceTheQuestion(copy)) return *changed;
            if (failure.kind == FileLock::Failure::Kind::HeldShared) return {Outcome::InUse, whyNot};
            return {Outcome::NotInstalledNow,
                    QStringLiteral("não foi possível obter a trava do banco de dados, pois %1").arg(whyNot)};
        }
    }
    if (std::optional<Result> changed = database.changedSinceTheQuestion(copy)) return *changed;
    QString kept;
    try {
        kept = database.install(alone);
    } catch (const VbError& error) {
        // Nothing was replaced; a database whose name leads elsewhere now was not opened to write, or refused so.
        if (alone && !databaseNameLeadsToTheFileHeld(database.path()))
            return {Outcome::NameMovedBeforeWrite, whatBecameOfTheName(database.path())};
        if (error.number() == vb_errors::kFileAlreadyExists)
            return database.changedSinceTheQuestion(copy).value_or(notInstalledNow(error));
        return notInstalledNow(error);
    }
    if (!databaseNameLeadsToTheFileHeld(database.path()))
        return {Outcome::InstalledNameMoved, whatBecameOfTheName(database.path())};
    return {Outcome::Installed, kept};
}

// The whole step up to the result its box tells: the copy checked, the access password and the one question asked,
// "Não" the default, and the copy installed on "Sim". The boxes and the window name the copy `label`.
Result checkAskAndInstall(HeldCopy& copy, const QString& label, DatabaseInUse& database,
                          const std::function<bool()>& accessGranted) {
    if (std::optional<Result> leftAlone = whyLeftAsItIs(copy, database.file())) return *leftAlone;
    try {
        if (std::optional<Result> unreadable = whyUnreadable(copy, label)) {
            // Its box says whether the program can go on with the data in use.
            if (unreadable->outcome == Outcome::UnreadableByUser) database.open();
            return *unreadable;
        }
        // Before a byte is read: the same copy, untouched, is neither read nor asked about again.
        if (restored_copy::toldAsStaying(copy)) return {Outcome::ToldBefore};
        if (std::optional<Result> notToBeReplaced = database.open()) return *notToBeReplaced;
        const WorkInProgress reading(QStringLiteral("Lendo e verificando a cópia restaurada '%1'…").arg(label));
        database.toBeReplacedBy(restored_copy::readAndCheck(copy, label, database.path()));
    } catch (const database_backup::RefusedCopy& refused) {
        return {Outcome::Refused, refused.description()};
    } catch (const VbError& error) {
        return notInstalledNow(error);
    }
    // After the password, which may be a while in coming: the question shows the data as they are when asked.
    if (!accessGranted()) return {Outcome::PasswordNotGiven};
    copy_comparison::Comparison comparison;
    {
        WorkInProgress comparing(
            QStringLiteral("Comparando a cópia restaurada '%1' com o banco de dados atual…").arg(label));
        try {
            database.watchFromNow();
        } catch (const VbError& error) {
            return notInstalledNow(error);
        }
        if (const std::optional<restore_log::Entry> installed = database.recordAsAsked().installOf(copy.digest()))
            return {Outcome::InstalledAlready, {}, installed};
        comparison = database.compared([&] { comparing.stillWorking(); });
    }
    const QString question =
        QStringLiteral("Há na pasta do programa uma cópia restaurada do banco de dados '%3', à espera de ser "
                       "instalada: '%1', de %2.\n\n%4\n\nDeseja instalar a cópia agora?")
            .arg(label, shownSize(copy.size()), shown(database.path()), copy_comparison::questionText(comparison));
    if (msgBox(question, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes)
        return {Outcome::AnsweredNo};
    return installAnswered(copy, database);
}

// The copy at `path` as the step holds it, once a stopped setting aside is finished; none where nothing is there.
std::optional<HeldCopy> copyAt(const QString& path) {
    if (!restored_copy::finishStoppedSettingAside(path)) return std::nullopt;
    return HeldCopy::foundAt(path);
}

} // namespace

AfterRestoredCopy putRestoredCopyInPlace(const QString& restoredCopy, const QString& database,
                                         const std::function<bool()>& accessGranted) {
    std::optional<HeldCopy> copy = copyAt(restoredCopy);
    if (!copy) return AfterRestoredCopy::GoOn;
    const QString label = shown(restoredCopy);
    DatabaseInUse inUse(database);
    const Result result = checkAskAndInstall(*copy, label, inUse, accessGranted);
    return restored_copy::tellAndConclude(result, *copy, label, {database, inUse.exists(), inUse.unopened()});
}

QString setAsideCopyThatWouldUndoThisRestore(const QString& programFolder, const QString& database) {
    // A journal a stopped setting aside left under the copy's name goes with its own copy, not with this one.
    const std::optional<HeldCopy> copy = copyAt(QDir(programFolder).filePath(kRestoredCopyName));
    if (!copy || whyLeftAsItIs(*copy, identityOf(database))) return QString();
    const QString told = restored_copy::setAsideRefused(*copy, shown(copy->path()));
    if (!copy->underItsName()) return told;
    return told + QStringLiteral(" A cópia não será instalada sem que se pergunte antes se ela deve desfazer esta "
                                 "restauração.");
}
