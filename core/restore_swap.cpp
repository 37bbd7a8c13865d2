#include "core/restore_swap.h"

#include "core/database_check.h"
#include "core/database_lock.h"
#include "core/planner_statistics.h"
#include "core/waiting_restore.h"
#include "platform/database_files.h"
#include "platform/database_snapshot.h"
#include "platform/failure_texts.h"
#include "platform/file_replace.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The name a copy set aside takes: its own with `suffix`, then "-2", "-3" and on, the first that neither a file nor
// a journal holds (a link or a folder of that name included), so an earlier one is never written over.
bool isFree(const QString& name) {
    return !QFileInfo::exists(name) && !QFileInfo(name).isSymLink() && companionsOf(name).isEmpty();
}

// Sets the copy aside under its name with `suffix`, its journal beside it; what became of it, to tell the user.
QString setAside(const QString& restoredCopy, const QString& suffix) {
    const QString base = restoredCopy + suffix;
    QString target = base;
    for (int n = 2;; ++n) {
        if (isFree(target)) {
            if (moveToNewName(restoredCopy, target, FileSharing::WithFolder)) break;
            if (errno != EEXIST)
                return QStringLiteral("A cópia não pôde ser renomeada para '%1' (%2); ela será "
                                      "verificada outra vez na próxima inicialização, até que seja "
                                      "apagada ou renomeada.")
                    .arg(shown(target), systemFailureText(errno));
        }
        target = base + QStringLiteral("-%1").arg(n);
    }
    forgetWaitingRestore();
    if (!moveCompanions(restoredCopy, target, FileSharing::WithFolder))
        return QStringLiteral("A cópia foi guardada como '%1' e não será usada, mas o diário de transação dela "
                              "ficou ao lado de '%2' (%3).")
            .arg(shown(target), shown(restoredCopy), systemFailureText(errno));
    return QStringLiteral("A cópia foi guardada como '%1' e não será usada.").arg(shown(target));
}

// The copy and its journal are the program's only as regular files; anything else is somebody else's.
QString strangerAtCopy(const QString& restoredCopy) {
    QString found = notARegularFile(restoredCopy);
    if (!found.isEmpty()) return QStringLiteral("'%1' não é um arquivo comum: é %2").arg(shown(restoredCopy), found);
    const QString companion = strangeCompanionOf(restoredCopy);
    if (!companion.isEmpty())
        return QStringLiteral("'%1', ao lado da cópia restaurada, não é um arquivo comum: é %2")
            .arg(shown(companion), notARegularFile(companion));
    return QString();
}

// A failure's description, to follow a colon inside a sentence of its own.
QString afterColon(QString description) {
    if (description.size() > 1 && description.at(1).isLower()) description[0] = description.at(0).toLower();
    if (description.endsWith(QLatin1Char('.'))) description.chop(1);
    return description;
}

// The user cancelled the waiting restore: its copy is set aside under a name that says so.
void cancelWaitingRestore(const QString& restoredCopy) {
    msgBox(QStringLiteral("A restauração foi cancelada. ") + setAside(restoredCopy, kCancelledCopySuffix),
           vb::vbOKOnly | vb::vbInformation);
}

