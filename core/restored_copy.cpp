#include "core/restored_copy.h"

#include "core/database_connection.h"
#include "core/database_lock.h"
#include "core/settings_keys.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/file_sharing.h"
#include "platform/settings_store.h"
#include "platform/ui_host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <unistd.h>

namespace restored_copy {

namespace {

void box(const QString& text, int icon) {
    msgBox(text, vb::vbOKOnly | icon);
}

// One box, after which the program goes on with the data as they are.
AfterRestoredCopy goOnAfter(const QString& text, int icon) {
    box(text, icon);
    return AfterRestoredCopy::GoOn;
}

// Where the held copy lies now under a name it is set aside as: another start may have set it aside while this one's
// box was open. Empty where it lies under none.
QString setAsideNameOf(const HeldCopy& copy) {
    const QDir folder(copy.folder());
    for (const QString& entry :
         folder.entryList({copy.name() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System))
        if (leadsTo(folder.filePath(entry), copy.file(), Link::Itself)) return folder.filePath(entry);
    return QString();
}

QString anotherFileUnderTheName(const QString& label) {
    return QStringLiteral(
               "Depois que a cópia restaurada foi examinada, outro arquivo foi posto com o nome '%1'. Ele foi "
               "deixado como está; na próxima vez que o Horalis for iniciado, esse arquivo será examinado.")
        .arg(label);
}

// Moves the held copy to `target`, its journal with it, or leaves every file where it was; what to tell of what could
// not be done (nothing where another start or a user took the copy away or set it aside there meanwhile), else empty.
QString moveAside(const HeldCopy& copy, const QString& label, const QString& target) {
    if (moveWithCompanions(copy.path(), target, FileSharing::WithFolder, copy.file())) return QString();
    const int error = errno;
    if (const QString aside = setAsideNameOf(copy); !aside.isEmpty())
        return aside == target ? QString()
                               : QStringLiteral("Outra inicialização do Horalis já tinha guardado a cópia restaurada "
                                                "como %1.")
                                     .arg(namedAfterMove(copy.path(), aside));
    if (error == ENOENT) return QString();
    if (error == ESTALE) return anotherFileUnderTheName(label);
    return QStringLiteral("A cópia restaurada não pôde ser renomeada para '%1' (%2); nada foi renomeado.")
        .arg(shown(target), systemFailureText(error));
}

// A path as a shell command takes it, between single quotes.
QString shellWord(const QString& path) {
    return QLatin1Char('\'') + shown(path).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

// The copy that stays this user's to be told of no more: their later starts find it untouched and say nothing.
const SettingKey& kCopyToldStaying = settings_keys::kRestoreCopiaDeixada;

void rememberToldAsStaying(const HeldCopy& copy) {
    writeSetting(kCopyToldStaying, copy.fingerprint());
}

// What becomes of a copy that stays where it is.
enum class Staying {
    NotInstalled, // the user answered "Não"
    NotUsed,      // it failed its check
    Installed,    // the database records it as installed
};

// `subject` (the copy) stays in the program folder, where this user may not move it (`error`, as mayTakeAway or the
// move set it), what becomes of it, and how the administrator takes it away: the command that removes it with what
// lies beside it. Said once (rememberToldAsStaying), never at every start.
QString staysWhereItIs(const HeldCopy& copy, const QString& subject, int error, Staying staying) {
    QStringList files{shellWord(copy.path())};
    for (const QString& companion : companionsOf(copy.path()))
        files << shellWord(companion);
    const QString becomes =
        staying == Staying::NotInstalled
            ? QStringLiteral("Quem ainda não respondeu sobre ela será perguntado se ela deve ser instalada.")
        : staying == Staying::NotUsed
            ? QStringLiteral("Ela não será usada.")
            : QStringLiteral("Ela não será instalada outra vez, pois o banco de dados registra que já foi.");
    return QStringLiteral("%1 continua na pasta do programa: você não pode renomeá-la nem apagá-la ali, pois %2. %3 "
                          "Nas próximas vezes que você iniciar o Horalis, nada mais será dito sobre ela.\n\nPara "
                          "tirá-la da pasta do programa, peça ao administrador que a apague, ou que a mova para outra "
                          "pasta: rm %4")
        .arg(subject, systemFailureText(error), becomes, files.join(QLatin1Char(' ')));
}

// Tells `whatIsSo` of the copy and that it will be set aside under `mark` (`setAside`, given the name), then sets it
// aside: told first, so that a start killed in between tells it again rather than never. What could not be done is told
// after, with `stillThere` where the copy is still under its name. A copy this user may not move (mayTakeAway, asked
// before the box) is never promised a setting aside: the box says that it stays, once.
void tellAndSetAside(const HeldCopy& copy, const QString& label, const QString& mark, const QString& whatIsSo,
                     const std::function<QString(const QString& target)>& setAside, Staying staying, int icon,
                     const QString& stillThere) {
    if (copy.underItsName() && !mayTakeAway(copy.path())) {
        const int error = errno;
        box(whatIsSo + QStringLiteral("\n\n") + staysWhereItIs(copy, QStringLiteral("Ela"), error, staying), icon);
        rememberToldAsStaying(copy);
        return;
    }
    const QString target = freeNameFor(copy.path(), mark);
    box(whatIsSo + QStringLiteral("\n\n") + setAside(target), icon);
    const QString notDone = moveAside(copy, label, target);
    if (!notDone.isEmpty()) box(notDone + (copy.underItsName() ? stillThere : QString()), vb::vbExclamation);
}

const QString kNotInstalledAgain =
    QStringLiteral(" Ela não será instalada outra vez, pois o banco de dados registra que "
                   "já foi; peça a quem pode gravar na pasta do programa que a apague.");
const QString kExaminedAgain =
    QStringLiteral(" Ela será examinada outra vez na próxima inicialização, até que seja apagada ou renomeada.");

// "'…/Dados.BKR.recusado' para 'Dados.BKR'": a rename a box asks for.
QString renaming(const QString& from, const QString& to) {
    return QStringLiteral("'%1' para '%2'").arg(shown(from), QFileInfo(to).fileName());
}

// How to put a copy set aside at `target` back under its name, with the journal or log that went with it.
QString wayBack(const QString& copy, const QString& target) {
    const QString back = QStringLiteral("renomeie-a de volta para '%1'").arg(QFileInfo(copy).fileName());
    QStringList companions;
    for (const QString& companion : companionsAfterMove(copy, target))
        companions << renaming(companion, copy + companion.mid(target.size()));
    if (companions.isEmpty()) return back;
    return back + QStringLiteral(" e %1 que a acompanha%2, %3,")
                      .arg(companions.size() == 1 ? QStringLiteral("o diário de transação")
                                                  : QStringLiteral("os arquivos de transação"),
                           companions.size() == 1 ? QString() : QStringLiteral("m"),
                           companions.join(QStringLiteral(" e ")));
}

AfterRestoredCopy tellInstalledAlready(const HeldCopy& copy, const QString& label,
                                       const std::optional<restore_log::Entry>& install) {
    tellAndSetAside(
        copy, label, kInstalledCopySuffix,
        QStringLiteral(
            "A cópia restaurada '%1' já foi instalada neste banco de dados%2, e não foi instalada outra vez: "
            "os dados digitados desde então foram mantidos.")
            .arg(label, restore_log::shownWhen(install, QStringLiteral(" em %1"))),
        [&](const QString& target) {
            return QStringLiteral("A cópia será guardada como %1 e pode ser apagada.")
                .arg(namedAfterMove(copy.path(), target));
        },
        Staying::Installed, vb::vbInformation, kNotInstalledAgain);
    return AfterRestoredCopy::GoOn;
}

// That the copy, not installed now, waits under its name, and what the next start does; `goesOn` what this one does.
QString waits(const QString& label, const QString& goesOn = QString()) {
    return QStringLiteral("A cópia restaurada '%1' continua na pasta do programa%2. Na próxima vez que o Horalis for "
                          "iniciado, ele perguntará outra vez se ela deve ser instalada.")
        .arg(label, goesOn);
}

// The one box of a copy not installed now: why, then that it waits, where it is still under its name.
AfterRestoredCopy tellWaiting(const QString& why, const HeldCopy& copy, const QString& label,
                              const TargetDatabase& database, int icon = vb::vbCritical) {
    const QString goesOn = database.wasThere && !database.unopened
                               ? QStringLiteral(", e o Horalis continuará com os dados atuais")
                               : QString();
    return goOnAfter(why + (copy.underItsName() ? QStringLiteral("\n\n") + waits(label, goesOn) : QString()), icon);
}

// Where the installed copy is now, for the restore to be made again: under its name, set aside at `aside`, or neither.
QString whereTheCopyIsNow(const HeldCopy& copy, const QString& label, const QString& aside) {
    if (copy.underItsName()) return waits(label);
    if (!aside.isEmpty() && leadsTo(aside, copy.file(), Link::Itself))
        return QStringLiteral("A cópia restaurada foi guardada como '%1'. Para instalá-la outra vez, feche todas as "
                              "cópias do Horalis, %2 e inicie o Horalis.")
            .arg(shown(aside), wayBack(copy.path(), aside));
    return QStringLiteral("A cópia restaurada não está mais na pasta do programa com o nome '%1'.").arg(label);
}

// The install went into the file locked, which the database's name no longer leads to (`whatBecameOfIt`): the restore
// is in no file the program opens. The program ends, so that it can be made again.
AfterRestoredCopy tellInstalledWhereTheNameNoLongerLeads(const HeldCopy& copy, const QString& label,
                                                         const QString& whatBecameOfIt,
                                                         const QString& aside = QString()) {
    box(QStringLiteral("A cópia restaurada '%1' foi gravada no arquivo do banco de dados que esta inicialização "
                       "travou, mas, enquanto era instalada, %2: a restauração não está no arquivo que tem agora esse "
                       "nome.\n\n%3\n\nO Horalis será fechado.")
            .arg(label, whatBecameOfIt, whereTheCopyIsNow(copy, label, aside)),
        vb::vbCritical);
    uiHost().endProgram();
    return AfterRestoredCopy::End;
}

// The copy is installed: moved aside with its journal, and only where the database's name still leads to the file
// installed into is the restore said done, with `kept` (where what it replaced was kept), and the copy removed. A file
// put under its name during the install stays.
AfterRestoredCopy tellInstalled(const HeldCopy& copy, const QString& label, const QString& database,
                                const QString& kept) {
    const QString aside = freeNameFor(copy.path(), kInstalledCopySuffix);
    const bool movedAside = moveWithCompanions(copy.path(), aside, FileSharing::WithFolder, copy.file());
    const int error = errno;
    if (!databaseNameLeadsToTheFileHeld(database))
        return tellInstalledWhereTheNameNoLongerLeads(copy, label, whatBecameOfTheName(database), aside);
    QString afterwards;
    if (movedAside) {
        if (::unlink(QFile::encodeName(aside).constData()) != 0 || !removeCompanions(aside))
            afterwards = QStringLiteral("A cópia restaurada ficou guardada como %1 (%2). Ela não será instalada outra "
                                        "vez, pois o banco de dados registra que já foi, e pode ser apagada.")
                             .arg(namedAfterMove(aside, aside), systemFailureText(errno));
    } else if (error == ESTALE) {
        afterwards = anotherFileUnderTheName(label);
    } else if (error == EACCES || error == EPERM || error == EROFS) {
        afterwards = staysWhereItIs(copy, QStringLiteral("A cópia restaurada '%1' não pôde ser apagada, e").arg(label),
                                    error, Staying::Installed);
        rememberToldAsStaying(copy);
    } else if (error != ENOENT) {
        afterwards = QStringLiteral("A cópia restaurada '%1' não pôde ser apagada: %2.%3")
                         .arg(label, afterColon(systemFailureText(error)), kNotInstalledAgain);
    }
    box(QStringLiteral("Restauração realizada com sucesso!") +
            (kept.isEmpty() ? QString() : QStringLiteral("\n\n") + kept) +
            (afterwards.isEmpty() ? QString() : QStringLiteral("\n\n") + afterwards),
        afterwards.isEmpty() ? vb::vbInformation : vb::vbExclamation);
    return AfterRestoredCopy::Installed;
}

// What a box says of the database in use beside a copy that was not installed: the program goes on with its data only
// where the step could open it.
QString notInstalledBeside(const TargetDatabase& database) {
    if (!database.wasThere)
        return QStringLiteral("Ela não foi instalada, e não há banco de dados em '%1'.").arg(shown(database.path));
    if (database.unopened)
        return QStringLiteral("Ela não foi instalada, e o banco de dados atual, '%1', também não pôde ser aberto: %2.")
            .arg(shown(database.path), *database.unopened);
    return QStringLiteral(
        "Ela não foi instalada, e os dados atuais continuam os mesmos; o Horalis continuará com eles.");
}

// How the administrator gives the read of the copy at `copyPath` to the office's group: the group of the database, or
// of its folder, whose members start the program, never the copy's own group (root's, where root put it there).
QString readForTheGroup(const QString& copyPath, const QString& database) {
    QString group = groupNameOf(database);
    if (group.isEmpty()) group = groupNameOf(QFileInfo(database).absolutePath());
    const QString file = shellWord(copyPath);
    if (group.isEmpty()) return QStringLiteral("dê ao grupo permissão de leitura nela (chmod g+r %1)").arg(file);
    if (group == groupNameOf(copyPath))
        return QStringLiteral("dê ao grupo '%1' permissão de leitura nela (chmod g+r %2)").arg(group, file);
    return QStringLiteral("dê ao grupo '%1' permissão de leitura nela (chgrp %1 %2 && chmod g+r %2)").arg(group, file);
}

// "'a'", "'a' e 'b'": files named in a box.
QString quoted(const QStringList& paths, const QString& separator = QStringLiteral(" e ")) {
    QStringList named;
    for (const QString& path : paths)
        named << QStringLiteral("'%1'").arg(shown(path));
    return named.join(separator);
}

// An earlier version's moves stopped beside the copy's companions, which may be theirs: nothing under the copy's name
// is read with them, and the user is told how to finish by hand what that version began.
void tellEarlierVersionsMoves(const QString& copyPath, const QList<StoppedMove>& moves) {
    QStringList marks;
    QStringList renames;
    for (const StoppedMove& move : moves) {
        marks << move.file;
        // Another copy may have been set aside under the mark's target since.
        const QString to = freeNameFor(move.to, QString());
        QStringList steps;
        for (const QString& companion : move.companions)
            steps << renaming(companion, to + companion.mid(copyPath.size()));
        steps << renaming(move.file, to);
        renames << steps.join(QStringLiteral(" e "));
    }
    const QStringList companions = moves.front().companions;
    const bool several = companions.size() > 1;
    box(QStringLiteral(
            "Ao lado do nome da cópia restaurada '%1' %2 %3, e na pasta %4 %5, com o nome que uma versão "
            "anterior do Horalis dava a uma cópia restaurada enquanto a guardava com outro nome. Essa versão "
            "pode ter sido interrompida antes de levar junto o que estava ao lado da cópia: %3 %6 ser dela, "
            "e não da que tem agora o nome '%1'. Por isso, nenhuma cópia com esse nome foi lida nem "
            "instalada, e nada foi movido; os dados atuais continuam os mesmos.\n\nPara terminar o que a "
            "versão anterior começou, feche todas as cópias do Horalis, renomeie %7 e inicie o Horalis outra "
            "vez. Se %5 não for uma cópia restaurada, mova-o para fora da pasta do programa ou apague-o, e a "
            "cópia com o nome '%1' será lida com o que está ao lado dela.")
            .arg(shown(copyPath), several ? QStringLiteral("estão") : QStringLiteral("está"), quoted(companions),
                 marks.size() > 1 ? QStringLiteral("estão") : QStringLiteral("está"), quoted(marks),
                 several ? QStringLiteral("podem") : QStringLiteral("pode"), renames.join(QStringLiteral(" ou "))),
        vb::vbExclamation);
}

// Files under a marked name beside the copy that are no move this program can prove: named, left as they are.
void tellForeignMarks(const QStringList& foreign) {
    const bool one = foreign.size() == 1;
    box(QStringLiteral("%1 o nome de uma cópia restaurada que estivesse sendo guardada com outro nome, mas não %2 uma "
                       "que esta versão do Horalis estivesse guardando: %3, e nada do que está ao lado da cópia "
                       "restaurada foi movido por causa %4:\n\n%5")
            .arg(one ? QStringLiteral("Este arquivo tem") : QStringLiteral("Estes arquivos têm"),
                 one ? QStringLiteral("é") : QStringLiteral("são"),
                 one ? QStringLiteral("ele foi deixado como está") : QStringLiteral("eles foram deixados como estão"),
                 one ? QStringLiteral("dele") : QStringLiteral("deles"), quoted(foreign, QStringLiteral(", "))),
        vb::vbExclamation);
}

} // namespace

AfterRestoredCopy tellAndConclude(const Result& result, const HeldCopy& copy, const QString& label,
                                  const TargetDatabase& database) {
    switch (result.outcome) {
    case Outcome::NothingThere:
    case Outcome::ToldBefore:
        return AfterRestoredCopy::GoOn;
    case Outcome::TheDatabaseItself:
        return goOnAfter(
            QStringLiteral("A cópia restaurada '%1' é o próprio banco de dados em uso, '%2': o mesmo arquivo, por um "
                           "link ou pelo Config.cfg. Ela não foi instalada sobre si mesma nem apagada; foi deixada "
                           "como está, e o Horalis continuará com esse banco de dados.")
                .arg(label, shown(database.path)),
            vb::vbExclamation);
    case Outcome::NotAPlainFile:
        return goOnAfter(result.detail +
                             QStringLiteral(". A restauração não foi instalada, e nada foi apagado nem alterado; "
                                            "remova-o ou renomeie-o para que este aviso não se repita."),
                         vb::vbCritical);
    case Outcome::CompanionOfAnother:
        return goOnAfter(
            QStringLiteral("A cópia restaurada '%1' não foi lida nem instalada: ao lado dela está '%2', %3, e a cópia "
                           "é %4. O Horalis não lê uma cópia com um arquivo de transação deixado por outra pessoa, que "
                           "pode não ser dela.\n\nOs dados atuais continuam os mesmos, e a cópia continua na pasta do "
                           "programa. Peça a quem pôs esses arquivos ali que apague ou renomeie o que não é da cópia.")
                .arg(label, shown(result.detail), ownerAndPermissionsOf(result.detail),
                     ownerAndPermissionsOf(copy.path())),
            vb::vbExclamation);
    case Outcome::UnreadableByUser:
        return goOnAfter(
            QStringLiteral("A cópia restaurada '%1' não pode ser lida por você: ela é %2. %3\n\nA cópia continua na "
                           "pasta do programa. Quando o Horalis for iniciado por quem possa lê-la, ele perguntará se "
                           "ela deve substituir os dados.\n\nPeça a quem a pôs ali, ou ao administrador, que %4, ou "
                           "que a apague se ela não deve ser restaurada.")
                .arg(label, ownerAndPermissionsOf(copy.path()), notInstalledBeside(database),
                     readForTheGroup(copy.path(), database.path)),
            vb::vbExclamation);
    case Outcome::OtherDatabasePassword:
        // Not "asked again at the next start": this user's next start finds the same password.
        return goOnAfter(
            QStringLiteral("A cópia restaurada '%1' não foi instalada: a senha do banco de dados deste computador não "
                           "abre o banco de dados atual, '%2', e só quem pode abri-lo pode substituir os seus dados. "
                           "Os dados não foram substituídos, e a cópia continua na pasta do programa.\n\nA senha do "
                           "banco de dados é de cada usuário em cada computador: %3. Quem usa a senha que abre o banco "
                           "de dados atual, se a cópia também tiver essa senha, pode instalá-la iniciando o Horalis.")
                .arg(label, shown(database.path), databasePasswordSetting()),
            vb::vbExclamation);
    case Outcome::Refused:
        tellAndSetAside(
            copy, label, kRefusedCopySuffix,
            QStringLiteral("A cópia restaurada '%1' não foi usada; os dados atuais continuam os mesmos.\n\n%2")
                .arg(label, result.detail),
            [&](const QString& target) {
                return QStringLiteral("A cópia será guardada como %1 e não será usada.")
                    .arg(namedAfterMove(copy.path(), target));
            },
            Staying::NotUsed, vb::vbCritical, kExaminedAgain);
        return AfterRestoredCopy::GoOn;
    case Outcome::AnsweredNo:
        tellAndSetAside(
            copy, label, kRefusedCopySuffix,
            QStringLiteral("A cópia restaurada '%1' não foi instalada, e os dados atuais continuam os mesmos.")
                .arg(label),
            [&](const QString& target) {
                return QStringLiteral("A cópia será guardada como '%1'. Para instalá-la mais tarde, feche todas as "
                                      "cópias do Horalis, %2 e inicie o Horalis outra vez: ele perguntará de novo se "
                                      "ela deve ser instalada.")
                    .arg(shown(target), wayBack(copy.path(), target));
            },
            Staying::NotInstalled, vb::vbInformation, kExaminedAgain);
        return AfterRestoredCopy::GoOn;
    case Outcome::PasswordNotGiven:
        return AfterRestoredCopy::End;
    case Outcome::InstalledAlready:
        return tellInstalledAlready(copy, label, result.install);
    case Outcome::RestoreUnderWay:
        endWhileARestoreRuns();
        return AfterRestoredCopy::End;
    case Outcome::InstalledByAnother:
        return goOnAfter(
            QStringLiteral(
                "Enquanto a pergunta estava aberta, a cópia restaurada '%1' foi instalada por outra inicialização do "
                "Horalis%2: os dados atuais são os dela, e esta inicialização não a instalou outra vez.")
                .arg(label, restore_log::shownWhen(result.install, QStringLiteral(" (em %1)"))),
            vb::vbInformation);
    case Outcome::CopyChanged:
        return goOnAfter(
            QStringLiteral("Enquanto a pergunta estava aberta, a cópia restaurada '%1' foi substituída, alterada ou "
                           "removida. Ela não foi instalada, e os dados atuais continuam os mesmos.\n\nSe houver agora "
                           "um arquivo com esse nome, ele será examinado na próxima vez que o Horalis for iniciado.")
                .arg(label),
            vb::vbExclamation);
    case Outcome::ChangedUnderQuestion:
        return tellWaiting(
            QStringLiteral("Enquanto a pergunta estava aberta, %1. A cópia restaurada '%2' não foi instalada, e esta "
                           "inicialização não substituiu nada.")
                    .arg(result.detail, label) +
                (copy.underItsName()
                     ? QString()
                     : QStringLiteral(" A cópia também foi substituída, alterada ou removida da pasta do programa.")),
            copy, label, database, vb::vbExclamation);
    case Outcome::NameMovedBeforeWrite:
        return tellWaiting(
            QStringLiteral(
                "Enquanto a cópia restaurada '%1' era instalada, %2. Nada foi gravado, e a cópia não foi instalada.")
                .arg(label, result.detail),
            copy, label, database, vb::vbExclamation);
    case Outcome::InstalledNameMoved:
        return tellInstalledWhereTheNameNoLongerLeads(copy, label, result.detail);
    case Outcome::Installed:
        return tellInstalled(copy, label, database.path, result.detail);
    case Outcome::InUse:
        return tellWaiting(QStringLiteral("Houve um erro ao restaurar, verifique se o programa já está aberto em outro "
                                          "computador.\n\nOs dados não foram substituídos: %1.")
                               .arg(result.detail),
                           copy, label, database);
    case Outcome::NoRoom:
        return tellWaiting(result.detail, copy, label, database);
    case Outcome::NotInstalledNow:
        return tellWaiting(
            QStringLiteral("A cópia restaurada '%1' não foi instalada: %2. Os dados não foram substituídos.")
                .arg(label, result.detail),
            copy, label, database);
    }
    return AfterRestoredCopy::GoOn;
}

bool toldAsStaying(const HeldCopy& copy) {
    const QString fingerprint = copy.fingerprint();
    return !fingerprint.isEmpty() && readSetting(kCopyToldStaying) == fingerprint;
}

bool finishStoppedSettingAside(const QString& copyPath) {
    const StoppedMoves stopped = finishStoppedMoves(copyPath, FileSharing::WithFolder);
    if (!stopped.finished.isEmpty()) {
        QStringList where;
        for (const StoppedMove& move : stopped.finished)
            where << namedWithCompanions(move.file, move.companions);
        box(QStringLiteral("O Horalis foi interrompido enquanto guardava com outro nome uma cópia restaurada e o que "
                           "estava ao lado dela. A cópia foi guardada agora como %2; nenhuma cópia posta com o nome "
                           "'%1' será lida com o que a acompanha.")
                .arg(shown(copyPath), where.join(QStringLiteral(" e "))),
            vb::vbInformation);
    }
    if (!stopped.unfinished.isEmpty()) {
        QStringList where;
        for (const StoppedMove& move : stopped.unfinished)
            where << QStringLiteral("a cópia que ia para '%1' está como %2 (%3)")
                         .arg(shown(move.to), namedWithCompanions(move.file, move.companions),
                              systemFailureText(move.error));
        box(QStringLiteral("O Horalis foi interrompido enquanto guardava com outro nome uma cópia restaurada e o que "
                           "estava ao lado dela, e não pôde terminar agora: %2. Nenhuma cópia com o nome '%1' foi lida "
                           "nem instalada; o Horalis tentará outra vez na próxima inicialização.")
                .arg(shown(copyPath), where.join(QStringLiteral("; "))),
            vb::vbExclamation);
    }
    if (!stopped.earlier.isEmpty()) tellEarlierVersionsMoves(copyPath, stopped.earlier);
    if (!stopped.foreign.isEmpty()) tellForeignMarks(stopped.foreign);
    return stopped.unfinished.isEmpty() && stopped.earlier.isEmpty();
}

QString setAsideRefused(const HeldCopy& copy, const QString& label) {
    const QString notDone = moveAside(copy, label, freeNameFor(copy.path(), kRefusedCopySuffix));
    if (!notDone.isEmpty()) return notDone;
    const QString aside = setAsideNameOf(copy);
    if (aside.isEmpty()) return QString();
    return QStringLiteral("A cópia restaurada '%1', que aguardava na pasta do programa, foi guardada como %2, e não "
                          "será instalada: ela desfaria esta restauração.")
        .arg(label, namedAfterMove(copy.path(), aside));
}

} // namespace restored_copy
