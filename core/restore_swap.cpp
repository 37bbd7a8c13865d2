#include "core/restore_swap.h"

#include "core/app_state.h"
#include "core/database_backup.h"
#include "core/database_lock.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/file_replace.h"
#include "platform/plain_file.h"
#include "platform/ui_host.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool isThere(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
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

// The name a refused copy takes: its own with the suffix, then "-2", "-3" and on, the first that neither a file nor a
// journal holds, so an earlier one is never written over.
QString refusedName(const QString& copy) {
    const QString base = copy + kRefusedCopySuffix;
    QString name = base;
    for (int n = 2; isThere(name) || !companionsOf(name).isEmpty(); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

// Sets the refused copy aside under `target`, its journal with it; what could not be done, to tell, else empty.
QString setAside(const QString& copy, const QString& target) {
    if (!moveToNewName(copy, target, FileSharing::WithFolder))
        return QStringLiteral("A cópia restaurada não pôde ser renomeada para '%1' (%2); ela será verificada outra vez "
                              "na próxima inicialização, até que seja apagada ou renomeada.")
            .arg(shown(target), systemFailureText(errno));
    if (!moveCompanions(copy, target, FileSharing::WithFolder))
        return QStringLiteral("O diário de transação da cópia restaurada ficou ao lado de '%1' (%2).")
            .arg(shown(copy), systemFailureText(errno));
    return QString();
}

void refuse(const QString& copy, const QString& problem) {
    const QString target = refusedName(copy);
    msgBox(QStringLiteral("A cópia restaurada '%1' não foi usada; os dados atuais continuam os mesmos.\n\n%2\n\n"
                          "A cópia será guardada como '%3' e não será usada.")
               .arg(shown(copy), problem, shown(target)),
           vb::vbOKOnly | vb::vbCritical);
    const QString notDone = setAside(copy, target);
    if (!notDone.isEmpty()) msgBox(notDone, vb::vbOKOnly | vb::vbExclamation);
}

// The copy stays for the next start, which will replace whatever is typed until then: the program ends now.
void endWithCopyWaiting(const QString& copy, const QString& why) {
    msgBox(QStringLiteral("Houve um erro ao restaurar, verifique se o programa já está aberto em outro computador."
                          "\n\nOs dados não foram substituídos: %1.\n\nA cópia restaurada '%2' continua na pasta do "
                          "programa e substituirá os dados na próxima vez que o Horalis for iniciado; como tudo o que "
                          "fosse digitado até lá seria perdido, o Horalis será fechado agora.")
               .arg(why, shown(copy)),
           vb::vbOKOnly | vb::vbCritical);
    uiHost().endProgram();
}

// Takes the installed copy away with its journal; false, with `whyNot` saying why, when it stays.
bool removeCopy(const QString& copy, QString* whyNot) {
    // The journal after the copy: a journal left alone is harmless, a copy without the journal it needs is not.
    if ((::unlink(QFile::encodeName(copy).constData()) != 0 && errno != ENOENT) || !removeCompanions(copy)) {
        *whyNot = QStringLiteral("Não foi possível apagar '%1': %2").arg(shown(copy), systemFailureText(errno));
        return false;
    }
    return true;
}

// This start goes on holding the database as every running copy does.
void keepShared(std::unique_ptr<FileLock> lock) {
    lock->change(FileLock::Mode::Shared);
    appState().databaseLock = std::move(lock);
}

} // namespace

bool putRestoredCopyInPlace(const QString& restoredCopy, const QString& database) {
    if (!isThere(restoredCopy)) return true;
    const QString stranger = strangerAt(restoredCopy);
    if (!stranger.isEmpty()) {
        msgBox(stranger +
                   QStringLiteral(". A restauração não foi instalada, e nada foi apagado nem alterado; remova-o ou "
                                  "renomeie-o para que este aviso não se repita."),
               vb::vbOKOnly | vb::vbCritical);
        return true;
    }
    QString whyNot;
    FileLock::Failure failure;
    std::unique_ptr<FileLock> alone = takeDatabaseLock(database, FileLock::Mode::Exclusive, &whyNot, &failure);
    if (!alone) {
        if (failure.kind == FileLock::Failure::Kind::HeldExclusive) {
            endWhileARestoreRuns();
            return false;
        }
        // Another start put the copy in place while this one waited for the lock: it uses the restored data now.
        if (failure.kind == FileLock::Failure::Kind::HeldShared && !isThere(restoredCopy)) return true;
        endWithCopyWaiting(restoredCopy, whyNot);
        return false;
    }
    if (!isThere(restoredCopy)) { // put in place by a start that ended while this one waited
        keepShared(std::move(alone));
        return true;
    }
    try {
        database_backup::installCopy(restoredCopy, database);
    } catch (const database_backup::RefusedCopy& refused) {
        refuse(restoredCopy, refused.description());
        keepShared(std::move(alone));
        return true;
    } catch (const VbError& error) {
        endWithCopyWaiting(restoredCopy, afterColon(error.description()));
        return false;
    }
    QString whyNotRemoved;
    if (!removeCopy(restoredCopy, &whyNotRemoved)) {
        msgBox(QStringLiteral("Houve uma falha parcial na restauração.\n%1.\n\nOs dados do back-up já estão em uso, "
                              "mas a cópia restaurada seria instalada outra vez na próxima inicialização, substituindo "
                              "o que fosse digitado até lá; por isso o Horalis será fechado agora. Peça a quem pode "
                              "gravar na pasta do programa que a apague.")
                   .arg(whyNotRemoved),
               vb::vbOKOnly | vb::vbExclamation);
        uiHost().endProgram();
        return false;
    }
    keepShared(std::move(alone));
    msgBox(QStringLiteral("Restauração realizada com sucesso!"), vb::vbOKOnly | vb::vbInformation);
    return true;
}
