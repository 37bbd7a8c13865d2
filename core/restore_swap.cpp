#include "core/restore_swap.h"

#include "core/app_state.h"
#include "core/database_backup.h"
#include "core/database_lock.h"
#include "core/restore_log.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/file_replace.h"
#include "platform/file_sharing.h"
#include "platform/plain_file.h"
#include "platform/ui_host.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the boxes say of a copy that waits to be installed and could not be now.
const QString kCopyWaits =
    QStringLiteral("A cópia restaurada '%1' continua na pasta do programa e substituirá os dados na próxima vez que o "
                   "Horalis for iniciado; como tudo o que fosse digitado até lá seria perdido, o Horalis será fechado "
                   "agora.");

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool isThere(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// One file under two names, by device and inode: a link, or Config.cfg naming the copy as the database.
bool sameFile(const QString& one, const QString& other) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(one).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(other).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// A failure's description, to follow a colon inside a sentence of its own.
QString afterColon(QString description) {
    if (description.size() > 1 && description.at(1).isLower()) description[0] = description.at(0).toLower();
    if (description.endsWith(QLatin1Char('.'))) description.chop(1);
    return description;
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

bool unreadable(const QString& copy) {
    const int descriptor = openPlainFile(copy, O_RDONLY);
    if (descriptor >= 0) ::close(descriptor);
    return descriptor < 0 && errno == EACCES;
}

// The name a copy set aside takes: its own with `suffix`, then "-2", "-3" and on, the first that neither a file nor a
// journal holds, so an earlier one is never written over.
QString freeNameFor(const QString& copy, const QString& suffix) {
    const QString base = copy + suffix;
    QString name = base;
    for (int n = 2; isThere(name) || !companionsOf(name).isEmpty(); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

// Sets the copy aside under `target`, its journal with it; what could not be done, to tell, else empty. A copy another
// start took away meanwhile needs nothing more.
QString setAside(const QString& copy, const QString& target) {
    if (!moveToNewName(copy, target, FileSharing::WithFolder)) {
        if (errno == ENOENT) return QString();
        return QStringLiteral("A cópia restaurada não pôde ser renomeada para '%1' (%2); ela será verificada outra vez "
                              "na próxima inicialização, até que seja apagada ou renomeada.")
            .arg(shown(target), systemFailureText(errno));
    }
    if (!moveCompanions(copy, target, FileSharing::WithFolder))
        return QStringLiteral("O diário de transação da cópia restaurada ficou ao lado de '%1' (%2).")
            .arg(shown(copy), systemFailureText(errno));
    return QString();
}

// Tells what `told` says of the copy, given the name it is set aside as, then sets it aside under `suffix`.
void tellAndSetAside(const QString& copy, const QString& suffix, const std::function<QString(const QString&)>& told,
                     int icon) {
    const QString target = freeNameFor(copy, suffix);
    msgBox(told(shown(target)), vb::vbOKOnly | icon);
    const QString notDone = setAside(copy, target);
    if (!notDone.isEmpty()) msgBox(notDone, vb::vbOKOnly | vb::vbExclamation);
}

void refuse(const QString& copy, const QString& problem) {
    tellAndSetAside(
        copy, kRefusedCopySuffix,
        [&](const QString& target) {
            return QStringLiteral("A cópia restaurada '%1' não foi usada; os dados atuais continuam os mesmos.\n\n%2"
                                  "\n\nA cópia será guardada como '%3' e não será usada.")
                .arg(shown(copy), problem, target);
        },
        vb::vbCritical);
}

void tellInstalledAlready(const QString& copy, const restore_log::History& history) {
    const QString when = history.copyInstalledAt
                             ? QStringLiteral(" em %1").arg(restore_log::shown(*history.copyInstalledAt))
                             : QString();
    tellAndSetAside(
        copy, kInstalledCopySuffix,
        [&](const QString& target) {
            return QStringLiteral("A cópia restaurada '%1' já foi instalada neste banco de dados%2, e não foi "
                                  "instalada outra vez: os dados digitados desde então foram mantidos.\n\nA cópia "
                                  "será guardada como '%3' e pode ser apagada.")
                .arg(shown(copy), when, target);
        },
        vb::vbInformation);
}

void tellOlderThanTheLastRestore(const QString& copy, restore_log::Moment placed, restore_log::Moment lastRestore) {
    tellAndSetAside(
        copy, kRefusedCopySuffix,
        [&](const QString& target) {
            return QStringLiteral("A cópia restaurada '%1' foi posta na pasta do programa em %2, antes da última "
                                  "restauração deste banco de dados, feita em %3: instalada agora, ela desfaria essa "
                                  "restauração e tudo o que foi digitado desde então. Ela não foi instalada, e os "
                                  "dados atuais continuam os mesmos.\n\nA cópia será guardada como '%4'. Se ela deve "
                                  "mesmo substituir os dados, feche todas as cópias do Horalis, renomeie-a de volta "
                                  "para '%5' e inicie o Horalis outra vez.")
                .arg(shown(copy), restore_log::shown(placed), restore_log::shown(lastRestore), target,
                     kRestoredCopyName);
        },
        vb::vbExclamation);
}

// What the database's record of its restores says of a copy.
struct Verdict {
    enum class Kind { Install, InstalledAlready, OlderThanTheLastRestore } kind = Kind::Install;
    restore_log::History history;
    restore_log::Moment placed = 0;
};

Verdict judge(const QString& copy, const QString& database, const QByteArray& digest) {
    Verdict verdict{Verdict::Kind::Install, restore_log::historyOf(database, digest)};
    if (verdict.history.copyInstalled) {
        verdict.kind = Verdict::Kind::InstalledAlready;
    } else if (const std::optional<restore_log::Moment> placed = restore_log::placedAt(copy);
               placed && verdict.history.lastRestore && *placed <= *verdict.history.lastRestore) {
        verdict.kind = Verdict::Kind::OlderThanTheLastRestore;
        verdict.placed = *placed;
    }
    return verdict;
}

// A copy installed already, or put in place before the last restore, is told of and set aside.
void tellWhyNotInstalled(const QString& copy, const Verdict& verdict) {
    if (verdict.kind == Verdict::Kind::InstalledAlready)
        tellInstalledAlready(copy, verdict.history);
    else if (verdict.kind == Verdict::Kind::OlderThanTheLastRestore)
        tellOlderThanTheLastRestore(copy, verdict.placed, *verdict.history.lastRestore);
}

// The copy stays for the next start, which will replace whatever is typed until then: the program ends now.
void endWithCopyWaiting(const QString& copy, const QString& told) {
    msgBox(told + QStringLiteral("\n\n") + kCopyWaits.arg(shown(copy)), vb::vbOKOnly | vb::vbCritical);
    uiHost().endProgram();
}

void endWhileAnotherCopyUsesTheDatabase(const QString& copy, const QString& why) {
    endWithCopyWaiting(copy, QStringLiteral("Houve um erro ao restaurar, verifique se o programa já está aberto em "
                                            "outro computador.\n\nOs dados não foram substituídos: %1.")
                                 .arg(why));
}

void endNotInstalled(const QString& copy, const QString& why) {
    endWithCopyWaiting(copy, QStringLiteral("A cópia restaurada '%1' não foi instalada: %2. Os dados não foram "
                                            "substituídos.")
                                 .arg(shown(copy), why));
}

// A failure to check or install the copy that leaves it waiting, told by its reason.
void endWithFailure(const QString& copy, const VbError& error) {
    if (error.number() == dao::errors::kFileInUse)
        endWhileAnotherCopyUsesTheDatabase(copy, afterColon(error.description()));
    else if (error.number() == vb_errors::kDiskFull)
        endWithCopyWaiting(copy, error.description());
    else
        endNotInstalled(copy, afterColon(error.description()));
}

void endUnreadable(const QString& copy) {
    msgBox(QStringLiteral("A cópia restaurada '%1' não pode ser lida por você: ela é %2. Ela não foi instalada, e os "
                          "dados atuais continuam os mesmos.\n\nEla continua na pasta do programa e substituirá os "
                          "dados na próxima vez que o Horalis for iniciado por quem possa lê-la; como tudo o que fosse "
                          "digitado até lá seria perdido, o Horalis será fechado agora.\n\nPeça a quem a pôs ali, ou "
                          "ao administrador, que dê ao grupo permissão de leitura nela (chmod g+r), ou que a apague "
                          "se ela não deve ser restaurada.")
               .arg(shown(copy), ownerAndPermissionsOf(copy)),
           vb::vbOKOnly | vb::vbCritical);
    uiHost().endProgram();
}

// Takes the installed copy away with its journal; false, with `whyNot` saying why, when it stays.
bool removeCopy(const QString& copy, QString* whyNot) {
    // The journal after the copy: a journal left alone is harmless, a copy without the journal it needs is not.
    if ((::unlink(QFile::encodeName(copy).constData()) != 0 && errno != ENOENT) || !removeCompanions(copy)) {
        *whyNot = systemFailureText(errno);
        return false;
    }
    return true;
}

// This start goes on holding the database as every running copy does.
void keepShared(std::unique_ptr<FileLock> lock) {
    if (!lock) return; // a database this start made: the start takes its lock next
    lock->change(FileLock::Mode::Shared);
    appState().databaseLock = std::move(lock);
}

// Whether the copy may be looked into at all: false, having said why, for what is no copy of the program's.
bool isACopyToLookInto(const QString& copy, const QString& database) {
    if (sameFile(copy, database)) {
        msgBox(QStringLiteral("A cópia restaurada '%1' é o próprio banco de dados em uso, '%2': o mesmo arquivo, por "
                              "um link ou pelo Config.cfg. Ela não foi instalada sobre si mesma nem apagada; foi "
                              "deixada como está, e o Horalis continuará com esse banco de dados.")
                   .arg(shown(copy), shown(database)),
               vb::vbOKOnly | vb::vbExclamation);
        return false;
    }
    const QString stranger = strangerAt(copy);
    if (stranger.isEmpty()) return true;
    msgBox(stranger + QStringLiteral(". A restauração não foi instalada, e nada foi apagado nem alterado; remova-o ou "
                                     "renomeie-o para que este aviso não se repita."),
           vb::vbOKOnly | vb::vbCritical);
    return false;
}

// The database's lock held exclusive, or none where there is no database yet; false, with the program ending, when
// it cannot be had. `taken` is what this start holds then.
bool holdAlone(const QString& copy, const QString& database, std::unique_ptr<FileLock>* taken, bool* copyGone) {
    if (!QFile::exists(database)) return true;
    QString whyNot;
    FileLock::Failure failure;
    *taken = takeDatabaseLock(database, FileLock::Mode::Exclusive, &whyNot, &failure);
    if (*taken) return true;
    switch (failure.kind) {
    case FileLock::Failure::Kind::HeldExclusive:
        endWhileARestoreRuns();
        return false;
    case FileLock::Failure::Kind::HeldShared:
        // Another start put the copy in place while this one waited for the lock: it uses the restored data now.
        if (!isThere(copy)) {
            *copyGone = true;
            return true;
        }
        endWhileAnotherCopyUsesTheDatabase(copy, whyNot);
        return false;
    default:
        endNotInstalled(copy, whyNot);
        return false;
    }
}

bool putInPlace(const QString& copy, const QString& database, int attempt);

// The copy checked and found installable: held alone, looked at again (another start may have installed it while
// this one checked), installed, taken away.
bool installChecked(const QString& copy, const QString& database, database_backup::CheckedCopy checked,
                    const QByteArray& digest, int attempt) {
    std::unique_ptr<FileLock> alone;
    bool copyGone = false;
    if (!holdAlone(copy, database, &alone, &copyGone)) return false;
    if (copyGone || !isThere(copy)) {
        keepShared(std::move(alone));
        return true;
    }
    // No box is open while the database is held alone: the other copies starting meanwhile would wait on it.
    const Verdict verdict = judge(copy, database, digest);
    if (verdict.kind != Verdict::Kind::Install) {
        keepShared(std::move(alone));
        tellWhyNotInstalled(copy, verdict);
        return true;
    }
    try {
        checked.installInto(database, digest);
    } catch (const VbError& error) {
        alone.reset(); // nothing was replaced; the program ends, using the database no more
        // Another start made the missing database from a copy meanwhile: look at this one again against it.
        if (error.number() == vb_errors::kFileAlreadyExists && attempt == 0)
            return putInPlace(copy, database, attempt + 1);
        endWithFailure(copy, error);
        return false;
    }
    keepShared(std::move(alone));
    QString whyNotRemoved;
    if (!removeCopy(copy, &whyNotRemoved)) {
        msgBox(QStringLiteral("Restauração realizada com sucesso!\n\nA cópia restaurada '%1' não pôde ser apagada: "
                              "%2. Ela não será instalada outra vez, pois o banco de dados registra que já foi; peça a "
                              "quem pode gravar na pasta do programa que a apague.")
                   .arg(shown(copy), afterColon(whyNotRemoved)),
               vb::vbOKOnly | vb::vbExclamation);
        return true;
    }
    msgBox(QStringLiteral("Restauração realizada com sucesso!"), vb::vbOKOnly | vb::vbInformation);
    return true;
}

bool putInPlace(const QString& copy, const QString& database, int attempt) {
    if (!isThere(copy)) return true;
    if (!isACopyToLookInto(copy, database)) return true;
    if (unreadable(copy)) {
        endUnreadable(copy);
        return false;
    }
    std::optional<database_backup::CheckedCopy> checked;
    QByteArray digest;
    try {
        // The digest is of the copy as it is installed: with what a journal beside it held rolled back.
        dao::rollBackUnfinishedWrite(copy, dao::Database::AtLink::Refuse);
        digest = restore_log::digestOf(copy);
        if (const Verdict verdict = judge(copy, database, digest); verdict.kind != Verdict::Kind::Install) {
            tellWhyNotInstalled(copy, verdict);
            return true;
        }
        checked = database_backup::checkCopy(copy, database);
    } catch (const database_backup::RefusedCopy& refused) {
        refuse(copy, refused.description());
        return true;
    } catch (const VbError& error) {
        endWithFailure(copy, error);
        return false;
    }
    return installChecked(copy, database, std::move(*checked), digest, attempt);
}

} // namespace

bool putRestoredCopyInPlace(const QString& restoredCopy, const QString& database) {
    return putInPlace(restoredCopy, database, 0);
}

QString setAsideCopyOlderThanThisRestore(const QString& programFolder, const QString& database) {
    const QString copy = QDir(programFolder).filePath(kRestoredCopyName);
    if (!isThere(copy) || sameFile(copy, database) || !strangerAt(copy).isEmpty()) return QString();
    const QString target = freeNameFor(copy, kRefusedCopySuffix);
    const QString notDone = setAside(copy, target);
    if (!notDone.isEmpty())
        return notDone + QStringLiteral(" Ela não será instalada: é anterior a esta restauração, que desfaria.");
    return QStringLiteral("A cópia restaurada '%1', que aguardava na pasta do programa, foi guardada como '%2' e não "
                          "será instalada: ela desfaria esta restauração.")
        .arg(shown(copy), shown(target));
}
