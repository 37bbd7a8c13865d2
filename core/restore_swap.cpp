#include "core/restore_swap.h"

#include "core/app_state.h"
#include "core/database_backup.h"
#include "core/database_lock.h"
#include "core/restore_log.h"
#include "platform/dao/database.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/file_identity.h"
#include "platform/file_replace.h"
#include "platform/file_sharing.h"
#include "platform/plain_file.h"
#include "platform/ui_host.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

const QString kCouldNotRestore =
    QStringLiteral("Houve um erro ao restaurar, verifique se o programa já está aberto em outro computador.");

// What the boxes say of a copy that could not be installed now. Nothing typed meanwhile is at risk: no start
// installs it without asking again, with the database's last change in view.
const QString kCopyWaits =
    QStringLiteral("A cópia restaurada '%1' continua na pasta do programa, e o Horalis continuará com os dados atuais. "
                   "Na próxima vez que o Horalis for iniciado, ele perguntará outra vez se ela deve ser instalada.");

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool isThere(const QString& path) {
    return identityOfName(path).has_value();
}

// One file under two names: a link, or Config.cfg naming the copy as the database.
bool sameFile(const QString& one, const QString& other) {
    const std::optional<FileIdentity> first = identityOf(one);
    return first && first == identityOf(other);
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

// The restored copy as it was judged: the file under its name then, its content, and when its data were last written
// (read before its journal is rolled back, which writes it). Whatever the start does to the copy afterwards it does
// to this file, never to another put under the name since.
struct JudgedCopy {
    QString path;
    FileIdentity file;
    QByteArray digest;
    QDateTime written;
};

// The name a copy set aside takes: its own with `suffix`, then "-2", "-3" and on, the first that neither a file nor a
// journal holds, so an earlier one is never written over.
QString freeNameFor(const QString& copy, const QString& suffix) {
    const QString base = copy + suffix;
    QString name = base;
    for (int n = 2; isThere(name) || !companionsOf(name).isEmpty(); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

QString anotherFileUnderTheName(const QString& copy) {
    return QStringLiteral(
               "Depois que a cópia restaurada foi examinada, outro arquivo foi posto com o nome '%1'. Ele foi "
               "deixado como está; na próxima vez que o Horalis for iniciado, esse arquivo será examinado.")
        .arg(shown(copy));
}

// Sets the judged copy aside under `target`, its journal with it; what to tell of what could not be done, else empty.
// A copy another start or a user took away meanwhile needs nothing more.
QString setAside(const JudgedCopy& copy, const QString& target) {
    if (!moveToNewName(copy.path, target, FileSharing::WithFolder, copy.file)) {
        if (errno == ENOENT) return QString();
        if (errno == ESTALE) return anotherFileUnderTheName(copy.path);
        return QStringLiteral("A cópia restaurada não pôde ser renomeada para '%1' (%2); ela será verificada outra vez "
                              "na próxima inicialização, até que seja apagada ou renomeada.")
            .arg(shown(target), systemFailureText(errno));
    }
    if (!moveCompanions(copy.path, target, FileSharing::WithFolder))
        return QStringLiteral("O diário de transação da cópia restaurada ficou ao lado de '%1' (%2).")
            .arg(shown(copy.path), systemFailureText(errno));
    return QString();
}

// Tells what `told` says of the copy, given the name it is set aside as, then sets it aside under `suffix`.
void tellAndSetAside(const JudgedCopy& copy, const QString& suffix, const std::function<QString(const QString&)>& told,
                     int icon) {
    const QString target = freeNameFor(copy.path, suffix);
    msgBox(told(shown(target)), vb::vbOKOnly | icon);
    const QString notDone = setAside(copy, target);
    if (!notDone.isEmpty()) msgBox(notDone, vb::vbOKOnly | vb::vbExclamation);
}

void refuse(const JudgedCopy& copy, const QString& problem) {
    tellAndSetAside(
        copy, kRefusedCopySuffix,
        [&](const QString& target) {
            return QStringLiteral("A cópia restaurada '%1' não foi usada; os dados atuais continuam os mesmos.\n\n%2"
                                  "\n\nA cópia será guardada como '%3' e não será usada.")
                .arg(shown(copy.path), problem, target);
        },
        vb::vbCritical);
}

void tellInstalledAlready(const JudgedCopy& copy, const restore_log::Entry& install) {
    const QString when = install.at ? QStringLiteral(" em %1").arg(restore_log::shown(*install.at)) : QString();
    tellAndSetAside(
        copy, kInstalledCopySuffix,
        [&](const QString& target) {
            return QStringLiteral("A cópia restaurada '%1' já foi instalada neste banco de dados%2, e não foi "
                                  "instalada outra vez: os dados digitados desde então foram mantidos.\n\nA cópia "
                                  "será guardada como '%3' e pode ser apagada.")
                .arg(shown(copy.path), when, target);
        },
        vb::vbInformation);
}

void tellAnswerNo(const JudgedCopy& copy) {
    tellAndSetAside(
        copy, kRefusedCopySuffix,
        [&](const QString& target) {
            return QStringLiteral("A cópia restaurada '%1' não foi instalada, e os dados atuais continuam os mesmos."
                                  "\n\nA cópia será guardada como '%2'. Para instalá-la mais tarde, feche todas as "
                                  "cópias do Horalis, renomeie-a de volta para '%3' e inicie o Horalis outra vez: ele "
                                  "perguntará de novo se ela deve ser instalada.")
                .arg(shown(copy.path), target, kRestoredCopyName);
        },
        vb::vbInformation);
}

void tellCopyWaits(const QString& copy, const QString& told) {
    msgBox(told + QStringLiteral("\n\n") + kCopyWaits.arg(shown(copy)), vb::vbOKOnly | vb::vbCritical);
}

void tellAnotherCopyUsesTheDatabase(const QString& copy, const QString& why) {
    tellCopyWaits(copy, kCouldNotRestore + QStringLiteral("\n\nOs dados não foram substituídos: %1.").arg(why));
}

// A failure to check or install the copy that leaves it waiting, told by its reason.
void tellNotInstalledNow(const QString& copy, const VbError& error) {
    if (error.number() == dao::errors::kFileInUse)
        tellAnotherCopyUsesTheDatabase(copy, afterColon(error.description()));
    else if (error.number() == vb_errors::kDiskFull)
        tellCopyWaits(copy, error.description());
    else
        tellCopyWaits(copy, QStringLiteral("A cópia restaurada '%1' não foi instalada: %2. Os dados não foram "
                                           "substituídos.")
                                .arg(shown(copy), afterColon(error.description())));
}

void tellUnreadable(const QString& copy) {
    msgBox(
        QStringLiteral("A cópia restaurada '%1' não pode ser lida por você: ela é %2. Ela não foi instalada, e os "
                       "dados atuais continuam os mesmos; o Horalis continuará com eles.\n\nA cópia continua na "
                       "pasta do programa. Quando o Horalis for iniciado por quem possa lê-la, ele perguntará se ela "
                       "deve substituir os dados.\n\nPeça a quem a pôs ali, ou ao administrador, que dê ao grupo "
                       "permissão de leitura nela (chmod g+r), ou que a apague se ela não deve ser restaurada.")
            .arg(shown(copy), ownerAndPermissionsOf(copy)),
        vb::vbOKOnly | vb::vbExclamation);
}

// "3,4 MB", "512 KB".
QString sizeText(int64_t bytes) {
    const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);
    if (bytes < (int64_t{1} << 20)) return QStringLiteral("%1 KB").arg(brazilian.toString((bytes + 1023) / 1024));
    return QStringLiteral("%1 MB").arg(brazilian.toString(double(bytes) / double(int64_t{1} << 20), 'f', 1));
}

// "17/12/2026 às 05:16:33", as every moment the start shows.
QString shown(const QDateTime& moment) {
    return restore_log::shown(moment.toMSecsSinceEpoch() * 1000000);
}

// When the data of the database file at `path` were last written: the file's time, or its write-ahead log's, whichever
// is later.
QDateTime lastWriteOf(const QString& path) {
    const QDateTime file = QFileInfo(path).lastModified();
    const QFileInfo log(path + QStringLiteral("-wal"));
    return log.exists() && log.lastModified() > file ? log.lastModified() : file;
}

// What the database in use is, as the question shows it.
QString databaseFacts(const QString& database, const restore_log::Record& record) {
    using State = restore_log::Record::State;
    if (record.state == State::NoDatabase)
        return QStringLiteral("Banco de dados atual: não há nenhum em '%1'; a cópia passará a ser o banco de dados.")
            .arg(shown(database));
    QString restores;
    if (record.state == State::Unreadable)
        restores = QStringLiteral("não foi possível ler nele o registro das restaurações");
    else if (const std::optional<restore_log::Entry> last = record.last())
        restores = last->at ? QStringLiteral("a última restauração registrada nele foi feita em %1")
                                  .arg(restore_log::shown(*last->at))
                            : QStringLiteral("há restaurações registradas nele, a última sem data");
    else
        restores = QStringLiteral("nenhuma restauração foi registrada nele");
    return QStringLiteral("Banco de dados atual: '%1', alterado pela última vez em %2; %3.")
        .arg(shown(database), shown(lastWriteOf(database)), restores);
}

// The one question a sound copy gets, with what it is and what it replaces; "Não" is the default.
bool userWantsItInstalled(const JudgedCopy& copy, const QString& database, const restore_log::Record& record) {
    const QString replaced =
        record.state == restore_log::Record::State::NoDatabase
            ? QString()
            : QStringLiteral("Instalar a cópia substitui todos os dados atuais pelos dela: tudo o que foi digitado "
                             "depois que a cópia foi feita, neste e nos outros computadores, será perdido.\n\n");
    const QString question =
        QStringLiteral("Há na pasta do programa uma cópia restaurada do banco de dados, à espera de ser instalada:\n\n"
                       "Cópia: '%1', de %2, com dados gravados pela última vez em %3.\n%4\n\n%5Deseja instalar a "
                       "cópia agora?")
            .arg(shown(copy.path), sizeText(QFileInfo(copy.path).size()), shown(copy.written),
                 databaseFacts(database, record), replaced);
    return msgBox(question, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
}

// What is looked at again of the copy: the file under its name, and, where reading it whole holds nobody up, what it
// holds.
enum class Looked { File, FileAndContent };

// Whether the name still holds the file asked about (with the content it had).
bool stillTheCopyAskedAbout(const JudgedCopy& copy, Looked looked) {
    if (identityOfName(copy.path) != copy.file) return false;
    if (looked == Looked::File) return true;
    try {
        return restore_log::digestOf(copy.path) == copy.digest;
    } catch (const VbError&) {
        return false;
    }
}

QString madeMeanwhile(const QString& database) {
    return QStringLiteral("o banco de dados '%1' foi criado por outra inicialização do Horalis").arg(shown(database));
}

// What the record of restores says happened to the database while the question was open.
QString changeUnderTheQuestion(const QString& database, const restore_log::Record& asked,
                               const restore_log::Record& now) {
    using State = restore_log::Record::State;
    if (asked.state == State::NoDatabase) return madeMeanwhile(database);
    if (now.state == State::NoDatabase)
        return QStringLiteral("o banco de dados '%1' foi removido").arg(shown(database));
    if (asked.state == State::Unreadable || now.state == State::Unreadable)
        return QStringLiteral(
                   "não foi possível confirmar que o banco de dados '%1' continua como estava: o registro das "
                   "restaurações dele não pôde ser lido %2")
            .arg(shown(database), asked.state == State::Unreadable ? QStringLiteral("quando a pergunta foi feita")
                                                                   : QStringLiteral("depois da resposta"));
    const std::optional<restore_log::Entry> last = now.last();
    return QStringLiteral("o banco de dados '%1' foi restaurado%2, por outra cópia do Horalis ou por outra "
                          "inicialização que instalou uma cópia")
        .arg(shown(database),
             last && last->at ? QStringLiteral(" (em %1)").arg(restore_log::shown(*last->at)) : QString());
}

// `copyStays`: the copy is still the file asked about, and waits for the next start.
void tellChangedUnderTheQuestion(const QString& copy, const QString& what, bool copyStays) {
    const QString told = QStringLiteral("Enquanto a pergunta estava aberta, %1. A cópia restaurada '%2' não foi "
                                        "instalada, e esta inicialização não substituiu nada.")
                             .arg(what, shown(copy));
    if (copyStays)
        tellCopyWaits(copy, told);
    else
        msgBox(told + QStringLiteral(" A cópia também foi substituída, alterada ou removida da pasta do programa."),
               vb::vbOKOnly | vb::vbExclamation);
}

void tellCopyChangedUnderTheQuestion(const QString& copy) {
    msgBox(QStringLiteral("Enquanto a pergunta estava aberta, a cópia restaurada '%1' foi substituída, alterada ou "
                          "removida. Ela não foi instalada, e os dados atuais continuam os mesmos.\n\nSe houver agora "
                          "um arquivo com esse nome, ele será examinado na próxima vez que o Horalis for iniciado.")
               .arg(shown(copy)),
           vb::vbOKOnly | vb::vbExclamation);
}

// This start goes on holding the database as every running copy does.
void keepShared(std::unique_ptr<FileLock> lock) {
    if (!lock) return; // no database: the start takes its lock once there is one
    lock->change(FileLock::Mode::Shared);
    appState().databaseLock = std::move(lock);
}

// Takes the installed copy away with its journal, by moving the judged file aside and removing it there: a file put
// under its name during the install stays. What to add to the success box; empty when nothing is to be said.
QString takeAway(const JudgedCopy& copy) {
    const QString aside = freeNameFor(copy.path, kInstalledCopySuffix);
    if (!moveToNewName(copy.path, aside, FileSharing::Personal, copy.file)) {
        if (errno == ENOENT) return QString();
        if (errno == ESTALE) return anotherFileUnderTheName(copy.path);
        return QStringLiteral(
                   "A cópia restaurada '%1' não pôde ser apagada: %2. Ela não será instalada outra vez, pois "
                   "o banco de dados registra que já foi; peça a quem pode gravar na pasta do programa que a "
                   "apague.")
            .arg(shown(copy.path), afterColon(systemFailureText(errno)));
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

// The file under the copy's name now; none, having said why, when it cannot be read (nothing to say of a copy taken
// away meanwhile).
std::optional<FileIdentity> copyToRead(const QString& copy) {
    const int descriptor = openPlainFile(copy, O_RDONLY);
    if (descriptor < 0) {
        const int error = errno;
        if (error == EACCES)
            tellUnreadable(copy);
        else if (error != ENOENT)
            tellCopyWaits(copy,
                          QStringLiteral("A cópia restaurada '%1' não foi instalada: não foi possível abri-la (%2). "
                                         "Os dados não foram substituídos.")
                              .arg(shown(copy), systemFailureText(error)));
        return std::nullopt;
    }
    const std::optional<FileIdentity> file = identityOfOpen(descriptor);
    ::close(descriptor);
    return file;
}

// The record of restores, the copy and the database file as they are now, against what they were at the question.
struct LookAgain {
    restore_log::Record record;
    bool sameCopy = false;
    bool sameDatabase = true; // the name leads to the file this start holds, where it holds one
    bool changed(const restore_log::Record& asked) const { return record != asked || !sameCopy || !sameDatabase; }
};

LookAgain lookAgain(const JudgedCopy& copy, const QString& database, Looked looked, const FileLock* held = nullptr) {
    return {restore_log::recordOf(database), stillTheCopyAskedAbout(copy, looked), !held || held->isOn(database)};
}

// Tells what came about while the question was open.
void tellChangeUnderTheQuestion(const JudgedCopy& copy, const QString& database, const restore_log::Record& asked,
                                const LookAgain& now) {
    const std::optional<restore_log::Entry> installed = now.record.installOf(copy.digest);
    if (!now.sameDatabase)
        tellChangedUnderTheQuestion(
            copy.path, QStringLiteral("o banco de dados '%1' foi substituído por outro arquivo").arg(shown(database)),
            now.sameCopy);
    else if (now.record == asked)
        tellCopyChangedUnderTheQuestion(copy.path);
    else if (installed && now.sameCopy)
        tellInstalledAlready(copy, *installed);
    else if (installed)
        msgBox(QStringLiteral("Enquanto a pergunta estava aberta, a cópia restaurada '%1' foi instalada por outra "
                              "inicialização do Horalis: os dados atuais são os dela.")
                   .arg(shown(copy.path)),
               vb::vbOKOnly | vb::vbInformation);
    else
        tellChangedUnderTheQuestion(copy.path, changeUnderTheQuestion(database, asked, now.record), now.sameCopy);
}

// The user said "Sim": the database held alone, the record and the copy looked at again, the copy installed and
// taken away.
RestoredCopyOutcome installAnswered(const JudgedCopy& copy, const QString& database,
                                    database_backup::CheckedCopy checked, const restore_log::Record& asked) {
    // The copy is read whole again before the lock, not under it, where every other start would wait the while; what
    // is installed is the working file checked before the question in any case.
    if (const LookAgain now = lookAgain(copy, database, Looked::FileAndContent); now.changed(asked)) {
        tellChangeUnderTheQuestion(copy, database, asked, now);
        return RestoredCopyOutcome::GoOn;
    }
    std::unique_ptr<FileLock> alone;
    if (identityOf(database)) {
        QString whyNot;
        FileLock::Failure failure;
        alone = takeDatabaseLock(database, FileLock::Mode::Exclusive, &whyNot, &failure);
        if (!alone) {
            if (failure.kind == FileLock::Failure::Kind::HeldExclusive) {
                endWhileARestoreRuns();
                return RestoredCopyOutcome::End;
            }
            // Another start may have installed the copy, and runs on it now.
            if (const LookAgain now = lookAgain(copy, database, Looked::File); now.changed(asked))
                tellChangeUnderTheQuestion(copy, database, asked, now);
            else
                tellAnotherCopyUsesTheDatabase(copy.path, whyNot);
            return RestoredCopyOutcome::GoOn;
        }
    }
    // Decided under the lock, told once the hold is shared again: a box open while the database is held alone would
    // keep every other start waiting on it.
    if (const LookAgain now = lookAgain(copy, database, Looked::File, alone.get()); now.changed(asked)) {
        keepShared(std::move(alone));
        tellChangeUnderTheQuestion(copy, database, asked, now);
        return RestoredCopyOutcome::GoOn;
    }
    std::unique_ptr<FileLock> made;
    try {
        made = checked.installInto(database, alone ? InstallTarget::ExistingFile : InstallTarget::NewFile, copy.digest);
    } catch (const VbError& error) {
        keepShared(std::move(alone)); // nothing was replaced
        if (error.number() == vb_errors::kFileAlreadyExists)
            tellChangedUnderTheQuestion(copy.path, madeMeanwhile(database), true);
        else
            tellNotInstalledNow(copy.path, error);
        return RestoredCopyOutcome::GoOn;
    }
    keepShared(made ? std::move(made) : std::move(alone));
    const QString afterwards = takeAway(copy);
    msgBox(QStringLiteral("Restauração realizada com sucesso!") +
               (afterwards.isEmpty() ? QString() : QStringLiteral("\n\n") + afterwards),
           vb::vbOKOnly | (afterwards.isEmpty() ? vb::vbInformation : vb::vbExclamation));
    return RestoredCopyOutcome::Installed;
}

} // namespace

RestoredCopyOutcome putRestoredCopyInPlace(const QString& restoredCopy, const QString& database,
                                           const std::function<bool()>& accessGranted) {
    if (!isThere(restoredCopy) || !isACopyToLookInto(restoredCopy, database)) return RestoredCopyOutcome::GoOn;
    const std::optional<FileIdentity> file = copyToRead(restoredCopy);
    if (!file) return RestoredCopyOutcome::GoOn;
    JudgedCopy copy{restoredCopy, *file, {}, lastWriteOf(restoredCopy)};
    std::optional<database_backup::CheckedCopy> checked;
    try {
        // The digest is of the copy as it is installed: with what a journal beside it held rolled back.
        dao::rollBackUnfinishedWrite(copy.path, dao::Database::AtLink::Refuse);
        copy.digest = restore_log::digestOf(copy.path);
        checked = database_backup::checkCopy(copy.path, database);
    } catch (const database_backup::RefusedCopy& refused) {
        refuse(copy, refused.description());
        return RestoredCopyOutcome::GoOn;
    } catch (const VbError& error) {
        tellNotInstalledNow(copy.path, error);
        return RestoredCopyOutcome::GoOn;
    }
    // After the password, which may be a while in coming: the question shows the record as it is when asked.
    if (!accessGranted()) return RestoredCopyOutcome::End;
    const restore_log::Record record = restore_log::recordOf(database);
    if (const std::optional<restore_log::Entry> installed = record.installOf(copy.digest)) {
        tellInstalledAlready(copy, *installed);
        return RestoredCopyOutcome::GoOn;
    }
    if (!userWantsItInstalled(copy, database, record)) {
        tellAnswerNo(copy);
        return RestoredCopyOutcome::GoOn;
    }
    return installAnswered(copy, database, std::move(*checked), record);
}

QString setAsideCopyOlderThanThisRestore(const QString& programFolder, const QString& database) {
    const QString path = QDir(programFolder).filePath(kRestoredCopyName);
    const std::optional<FileIdentity> file = identityOfName(path);
    if (!file || sameFile(path, database) || !strangerAt(path).isEmpty()) return QString();
    const JudgedCopy copy{path, *file, {}, {}};
    const QString target = freeNameFor(path, kRefusedCopySuffix);
    const QString notDone = setAside(copy, target);
    if (!notDone.isEmpty())
        return notDone + QStringLiteral(" A cópia não será instalada sem que se pergunte antes se ela deve desfazer "
                                        "esta restauração.");
    return QStringLiteral("A cópia restaurada '%1', que aguardava na pasta do programa, foi guardada como '%2' e não "
                          "será instalada: ela desfaria esta restauração.")
        .arg(shown(path), shown(target));
}