// The restore waits; the user reads what that means, and may cancel it.
void tellRestoreWaits(const QString& restoredCopy, const QString& database, const QString& reason) {
    const QString cancelled = restoredCopy + kCancelledCopySuffix;
    const int answer = msgBox(
        QStringLiteral("Uma restauração de back-up aguarda para substituir os dados ('%1').\n\n%2.\n\n"
                       "Ela substituirá os dados na primeira vez que o Horalis for iniciado sem nenhuma outra cópia "
                       "aberta, e tudo o que for digitado até lá será substituído pelos dados do back-up (antes de "
                       "instalá-la, o Horalis perguntará se os dados foram alterados depois deste aviso).\n\n"
                       "Deseja cancelar esta restauração? A cópia restaurada será guardada como '%3' e não será "
                       "usada; os dados atuais continuam.")
            .arg(shown(restoredCopy), reason, shown(cancelled)),
        vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    if (answer == vb::vbYes) {
        cancelWaitingRestore(restoredCopy);
        return;
    }
    noteWaitingRestoreTold(database);
}

// Whether the install may go on over the database as it stands; a user who declines cancels the restore.
bool confirmedOverLaterData(const QString& restoredCopy, const QString& database) {
    if (!QFileInfo::exists(database)) return true; // no data to lose
    const SinceTold since = waitingRestoreSinceTold(database);
    if (since == SinceTold::Unchanged) return true;
    const QString cancelled = restoredCopy + kCancelledCopySuffix;
    const QString what = since == SinceTold::Changed
                             ? QStringLiteral("os dados atuais foram alterados depois do último aviso sobre ela")
                             : QStringLiteral("não há registro de quando ela foi feita, e os dados atuais podem ter "
                                              "sido alterados depois disso");
    const int answer =
        msgBox(QStringLiteral("Uma restauração de back-up aguarda para substituir os dados ('%1'), mas %2. "
                              "Instalada, ela substituirá também o que foi digitado desde então.\n\n"
                              "Deseja instalar a restauração agora?\n\n"
                              "Não: a cópia restaurada será guardada como '%3' e não será usada; os dados atuais "
                              "continuam.")
                   .arg(shown(restoredCopy), what, shown(cancelled)),
               vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    if (answer == vb::vbYes) return true;
    cancelWaitingRestore(restoredCopy);
    return false;
}

} // namespace

void installRestoredCopy(const QString& restoredCopy, const QString& database) {
    const QString stranger = strangerAtCopy(restoredCopy);
    if (!stranger.isEmpty()) {
        msgBox(stranger +
                   QStringLiteral(". A restauração não foi instalada, e nada foi apagado nem alterado; remova-o ou "
                                  "renomeie-o para que este aviso não se repita."),
               vb::vbOKOnly | vb::vbCritical);
        return;
    }
    QString whyNot;
    // Held while the copy is worked on and while the user decides whether to install it; let go of before the boxes
    // that tell how it went, so that a copy started meanwhile does not wait on a box.
    std::unique_ptr<FileLock> exclusive = takeDatabaseLock(database, FileLock::Mode::Exclusive, &whyNot);
    if (!exclusive) {
        tellRestoreWaits(restoredCopy, database, QStringLiteral("Ela não pode ser instalada agora: %1").arg(whyNot));
        return;
    }
    // The statistics go before the check, so that the file checked is the file installed. This first open for
    // writing also rolls back what a start killed here before left in the copy's journal.
    std::optional<QString> notPrepared;
    try {
        dropPlannerStatistics(restoredCopy);
    } catch (const VbError& error) {
        notPrepared = error.description();
    }
    const DatabaseCheck check = checkRestorableDatabase(restoredCopy);
    if (!check.ok) {
        exclusive.reset();
        msgBox(
            QStringLiteral("A cópia restaurada 'Dados.BKR' não foi usada; os dados atuais continuam os mesmos.\n\n") +
                check.problem + QStringLiteral("\n\n") + setAside(restoredCopy, kRefusedCopySuffix),
            vb::vbOKOnly | vb::vbCritical);
        return;
    }
    if (notPrepared) {
        exclusive.reset();
        tellRestoreWaits(restoredCopy, database,
                         QStringLiteral("Ela não pode ser instalada agora: %1").arg(afterColon(*notPrepared)));
        return;
    }
    if (!confirmedOverLaterData(restoredCopy, database)) return;
    // Into the file in use, never a new file renamed over it: other computers keep their handle on
    // the file they opened, and must read and write the restored data through it.
    try {
        installDatabase(restoredCopy, database);
    } catch (const VbError& error) {
        exclusive.reset();
        tellRestoreWaits(restoredCopy, database,
                         QStringLiteral("Ela não pôde ser instalada agora: %1").arg(afterColon(error.description())));
        return;
    }
    forgetWaitingRestore();
    QString whyNotRemoved;
    const bool removed = removeWaitingCopy(restoredCopy, &whyNotRemoved);
    exclusive.reset();
    if (!removed) {
        msgBox(QStringLiteral("Houve uma falha parcial na restauração.\n") + whyNotRemoved,
               vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    msgBox(QStringLiteral("Restauração realizada com sucesso!"), vb::vbOKOnly | vb::vbInformation);
}

bool removeWaitingCopy(const QString& restoredCopy, QString* whyNot) {
    const QString stranger = strangerAtCopy(restoredCopy);
    if (!stranger.isEmpty()) {
        if (whyNot) *whyNot = stranger;
        return false;
    }
    // The journal after the copy: a journal left alone is harmless, a copy without the journal it needs is not.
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
