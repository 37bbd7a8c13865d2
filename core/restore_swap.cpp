#include "core/restore_swap.h"

#include "core/access_password.h"
#include "core/app_state.h"
#include "core/database_check.h"
#include "core/database_connection.h"
#include "core/database_lock.h"
#include "core/frmSenha.h"
#include "core/planner_statistics.h"
#include "core/waiting_restore.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/database_files.h"
#include "platform/database_snapshot.h"
#include "platform/failure_texts.h"
#include "platform/file_replace.h"
#include "platform/plain_file.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// The two names a waiting restore's copy has: where the restore window leaves it, and where a start installs it from.
struct CopyNames {
    explicit CopyNames(const QString& restoredCopy)
        : waiting(restoredCopy), installing(restoredCopy + kInstallingCopySuffix) {}
    QString waiting;
    QString installing;
};

// What a start tells of the restore once it has let go of the database's exclusive lock, so that a copy started
// meanwhile does not wait on a box: boxes, that the restore waits and why, or that the program ends.
struct Told {
    std::vector<std::pair<QString, int>> boxes; // text and style
    QString waitsBecause;
    bool programEnds = false; // the password prompt before a question was refused or left

    void box(QString text, int style) { boxes.emplace_back(std::move(text), style); }
};

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The file at `path` itself (a link is not followed); none when nothing is there.
std::optional<std::pair<dev_t, ino_t>> identityOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return std::make_pair(status.st_dev, status.st_ino);
}

bool isThere(const QString& path) {
    return identityOf(path).has_value();
}

// The name a copy set aside takes: its own with `suffix`, then "-2", "-3" and on, the first that neither a file nor
// a journal holds (a link or a folder of that name included), so an earlier one is never written over.
bool isFree(const QString& name) {
    return !isThere(name) && companionsOf(name).isEmpty();
}

// Moves the copy at `from`, and its journal, to the new name `to`; false, with errno, when it stays where it was. A
// journal under the new name belongs to no file (a start stopped between moving a copy and its journal left it) and
// would be rolled into the copy at its first open, so it goes first; a journal that cannot follow its copy brings it
// back.
bool moveCopy(const QString& from, const QString& to) {
    if (!removeCompanions(to) || !moveToNewName(from, to, FileSharing::WithFolder)) return false;
    if (moveCompanions(from, to, FileSharing::WithFolder)) return true;
    const int error = errno;
    if (moveToNewName(to, from, FileSharing::WithFolder)) moveCompanions(to, from, FileSharing::WithFolder);
    errno = error;
    return false;
}

// What became of a copy set aside.
struct SetAside {
    bool done = false;
    QString said; // to tell the user
};

