#include "core/restored_copy.h"

#include "core/database_lock.h"
#include "core/settings_keys.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/file_replace.h"
#include "platform/file_sharing.h"
#include "platform/ui_host.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <functional>
#include <unistd.h>

namespace restored_copy {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

namespace {

void box(const QString& text, int icon) {
    msgBox(text, vb::vbOKOnly | icon);
}

// The name a copy set aside takes: its own with `mark`, numbered as every file the program sets aside, the first that
// neither a file nor a journal holds, so an earlier one is never written over.
QString freeNameFor(const QString& copy, const QString& mark) {
    QString name;
    for (int n = 1; name.isEmpty() || identityOfName(name) || !companionsOf(name).isEmpty(); ++n)
        name = numberedName(copy + mark, QString(), n);
    return name;
}

QString anotherFileUnderTheName(const QString& copy) {
    return QStringLiteral(
               "Depois que a cópia restaurada foi examinada, outro arquivo foi posto com o nome '%1'. Ele foi "
               "deixado como está; na próxima vez que o Horalis for iniciado, esse arquivo será examinado.")
        .arg(shown(copy));
}

// Moves the judged copy to `target`, its journal with it; what to tell of what could not be done, else empty. A copy
// another start or a user took away meanwhile needs nothing more. `refusedBySystem`, when given, says whether the
// system refused the move (the folder's sticky bit, say), which no later start will do otherwise.
QString moveAside(const JudgedCopy& copy, const QString& target, FileSharing sharing, bool* refusedBySystem = nullptr) {
    if (refusedBySystem) *refusedBySystem = false;
    if (!moveToNewName(copy.path, target, sharing, copy.file)) {
        if (errno == ENOENT) return QString();
        if (errno == ESTALE) return anotherFileUnderTheName(copy.path);
        if (refusedBySystem) *refusedBySystem = errno == EACCES || errno == EPERM;
        return QStringLiteral("A cópia restaurada não pôde ser renomeada para '%1' (%2).")
            .arg(shown(target), systemFailureText(errno));
    }
    if (!moveCompanions(copy.path, target, sharing))
        return QStringLiteral("O diário de transação da cópia restaurada ficou ao lado de '%1' (%2).")
            .arg(shown(copy.path), systemFailureText(errno));
    return QString();
}

// Tells `told` of the copy, given the name it is set aside as, then sets it aside under `mark`: told first, so that a
// start killed in between tells it again rather than never.
void tellAndSetAside(const JudgedCopy& copy, const QString& mark,
                     const std::function<QString(const QString& target)>& told, int icon) {
    const QString target = freeNameFor(copy.path, mark);
    box(told(shown(target)), icon);
    const QString notDone = moveAside(copy, target, FileSharing::WithFolder);
    if (!notDone.isEmpty())
        box(notDone + QStringLiteral(" Ela será examinada outra vez na próxima inicialização, até que seja apagada ou "
                                     "renomeada."),
            vb::vbExclamation);
}

// A copy recorded as installed that this user may not move (another user's, in a folder with the sticky bit) is told
// of once: every later start of this user's leaves it as it is, saying nothing, since it will never be installed
// again. The setting holds its digest.
const SettingKey& kCopyLeftInstalled = settings_keys::kRestoreCopiaInstaladaDeixada;

void tellInstalledAlready(const JudgedCopy& copy, const restore_log::Entry& install) {
    if (readSetting(kCopyLeftInstalled) == QString::fromLatin1(copy.digest())) {
        moveAside(copy, freeNameFor(copy.path, kInstalledCopySuffix), FileSharing::WithFolder);
        return;
    }
    const QString target = freeNameFor(copy.path, kInstalledCopySuffix);
    const QString when = install.at ? QStringLiteral(" em %1").arg(restore_log::shown(*install.at)) : QString();
    box(QStringLiteral("A cópia restaurada '%1' já foi instalada neste banco de dados%2, e não foi instalada outra "
                       "vez: os dados digitados desde então foram mantidos.\n\nA cópia será guardada como '%3' e pode "
                       "ser apagada.")
            .arg(shown(copy.path), when, shown(target)),
        vb::vbInformation);
    bool refusedBySystem = false;
    const QString notDone = moveAside(copy, target, FileSharing::WithFolder, &refusedBySystem);
    if (notDone.isEmpty()) return;
    box(notDone + QStringLiteral(" Ela não será instalada outra vez, pois o banco de dados registra que já foi; peça a "
                                 "quem pode gravar na pasta do programa que a apague."),
        vb::vbExclamation);
    if (refusedBySystem) writeSetting(kCopyLeftInstalled, QString::fromLatin1(copy.digest()));
}

// What is said of a copy not installed now: that it waits where it is, when it does, and what the next start does.
QString copyWaits(const JudgedCopy& copy, const QString& database) {
    if (!copy.underItsName()) return QString();
    const QString goesOn =
        identityOf(database) ? QStringLiteral(", e o Horalis continuará com os dados atuais") : QString();
    return QStringLiteral("\n\nA cópia restaurada '%1' continua na pasta do programa%2. Na próxima vez que o Horalis "
                          "for iniciado, ele perguntará outra vez se ela deve ser instalada.")
        .arg(shown(copy.path), goesOn);
}

const QString kNothingReplaced = QStringLiteral("Os dados não foram substituídos.");

// Takes the installed copy away with its journal, by moving the judged file aside and removing it there: a file put
// under its name during the install stays. What to add to the success box; empty when nothing is to be said.
QString takeAway(const JudgedCopy& copy) {
    const QString aside = freeNameFor(copy.path, kInstalledCopySuffix);
    if (!moveToNewName(copy.path, aside, FileSharing::Personal, copy.file)) {
        if (errno == ENOENT) return QString();
        const int error = errno;
        if (error == ESTALE) return anotherFileUnderTheName(copy.path);
        if (error == EACCES || error == EPERM) writeSetting(kCopyLeftInstalled, QString::fromLatin1(copy.digest()));
        return QStringLiteral("A cópia restaurada '%1' não pôde ser apagada: %2. Ela não será instalada outra vez, "
                              "pois o banco de dados registra que já foi; peça a quem pode gravar na pasta do programa "
                              "que a apague.")
            .arg(shown(copy.path), afterColon(systemFailureText(error)));
    }
    // Its journal goes with it: one left under the name would be rolled into the next copy put there.
    moveCompanions(copy.path, aside);
    if (::unlink(QFile::encodeName(aside).constData()) != 0 || !removeCompanions(aside))
        return QStringLiteral(
                   "A cópia restaurada ficou guardada como '%1' (%2). Ela não será instalada outra vez, pois "
                   "o banco de dados registra que já foi, e pode ser apagada.")
            .arg(shown(aside), systemFailureText(errno));
    return QString();
}

} // namespace

// Turns what the step came to into its box, and does what the box says is done: the one place each outcome is told.
RestoredCopyOutcome tell(const Result& result, const JudgedCopy& copy, const QString& database) {
    const QString path = shown(copy.path);
    switch (result.came) {
    case Came::NothingThere:
        return RestoredCopyOutcome::GoOn;
    case Came::TheDatabaseItself:
        box(QStringLiteral("A cópia restaurada '%1' é o próprio banco de dados em uso, '%2': o mesmo arquivo, por um "
                           "link ou pelo Config.cfg. Ela não foi instalada sobre si mesma nem apagada; foi deixada "
                           "como está, e o Horalis continuará com esse banco de dados.")
                .arg(path, shown(database)),
            vb::vbExclamation);
        return RestoredCopyOutcome::GoOn;
    case Came::NotAPlainFile:
        box(result.detail + QStringLiteral(". A restauração não foi instalada, e nada foi apagado nem alterado; "
                                           "remova-o ou renomeie-o para que este aviso não se repita."),
            vb::vbCritical);
        return RestoredCopyOutcome::GoOn;
    case Came::UnreadableByUser:
        box(QStringLiteral("A cópia restaurada '%1' não pode ser lida por você: ela é %2. Ela não foi instalada, e os "
                           "dados atuais continuam os mesmos; o Horalis continuará com eles.\n\nA cópia continua na "
                           "pasta do programa. Quando o Horalis for iniciado por quem possa lê-la, ele perguntará se "
                           "ela deve substituir os dados.\n\nPeça a quem a pôs ali, ou ao administrador, que dê ao "
                           "grupo permissão de leitura nela (chmod g+r), ou que a apague se ela não deve ser "
                           "restaurada.")
                .arg(path, ownerAndPermissionsOf(copy.path)),
            vb::vbExclamation);
        return RestoredCopyOutcome::GoOn;
    case Came::Refused:
        tellAndSetAside(
            copy, kRefusedCopySuffix,
            [&](const QString& target) {
                return QStringLiteral("A cópia restaurada '%1' não foi usada; os dados atuais continuam os mesmos.\n\n"
                                      "%2\n\nA cópia será guardada como '%3' e não será usada.")
                    .arg(path, result.detail, target);
            },
            vb::vbCritical);
        return RestoredCopyOutcome::GoOn;
    case Came::PasswordNotGiven:
        return RestoredCopyOutcome::End;
    case Came::InstalledAlready:
        tellInstalledAlready(copy, *result.install);
        return RestoredCopyOutcome::GoOn;
    case Came::AnsweredNo:
        tellAndSetAside(
            copy, kRefusedCopySuffix,
            [&](const QString& target) {
                return QStringLiteral("A cópia restaurada '%1' não foi instalada, e os dados atuais continuam os "
                                      "mesmos.\n\nA cópia será guardada como '%2'. Para instalá-la mais tarde, feche "
                                      "todas as cópias do Horalis, renomeie-a de volta para '%3' e inicie o Horalis "
                                      "outra vez: ele perguntará de novo se ela deve ser instalada.")
                    .arg(path, target, kRestoredCopyName);
            },
            vb::vbInformation);
        return RestoredCopyOutcome::GoOn;
    case Came::RestoreUnderWay:
        endWhileARestoreRuns();
        return RestoredCopyOutcome::End;
    case Came::InstalledByAnother:
        box(QStringLiteral("Enquanto a pergunta estava aberta, a cópia restaurada '%1' foi instalada por outra "
                           "inicialização do Horalis%2: os dados atuais são os dela, e esta inicialização não a "
                           "instalou outra vez.")
                .arg(path, result.install && result.install->at
                               ? QStringLiteral(" (em %1)").arg(restore_log::shown(*result.install->at))
                               : QString()),
            vb::vbInformation);
        return RestoredCopyOutcome::GoOn;
    case Came::CopyChanged:
        box(QStringLiteral("Enquanto a pergunta estava aberta, a cópia restaurada '%1' foi substituída, alterada ou "
                           "removida. Ela não foi instalada, e os dados atuais continuam os mesmos.\n\nSe houver agora "
                           "um arquivo com esse nome, ele será examinado na próxima vez que o Horalis for iniciado.")
                .arg(path),
            vb::vbExclamation);
        return RestoredCopyOutcome::GoOn;
    case Came::ChangedUnderQuestion:
        box(QStringLiteral("Enquanto a pergunta estava aberta, %1. A cópia restaurada '%2' não foi instalada, e esta "
                           "inicialização não substituiu nada.")
                    .arg(result.detail, path) +
                (copy.underItsName() ? copyWaits(copy, database)
                                     : QStringLiteral(" A cópia também foi substituída, alterada ou removida da pasta "
                                                      "do programa.")),
            vb::vbExclamation);
        return RestoredCopyOutcome::GoOn;
    case Came::NameMovedBeforeWrite:
        box(QStringLiteral("Enquanto a cópia restaurada '%1' era instalada, %2. Nada foi gravado, e a cópia não foi "
                           "instalada.")
                    .arg(path, result.detail) +
                copyWaits(copy, database),
            vb::vbExclamation);
        return RestoredCopyOutcome::GoOn;
    case Came::InstalledNameMoved:
        box(QStringLiteral("A cópia restaurada '%1' foi gravada no arquivo do banco de dados que esta inicialização "
                           "travou, mas, enquanto era instalada, %2: a restauração não está no arquivo que tem agora "
                           "esse nome.\n\nA cópia restaurada continua na pasta do programa. O Horalis será fechado; "
                           "inicie-o outra vez, e ele perguntará de novo se ela deve ser instalada.")
                .arg(path, result.detail),
            vb::vbCritical);
        uiHost().endProgram();
        return RestoredCopyOutcome::End;
    case Came::Installed: {
        const QString afterwards = takeAway(copy);
        box(QStringLiteral("Restauração realizada com sucesso!") +
                (afterwards.isEmpty() ? QString() : QStringLiteral("\n\n") + afterwards),
            afterwards.isEmpty() ? vb::vbInformation : vb::vbExclamation);
        return RestoredCopyOutcome::Installed;
    }
    case Came::InUse:
        box(QStringLiteral("Houve um erro ao restaurar, verifique se o programa já está aberto em outro computador."
                           "\n\nOs dados não foram substituídos: %1.")
                    .arg(result.detail) +
                copyWaits(copy, database),
            vb::vbCritical);
        return RestoredCopyOutcome::GoOn;
    case Came::LockNotHad:
        box(QStringLiteral("A cópia restaurada '%1' não foi instalada: não foi possível obter a trava do banco de "
                           "dados, pois %2. ")
                    .arg(path, result.detail) +
                kNothingReplaced + copyWaits(copy, database),
            vb::vbCritical);
        return RestoredCopyOutcome::GoOn;
    case Came::NoRoom:
        box(result.detail + copyWaits(copy, database), vb::vbCritical);
        return RestoredCopyOutcome::GoOn;
    case Came::CannotOpen:
    case Came::NotInstalledNow:
        box(QStringLiteral("A cópia restaurada '%1' não foi instalada: %2. ").arg(path, result.detail) +
                kNothingReplaced + copyWaits(copy, database),
            vb::vbCritical);
        return RestoredCopyOutcome::GoOn;
    }
    return RestoredCopyOutcome::GoOn;
}

QString setAsideRefused(const JudgedCopy& copy, QString* target) {
    *target = freeNameFor(copy.path, kRefusedCopySuffix);
    return moveAside(copy, *target, FileSharing::WithFolder);
}

} // namespace restored_copy