// Sets the copy at `copy` aside under the waiting copy's name with `suffix`, its journal beside it.
SetAside setAside(const QString& copy, const CopyNames& names, const QString& suffix) {
    const QString base = names.waiting + suffix;
    QString target = base;
    for (int n = 2;; ++n) {
        if (isFree(target)) {
            if (moveToNewName(copy, target, FileSharing::WithFolder)) break;
            if (errno != EEXIST)
                return {false, QStringLiteral("A cópia não pôde ser renomeada para '%1' (%2)")
                                   .arg(shown(target), systemFailureText(errno))};
        }
        target = base + QStringLiteral("-%1").arg(n);
    }
    forgetWaitingRestore();
    if (!moveCompanions(copy, target, FileSharing::WithFolder))
        return {true, QStringLiteral("A cópia foi guardada como '%1' e não será usada, mas o diário de transação dela "
                                     "ficou ao lado de '%2' (%3).")
                          .arg(shown(target), shown(copy), systemFailureText(errno))};
    return {true, QStringLiteral("A cópia foi guardada como '%1' e não será usada.").arg(shown(target))};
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

QString strangerAtCopy(const CopyNames& names) {
    const QString atWaiting = strangerAt(names.waiting);
    return atWaiting.isEmpty() ? strangerAt(names.installing) : atWaiting;
}

// A failure's description, to follow a colon inside a sentence of its own.
QString afterColon(QString description) {
    if (description.size() > 1 && description.at(1).isLower()) description[0] = description.at(0).toLower();
    if (description.endsWith(QLatin1Char('.'))) description.chop(1);
    return description;
}

// Whether an access password keeps the data at `database`; none when that cannot be read.
std::optional<bool> hasAccessPassword(const QString& database) {
    try {
        dao::Database data = dao::Database::open(database, databaseConnectString());
        dao::Recordset config = data.OpenRecordset(QStringLiteral("Config"));
        return !access_password::stored(config).isEmpty();
    } catch (const VbError&) {
        return std::nullopt;
    }
}

// Whether a question about the restore may be asked at this start.
enum class MayAsk { Yes, No, ProgramEnds };

// A question that decides what becomes of the restore is for someone who may use the data: where an access
// password is set, it is given first (the main window then does not ask it again). Refused or abandoned, the
// program ends (ValidaSenha) and nothing is asked; data whose password cannot be read get no question either, and
// the restore waits as it was.
MayAsk mayAskAboutTheRestore(const QString& database) {
    if (appState().SenhaOK) return MayAsk::Yes;
    const std::optional<bool> password = hasAccessPassword(database);
    if (!password) return MayAsk::No;
    if (!*password || modHoralis::ValidaSenha(true)) return MayAsk::Yes;
    return MayAsk::ProgramEnds;
}

// The user cancelled the waiting restore at `copy`: it is set aside under a name that says so. One that cannot be
// still waits, and its install asks, as the user did not want it, where that can be recorded.
QString cancelled(const QString& copy, const CopyNames& names) {
    const SetAside aside = setAside(copy, names, kCancelledCopySuffix);
    if (aside.done) return QStringLiteral("A restauração foi cancelada. ") + aside.said;
    QString why = aside.said; // "A cópia não pôde…", here after a colon
    why[0] = why.at(0).toLower();
    const QString notCancelled =
        QStringLiteral("A restauração não foi cancelada: %1. Ela continua aguardando").arg(why);
    if (askBeforeInstallingRestore())
        return notCancelled + QStringLiteral(", e o Horalis perguntará outra vez antes de instalá-la.");
    return notCancelled + QStringLiteral(", e será instalada na primeira vez que o Horalis for iniciado sem nenhuma "
                                         "outra cópia aberta; peça a quem pode gravar na pasta do programa que a "
                                         "cancele.");
}

// The restore waits; the user reads what that means, and may cancel it. The database's lock is held shared while
// the box is open, so that no start installs the restore meanwhile, and only the copy the box told of is cancelled.
// False when the program ends instead.
bool tellRestoreWaits(const CopyNames& names, const QString& database, const QString& reason) {
    FileLock::Failure failure;
    const std::unique_ptr<FileLock> holding = takeDatabaseLock(database, FileLock::Mode::Shared, nullptr, &failure);
    if (!holding && failure.kind == FileLock::Failure::Kind::HeldExclusive) {
        endWhileAnotherCopyInstalls();
        return false;
    }
    const MayAsk mayAsk = mayAskAboutTheRestore(database);
    if (mayAsk != MayAsk::Yes) return mayAsk != MayAsk::ProgramEnds;
    const auto toldOf = identityOf(names.waiting);
    if (!toldOf) return true;         // another start dealt with it while this one waited
    noteWaitingRestoreTold(database); // unrecorded, the install asks all the same, as this box says it will
    const int answer = msgBox(
        QStringLiteral("Uma restauração de back-up aguarda para substituir os dados ('%1').\n\n%2.\n\n"
                       "Ela substituirá os dados na primeira vez que o Horalis for iniciado sem nenhuma outra cópia "
                       "aberta, e tudo o que for digitado até lá será substituído pelos dados do back-up (antes de "
                       "instalá-la, o Horalis perguntará se os dados foram alterados depois deste aviso).\n\n"
                       "Deseja cancelar esta restauração? A cópia restaurada será guardada como '%3' e não será "
                       "usada; os dados atuais continuam.")
            .arg(shown(names.waiting), reason, shown(names.waiting + kCancelledCopySuffix)),
        vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    if (answer != vb::vbYes) return true;
    if (identityOf(names.waiting) != toldOf) {
        msgBox(QStringLiteral("A restauração não foi cancelada: enquanto esta pergunta estava aberta, outra "
                              "restauração de back-up tomou o lugar dela em '%1', e é ela que aguarda agora.")
                   .arg(shown(names.waiting)),
               vb::vbOKOnly | vb::vbExclamation);
        return true;
    }
    msgBox(cancelled(names.waiting, names), vb::vbOKOnly | vb::vbInformation);
    return true;
}

enum class Decision { Install, Cancelled, NotAsked, ProgramEnds };

// Whether the install may go on over the database as it stands. The user answers for the database as it was when
// the question showed: a save made while it was open is asked about again.
Decision decideOverLaterData(const CopyNames& names, const QString& database, Told& told) {
    if (!QFileInfo::exists(database)) return Decision::Install; // no data to lose
    SinceTold since = waitingRestoreSinceTold(database);
    while (since != SinceTold::Unchanged) {
        switch (mayAskAboutTheRestore(database)) {
        case MayAsk::Yes:
            break;
        case MayAsk::No:
            return Decision::NotAsked;
        case MayAsk::ProgramEnds:
            return Decision::ProgramEnds;
        }
        const QString asked = databaseFingerprint(database);
        const QString what =
            since == SinceTold::Changed
                ? QStringLiteral("os dados atuais foram alterados depois do aviso de que ela aguardava")
                : QStringLiteral("não há registro de quando ela foi feita, e os dados atuais podem "
                                 "ter sido alterados depois disso");
        const int answer =
            msgBox(QStringLiteral("Uma restauração de back-up aguarda para substituir os dados ('%1'), mas %2. "
                                  "Instalada, ela substituirá também o que foi digitado desde então.\n\n"
                                  "Deseja instalar a restauração agora?\n\n"
                                  "Não: a cópia restaurada será guardada como '%3' e não será usada; os dados atuais "
                                  "continuam.")
                       .arg(shown(names.waiting), what, shown(names.waiting + kCancelledCopySuffix)),
                   vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
        if (answer != vb::vbYes) {
            told.box(cancelled(names.installing, names), vb::vbOKOnly | vb::vbInformation);
            return Decision::Cancelled;
        }
        since = databaseFingerprint(database) == asked ? SinceTold::Unchanged : SinceTold::Changed;
    }
    return Decision::Install;
}

// The copy goes back to wait under its own name, unless a newer restore took that name meanwhile: then the newer
// one is what the user restored last, and this one goes. One that cannot move stays under the installing name, where
// the next start finds it.
void putBack(const CopyNames& names) {
    if (isThere(names.waiting))
        removeWaitingCopy(names.installing, nullptr);
    else
        moveCopy(names.installing, names.waiting);
}

// A start stopped (killed, or the power cut) after it moved the copy to its installing name left it there. Whether
// that start's install went through is read from the files, with both journals rolled back: a database that carries
// the copy's mark is the copy installed, whatever was written into it since.
void resumeStoppedInstall(const CopyNames& names, const QString& database, Told& told) {
    try {
        dropPlannerStatistics(names.installing); // its first open for writing rolls the copy's journal back
    } catch (const VbError&) {
        // A copy that cannot be opened carries no mark the database could have; its check will say why.
    }
    settleDatabaseJournal(database);
    if (!installedFrom(database, names.installing)) {
        putBack(names);
        return;
    }
    forgetWaitingRestore();
    QString whyNotRemoved;
    const bool removed = removeWaitingCopy(names.installing, &whyNotRemoved);
    told.box(
        QStringLiteral("Restauração realizada com sucesso!\n\nO Horalis foi interrompido logo depois de instalar "
                       "a restauração do back-up; os dados em uso já são os do back-up.") +
            (removed ? QString() : QStringLiteral("\n\nHouve uma falha parcial na restauração.\n") + whyNotRemoved),
        vb::vbOKOnly | vb::vbInformation);
}

// The install itself, under the database's exclusive lock: the waiting copy is taken to its installing name, checked
// there, marked and installed from there.
void installUnderLock(const CopyNames& names, const QString& database, Told& told) {
    if (!moveCopy(names.waiting, names.installing)) {
        told.waitsBecause = QStringLiteral("Ela não pode ser instalada agora: não foi possível renomear '%1' (%2)")
                                .arg(shown(names.waiting), systemFailureText(errno));
        return;
    }
    // The statistics go before the check, so that the file checked is the file installed. This first open for writing
    // also rolls back what a start stopped before left in the copy's journal.
    std::optional<QString> notPrepared;
    try {
        dropPlannerStatistics(names.installing);
    } catch (const VbError& error) {
        notPrepared = error.description();
    }
    const DatabaseCheck check = checkRestorableDatabase(names.installing);
    if (!check.ok) {
        const SetAside aside = setAside(names.installing, names, kRefusedCopySuffix);
        told.box(
            QStringLiteral("A cópia restaurada 'Dados.BKR' não foi usada; os dados atuais continuam os mesmos.\n\n") +
                check.problem + QStringLiteral("\n\n") + aside.said +
                (aside.done ? QString()
                            : QStringLiteral("; ela será verificada outra vez na próxima inicialização, até que "
                                             "seja apagada ou renomeada.")),
            vb::vbOKOnly | vb::vbCritical);
        return;
    }
    if (notPrepared) {
        putBack(names);
        told.waitsBecause = QStringLiteral("Ela não pode ser instalada agora: %1").arg(afterColon(*notPrepared));
        return;
    }
    switch (decideOverLaterData(names, database, told)) {
    case Decision::Install:
        break;
    case Decision::Cancelled:
        return;
    case Decision::NotAsked:
        putBack(names);
        return;
    case Decision::ProgramEnds:
        putBack(names);
        told.programEnds = true;
        return;
    }
    // Into the file in use, never a new file renamed over it: other computers keep their handle on
    // the file they opened, and must read and write the restored data through it. The mark, in the header alone, is
    // how a start after a stop here tells whether the install went through.
    try {
        markCopyForInstall(names.installing, database);
        installDatabase(names.installing, database);
    } catch (const VbError& error) {
        putBack(names);
        told.waitsBecause = QStringLiteral("Ela não pôde ser instalada agora: %1").arg(afterColon(error.description()));
        return;
    }
    forgetWaitingRestore();
    appState().SenhaOK = false; // the restored data keep their own access password
    QString whyNotRemoved;
    if (!removeWaitingCopy(names.installing, &whyNotRemoved))
        told.box(QStringLiteral("Houve uma falha parcial na restauração.\n") + whyNotRemoved,
                 vb::vbOKOnly | vb::vbExclamation);
    else
        told.box(QStringLiteral("Restauração realizada com sucesso!"), vb::vbOKOnly | vb::vbInformation);
}

} // namespace

bool restoreWaits(const QString& restoredCopy) {
    const CopyNames names(restoredCopy);
    return isThere(names.waiting) || isThere(names.installing);
}

void endWhileAnotherCopyInstalls() {
    msgBox(QStringLiteral("Outra cópia do Horalis está instalando uma restauração de back-up neste banco de dados, "
                          "que pode substituir os dados.\n\nInicie o Horalis outra vez quando ela terminar."),
           vb::vbOKOnly | vb::vbExclamation);
    uiHost().endProgram();
}

bool installRestoredCopy(const QString& restoredCopy, const QString& database) {
    const CopyNames names(restoredCopy);
    const QString stranger = strangerAtCopy(names);
    if (!stranger.isEmpty()) {
        msgBox(stranger +
                   QStringLiteral(". A restauração não foi instalada, e nada foi apagado nem alterado; remova-o ou "
                                  "renomeie-o para que este aviso não se repita."),
               vb::vbOKOnly | vb::vbCritical);
        return true;
    }
    QString whyNot;
    FileLock::Failure failure;
    // Held while the copy is worked on and while the user decides whether to install it: one start at a time.
    std::unique_ptr<FileLock> exclusive = takeDatabaseLock(database, FileLock::Mode::Exclusive, &whyNot, &failure);
    if (!exclusive) {
        if (failure.kind == FileLock::Failure::Kind::HeldExclusive) {
            endWhileAnotherCopyInstalls();
            return false;
        }
        // A copy only a stopped start left under the installing name waits for a start that can take the lock: that
        // one reads from the files whether it was installed, and asks before replacing anything typed meanwhile.
        if (!isThere(names.waiting)) return true;
        return tellRestoreWaits(names, database, QStringLiteral("Ela não pode ser instalada agora: %1").arg(whyNot));
    }
    Told told;
    // Another start may have dealt with the restore while this one waited for the lock.
    if (isThere(names.installing)) resumeStoppedInstall(names, database, told);
    if (isThere(names.waiting)) installUnderLock(names, database, told);
    exclusive.reset();
    if (told.programEnds) return false;
    for (const auto& [text, style] : told.boxes)
        msgBox(text, style);
    if (!told.waitsBecause.isEmpty()) return tellRestoreWaits(names, database, told.waitsBecause);
    return true;
}

bool removeWaitingCopy(const QString& restoredCopy, QString* whyNot) {
    const QString stranger = strangerAt(restoredCopy);
    if (!stranger.isEmpty()) {
        if (whyNot) *whyNot = stranger;
        return false;
    }
    // The journal after the copy: a journal left alone is harmless (a copy moved to its name later removes it first),
    // a copy without the journal it needs is not.
    QFile copy(restoredCopy);
    if ((copy.exists() && !copy.remove()) || !removeCompanions(restoredCopy)) {
        if (whyNot)
            *whyNot = QStringLiteral("não foi possível apagar '%1': %2")
                          .arg(shown(restoredCopy),
                               copy.error() != QFileDevice::NoError ? copy.errorString() : systemFailureText(errno));
        return false;
    }
    return true;
}
