#include "core/startup.h"

#include "core/FrmRestaura.h"
#include "core/access_password.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/database_backup.h"
#include "core/database_connection.h"
#include "core/database_file_kind.h"
#include "core/database_lock.h"
#include "core/frmREDE.h"
#include "core/frmSenha.h"
#include "core/program_schema.h"
#include "core/restored_copy_step.h"
#include "core/settings_keys.h"
#include "platform/clock.h"
#include "platform/dao/database.h"
#include "platform/dao/program_functions.h"
#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/file_sharing.h"
#include "platform/plain_file.h"
#include "platform/printer_catalog.h"
#include "platform/settings_store.h"
#include "platform/trusted_links.h"
#include "platform/ui_host.h"
#include "platform/working_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace modHoralis {
namespace {

const QString kDatabaseFile = QStringLiteral("Dados.mdb");
const QString kHelpFile = QStringLiteral("Ajuda.hlp");
// How long a start waits before it reads again a database whose read failed.
constexpr int kMomentMs = 1000;

// Why the database Config.cfg names is not used, and what makes it usable, to follow "para usar o banco de dados
// indicado, ".
struct Unusable {
    QString why; // after "não pode ser usado: "; empty when it is not there at all
    QString remedy;
};

Unusable whyNotUsable(const QString& configured) {
    const QString nameTheFile =
        QStringLiteral("corrija a linha Local do Config.cfg para que indique o arquivo do banco de dados");
    const QByteArray name = QFile::encodeName(configured);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {QString(), QStringLiteral("monte a pasta compartilhada ou corrija o caminho na linha Local do "
                                              "Config.cfg")};
        return {systemFailureText(error), QStringLiteral("torne-o acessível")};
    }
    if (const QString kind = notARegularFile(configured); !kind.isEmpty()) {
        // A folder is what an administrator names who means the database in it.
        if (S_ISDIR(status.st_mode))
            return {QStringLiteral("é ") + kind,
                    QStringLiteral("%1 dentro dela, e não a pasta (por exemplo, '%2')")
                        .arg(nameTheFile, QDir::toNativeSeparators(QDir(configured).filePath(kDatabaseFile)))};
        return {QStringLiteral("é ") + kind, nameTheFile};
    }
    return {QStringLiteral("é um arquivo oculto (o nome começa com um ponto)"),
            QStringLiteral("renomeie o arquivo sem o ponto no começo do nome e corrija a linha Local do Config.cfg")};
}

// The program folder's database in place of the one Config.cfg names is asked first: on a new installation it is the
// empty one delivered with the program, whose welcome and company register would take whatever is typed, backed up or
// restored in this session into a file no other user sees. "Não", the default, ends the program, so that the share
// can be mounted or the name put right.
void askToGoOnWithoutConfiguredDatabase(const QString& configured, const QString& localDatabase) {
    const Unusable unusable = whyNotUsable(configured);
    const QString shown = QDir::toNativeSeparators(configured);
    const QString what =
        unusable.why.isEmpty()
            ? QStringLiteral("O banco de dados que o Config.cfg indica, '%1', não pode ser encontrado. Se ele fica "
                             "numa pasta compartilhada, ela pode não estar montada; ou o caminho pode estar errado.")
                  .arg(shown)
            : QStringLiteral("O banco de dados que o Config.cfg indica, '%1', não pode ser usado: %2.")
                  .arg(shown, unusable.why);
    const int answer =
        msgBox(what + QStringLiteral("\n\nDeseja continuar com o banco de dados da pasta do programa, '%1'? O que for "
                                     "lançado, copiado ou restaurado nesta sessão ficará nele, e não no banco de dados "
                                     "indicado.\n\nResponda Não para fechar o Horalis; para usar o banco de dados "
                                     "indicado, %2 e inicie o Horalis outra vez.")
                          .arg(QDir::toNativeSeparators(localDatabase), unusable.remedy),
               vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    if (answer != vb::vbYes) uiHost().endProgram();
}

// What a back-up or a restore killed while it worked left behind, under the names this program gives its working
// files; a file whose maker still works (another copy of the program) keeps its lock, and stays. What bears such a
// name and is no file of ours (a link, a folder) is named, so that whoever put it there may see to it.
void removeAbandonedWork(const QString& folder, const QString& database) {
    // The program folder's are an earlier version's, whose restore expanded its archive there; beside the database,
    // a restore's into a database that was not there yet, a copy of what a restore replaces, being kept, and an
    // earlier version's journal of a damaged database it replaced.
    const QFileInfo databaseFile(database);
    const QStringList refused =
        removeAbandonedWorkingFiles(folder, {kRestoredCopyName}).refused +
        removeAbandonedWorkingFiles(databaseFile.absolutePath(),
                                    {databaseFile.fileName(), databaseFile.fileName() + kJournalSuffix})
            .refused +
        removeAbandonedWorkingFiles(temporaryFolder(), {database_backup::kSnapshotBase, database_backup::kRestoreBase})
            .refused;
    if (refused.isEmpty()) return;
    QStringList shown;
    for (const QString& path : refused)
        shown << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), notAPlainFile(path));
    msgBox((shown.size() == 1
                ? QStringLiteral("Este item tem o nome que o Horalis dá aos seus arquivos de trabalho, "
                                 "mas não é um arquivo comum; foi deixado como está:\n\n")
                : QStringLiteral("Estes itens têm os nomes que o Horalis dá aos seus arquivos de "
                                 "trabalho, mas não são arquivos comuns; foram deixados como estão:\n\n")) +
               shown.join(QLatin1Char('\n')),
           vb::vbOKOnly | vb::vbExclamation);
}

// Tells the user why the program cannot go on, and ends it.
void endWith(const QString& told) {
    msgBox(told, vb::vbOKOnly | vb::vbCritical);
    uiHost().endProgram();
}

// Another account's link on the way to the database or to Config.cfg (platform/trusted_links.h) is named with its
// owner and where it leads, and left as it is: nothing was opened through it, and the program ends, the database
// unknown. `reached` names what lies at the end of the way, after "no caminho d".
void endAtAnotherAccountsLink(const RefusedLink& refused, const QString& reached) {
    const QString remedy = ::geteuid() == 0 ? QStringLiteral("Remova-o, ou peça a '%1' que o remova,")
                                            : QStringLiteral("Peça ao administrador, ou a '%1', que o remova,");
    endWith(QStringLiteral("'%1' é um link simbólico de '%2', que leva a '%3'. O Horalis só segue um link no caminho "
                           "d%4 quando o link é seu, do administrador (root) ou do dono da pasta onde está: este foi "
                           "deixado como está, e nada foi aberto nem gravado através dele. O Horalis não sabe qual "
                           "banco de dados usar e será fechado.\n\n%5 e inicie o Horalis outra vez.")
                .arg(QDir::toNativeSeparators(refused.link), refused.owner, QDir::toNativeSeparators(refused.leadsTo),
                     reached, remedy.arg(refused.owner)));
}

// `name` with the links on the way resolved where they may be followed: the database's name the program uses from
// now on, so that no later open follows a link put there after this; none, and the program ends, where another
// account's link stands there.
std::optional<QString> databaseThroughTrustedLinks(const QString& name) {
    const FollowedLinks followed = followTrustedLinks(name);
    if (!followed.refused) return followed.path;
    endAtAnotherAccountsLink(*followed.refused, QStringLiteral("o banco de dados"));
    return std::nullopt;
}

// The database Config.cfg names when that file exists, else the program folder's (`localFile`, the file
// `localDatabase` leads to), once the user has chosen to go on with it, with the links on the way resolved; empty when
// the program ends. Without a database of its own in the program folder, nor a restored copy to become it, the start
// ends and says so: nothing is to be asked here.
QString settledDatabasePath(const QString& localDatabase, const QString& localFile) {
    const QString configured = readConfig(config_keys::kBaseLocal, localDatabase);
    if (configured == localDatabase) return localFile;
    const std::optional<QString> configuredFile = databaseThroughTrustedLinks(configured);
    if (!configuredFile) return QString();
    if (isVisibleFile(*configuredFile)) return *configuredFile;
    const QString restoredCopy = QFileInfo(localDatabase).dir().filePath(kRestoredCopyName);
    if (isVisibleFile(localDatabase) || QFileInfo::exists(restoredCopy))
        askToGoOnWithoutConfiguredDatabase(configured, localDatabase);
    return localFile;
}

// A user outside the group the program folder's users share it through can neither read nor write what the group
// keeps there: one box names the file met first and the group to join, and the program ends, in place of a failure
// at every step or advice to remove a file the others still use. `whose` is what belongs to the group ("a pasta",
// "o arquivo").
void endOutsideTheGroup(const QString& cannot, const QString& whose, const QString& group) {
    endWith(cannot + QStringLiteral("\n\nPara usar o Horalis, você precisa ser membro do grupo '%1', a quem %2 "
                                    "pertence: peça ao administrador que o inclua nele (usermod -aG %1 seu-usuário) "
                                    "e entre no sistema outra vez.")
                         .arg(group, whose));
}

// A file the user's own settings are read from that is no regular file (a FIFO would hold the start for ever, a folder
// cannot be written) is named once and left as it is. The program goes on with the default settings, which loses
// nothing stored, where ending would keep the user from working for a file only they can put right; what they change
// in this session is not kept, and the box says so.
void tellUnusableSettings() {
    QStringList found;
    for (const QString& application :
         {applicationOf(settings_keys::kBaseSenhaBanco), applicationOf(settings_keys::kTelaEmpresa)})
        for (const QString& file : unusableSettingsFiles(application))
            if (!found.contains(file)) found << file;
    if (found.isEmpty()) return;
    const QString text =
        found.size() == 1
            ? QStringLiteral(
                  "Este arquivo, de onde o Horalis lê as suas configurações pessoais, não é um arquivo comum, "
                  "e foi deixado como está:\n\n%1\n\nO Horalis continuará com as configurações padrão "
                  "(também a senha do banco de dados) e não guardará as que mudarem nesta sessão. Remova-o "
                  "ou renomeie-o para que elas voltem a ser lidas e guardadas.")
            : QStringLiteral("Estes arquivos, de onde o Horalis lê as suas configurações pessoais, não são arquivos "
                             "comuns, e foram deixados como estão:\n\n%1\n\nO Horalis continuará com as configurações "
                             "padrão (também a senha do banco de dados) e não guardará as que mudarem nesta sessão. "
                             "Remova-os ou renomeie-os para que elas voltem a ser lidas e guardadas.");
    msgBox(text.arg(found.join(QLatin1Char('\n'))), vb::vbOKOnly | vb::vbExclamation);
}

// Held for the life of the program, so that a restore made by another copy, on this computer or on another through a
// share that passes locks, does not replace the data this one uses. A restore under way is waited for as long as a
// busy database is; the program then ends rather than let the user type into data being replaced. A start that
// cannot take the lock for another reason still runs, and the user is told what that leaves open; but one outside
// the group the database is shared with is told to join it, and ends, as does one that finds no regular file under
// the name. A start that put a restored copy in place holds the lock already. False when the program ends.
bool takeSharedLock() {
    if (appState().databaseLock) return true;
    const QString database = appState().CaminhoBanco;
    QString whyNot;
    FileLock::Failure failure;
    appState().databaseLock = takeSharedDatabaseLock(database, &whyNot, &failure);
    if (appState().databaseLock) return true;
    if (failure.kind == FileLock::Failure::Kind::HeldExclusive) {
        endWhileARestoreRuns();
        return false;
    }
    // Something put under the database's name since the start settled it (another account's link, say) is not the
    // database, and nothing is to be used through it.
    if (failure.kind == FileLock::Failure::Kind::NotAFile) {
        endWith(QStringLiteral("Não foi possível obter a trava do banco de dados: %1.\n\nNada foi gravado nele, e o "
                               "Horalis será fechado.")
                    .arg(whyNot));
        return false;
    }
    if (failure.kind == FileLock::Failure::Kind::Unopenable && failure.error == EACCES) {
        if (const std::optional<QString> group = groupTheUserIsOutside(database, R_OK)) {
            endOutsideTheGroup(QStringLiteral("Você não tem permissão para abrir o banco de dados '%1'.")
                                   .arg(QDir::toNativeSeparators(database)),
                               QStringLiteral("o arquivo"), *group);
            return false;
        }
    }
    msgBox(QStringLiteral("Não foi possível obter a trava do banco de dados: %1.\n\n"
                          "O Horalis continuará assim mesmo, mas sem a trava uma restauração de back-up feita por "
                          "outra cópia do programa não saberá que esta está aberta: ela poderá substituir os dados "
                          "enquanto você trabalha, e o que for digitado aqui depois disso será perdido. Não restaure "
                          "um back-up em outra cópia do programa enquanto esta estiver aberta.")
               .arg(whyNot),
           vb::vbOKOnly | vb::vbExclamation);
    return true;
}

// Of the objects that call the program's own functions, those that keep it from working: an index, and a table's
// CHECK or generated column, which SQLite reads with the schema, so that no connection of the program's opens the
// file; and a trigger on one of the program's tables, or a default of one of their columns, which makes every save
// there fail. A view is read only by whoever selects from it, which the program never does, and a trigger or a
// default of another tool's table never comes into play from the program.
bool stopsTheProgram(const dao::ObjectCallingProgram& found) {
    const auto named = [&found](const QString& table) { return found.table.compare(table, Qt::CaseInsensitive) == 0; };
    const bool programTable =
        named(dao::kPasswordTable) || std::any_of(std::begin(kProgramTables), std::end(kProgramTables),
                                                  [&](const char* table) { return named(QLatin1String(table)); });
    const QString& type = found.object.type;
    if (type == QLatin1String("index")) return true;
    if (type == QLatin1String("trigger")) return programTable;
    if (type != QLatin1String("table")) return false;
    return programTable || found.parts.empty() ||
           std::any_of(found.parts.begin(), found.parts.end(),
                       [](const dao::CallingPart& part) { return part.kind != dao::CallingPart::Kind::Default; });
}

// A database whose schema keeps the program from working cannot be used, and every window would fail in turn. The
// user is told once which objects and what to do, and the program ends.
bool usableDatabase(const QString& path) {
    std::vector<dao::ObjectCallingProgram> calling = dao::objectsCallingProgramFunctions(path);
    std::erase_if(calling, [](const dao::ObjectCallingProgram& found) { return !stopsTheProgram(found); });
    if (calling.empty()) return true;
    msgBox(dao::databaseCallingProgramFunctions(QDir::toNativeSeparators(path), calling) +
               QStringLiteral("\r\n\r\nO Horalis será fechado."),
           vb::vbOKOnly | vb::vbCritical);
    uiHost().endProgram();
    return false;
}

// A database the program cannot open (damaged by a power cut or a disk error, emptied or cut short by a copy onto a
// full disk, or another file put under its name by hand) would open the main window on nothing, with a failure at
// every step. The start says once what lies there (core/database_file_kind.h) and, where a back-up may take its place,
// offers the restore window at once, which writes over the file after keeping it beside, and ends the program, as
// after any restore; "Não", the default, ends the program, and so does the window closed without a restore. A read
// that failed, or a database another version wrote, is no file to write over: said, and the program ends. A read that
// fails for a moment (a failing sector read again, a share that dropped) is not the file's: what lies there is asked
// again once, a moment later, before anything is told. A database that opens with another password, or not now (busy),
// is told where the program opens it, as ever.
bool databaseNotDamaged(const QString& database) {
    DatabaseFound found = whatLiesAt(database, databaseConnectString());
    if (found.kind == DatabaseKind::Damaged || found.kind == DatabaseKind::ReadFailed) {
        appClock().pause(kMomentMs);
        found = whatLiesAt(database, databaseConnectString());
    }
    switch (found.kind) {
    case DatabaseKind::Missing:
    case DatabaseKind::Sound:
    case DatabaseKind::NotOpenedNow:
    case DatabaseKind::CallsProgram: // named, with the way out, by usableDatabase
        return true;
    case DatabaseKind::ReadFailed:
        endWith(describedKind(found, database) +
                QStringLiteral("\n\nNada foi alterado. Verifique o disco, ou a conexão com a pasta compartilhada onde "
                               "ele está, e inicie o Horalis outra vez."));
        return false;
    case DatabaseKind::OtherVersion:
        endWith(describedKind(found, database) +
                QStringLiteral("\n\nEsta versão do Horalis não o abre, e nada foi alterado: use nele a versão do "
                               "Horalis que o gravou."));
        return false;
    default:
        break;
    }
    const QString what = describedKind(found, database);
    const int answer =
        msgBox(what + QStringLiteral("\n\nSe houver um back-up dos dados, ele pode ser restaurado no lugar de '%1': a "
                                     "restauração grava sobre esse arquivo, depois de guardar uma cópia dele ao lado, "
                                     "com outro nome. Deseja abrir agora a janela de restauração de back-up?\n\nSem a "
                                     "restauração, o Horalis será fechado.")
                          .arg(QDir::toNativeSeparators(database)),
               vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2);
    if (answer == vb::vbYes) {
        FrmRestaura window;
        uiHost().runModal(window);
    }
    if (!uiHost().ending()) uiHost().endProgram();
    return false;
}

// Config.cfg names the database to use; another account's link on the way to it, anything under its name but a plain
// file (a FIFO would hold the start for ever), or one this user cannot read, leaves that unknown, and the program ends
// rather than let the user type into a database that may be the wrong one. Config.cfg itself is everyone's who starts
// from the folder, and holds where the database is: the box never advises removing it, only what stands in its place.
bool configIsUsable() {
    const FollowedLinks followed = modGENERAL::configFileLinks();
    if (followed.refused) {
        endAtAnotherAccountsLink(*followed.refused,
                                 QStringLiteral("o Config.cfg, onde fica o local do banco de dados,"));
        return false;
    }
    const QString config = followed.path;
    QString found;
    const int descriptor = openPlainFile(config, O_RDONLY, &found);
    if (descriptor >= 0) {
        ::close(descriptor);
        return true;
    }
    const int error = errno;
    if (found.isEmpty() && error == ENOENT) return true;
    const QString shown = QDir::toNativeSeparators(config);
    if (found.isEmpty() && error == EACCES) {
        const QString cannot =
            QStringLiteral("Você não tem permissão para ler '%1', onde o Horalis guarda o local do banco de dados.")
                .arg(shown);
        // Kept in the group's own folder, which other accounts may not even enter.
        const QString configFolder = QFileInfo(config).absolutePath();
        if (const std::optional<QString> group = groupTheUserIsOutside(config, R_OK)) {
            endOutsideTheGroup(cannot, QStringLiteral("o arquivo"), *group);
            return false;
        }
        if (const std::optional<QString> group = groupTheUserIsOutside(configFolder, X_OK)) {
            endOutsideTheGroup(cannot, QStringLiteral("a pasta '%1'").arg(QDir::toNativeSeparators(configFolder)),
                               *group);
            return false;
        }
    }
    const QString what =
        found.isEmpty()
            ? QStringLiteral("'%1' não pode ser lido (%2), e foi deixado como está. O Horalis lê nele o local do banco "
                             "de dados e não sabe qual usar.\n\nPeça ao administrador que dê a ele as permissões da "
                             "pasta onde está (chgrp e chmod g+rw), e inicie o Horalis outra vez.")
                  .arg(shown, systemFailureText(error))
            : QStringLiteral("'%1' não é um arquivo comum: é %2, e foi deixado como está. O Horalis lê nele o local do "
                             "banco de dados e não sabe qual usar.\n\nRemova-o ou renomeie-o, e inicie o Horalis "
                             "outra vez.")
                  .arg(shown, found);
    endWith(what);
    return false;
}

// Config.cfg as an earlier version left it, readable only by its owner's group rights (made with the umask 022, say),
// is given to the users of the folder it lies in by its owner's next start.
void shareOwnFiles() {
    const QString config = modGENERAL::configFilePath();
    shareWithFolder(config, QFileInfo(config).absolutePath());
}

// A user who cannot write the database, or the folder its journal is made in, can save nothing: one box says why and
// what to do, and the program ends, in place of a failure at every step. In a folder shared by the README's recipe,
// that is a user outside the folder's group.
bool databaseIsWritable(const QString& database) {
    // The database's name has its links resolved, so SQLite makes the journal in this folder: the README's Dados.mdb,
    // a link of root's in a program folder no member may write, leads into the group's data folder.
    const QString folder = QFileInfo(database).absolutePath();
    // A share mounted read-only lets nobody write, whatever the permissions say: said as what it is, in place of a
    // refusal to write at every step that would blame a permission the user has.
    if (::access(QFile::encodeName(database).constData(), W_OK) != 0 && errno == EROFS) {
        endWith(QStringLiteral("O banco de dados '%1' está num sistema de arquivos montado somente para leitura (uma "
                               "pasta compartilhada montada assim, por exemplo), e o Horalis não pode gravar nele.\n\n"
                               "Peça ao administrador que monte essa pasta com permissão de escrita, e inicie o "
                               "Horalis outra vez.")
                    .arg(QDir::toNativeSeparators(database)));
        return false;
    }
    struct stat folderStatus {};
    if (::stat(QFile::encodeName(folder).constData(), &folderStatus) != 0) return true; // told where it is opened
    const bool folderWritable = ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0 || errno == EROFS;
    const bool fileWritable = ::access(QFile::encodeName(database).constData(), W_OK) == 0 || errno != EACCES;
    if (folderWritable && fileWritable) return true;
    const QString shownFolder = QDir::toNativeSeparators(folder);
    const QString shownDatabase = QDir::toNativeSeparators(database);
    if (!folderWritable) {
        const QString cannot =
            QStringLiteral("Você não tem permissão para gravar na pasta '%1', onde fica o banco de dados do Horalis.")
                .arg(shownFolder);
        if (const std::optional<QString> group = groupTheUserIsOutside(folder, W_OK | X_OK))
            endOutsideTheGroup(cannot, QStringLiteral("a pasta"), *group);
        else
            endWith(cannot + QStringLiteral("\n\nPeça ao administrador permissão de escrita nela."));
        return false;
    }
    const QString cannot =
        QStringLiteral("Você não tem permissão para gravar no banco de dados '%1'.").arg(shownDatabase);
    if (const std::optional<QString> group = groupTheUserIsOutside(database, W_OK))
        endOutsideTheGroup(cannot, QStringLiteral("o arquivo"), *group);
    else
        endWith(cannot + QStringLiteral("\n\nPeça ao administrador que dê a ele as permissões da pasta onde está "
                                        "(chgrp e chmod g+rw)."));
    return false;
}

// SQLite keeps a database's journal beside the name it was opened by: with a second name (a hard link), a copy
// started through one name would not see the journal a write stopped through the other left, and would read the file
// half written. A symbolic link leads to the one name, and is the way to reach a database elsewhere.
bool databaseHasOneName(const QString& database) {
    struct stat status {};
    if (::stat(QFile::encodeName(database).constData(), &status) != 0 || status.st_nlink <= 1) return true;
    endWith(
        QStringLiteral("O banco de dados '%1' tem também outro nome (um link físico), e o Horalis não o usa assim: o "
                       "diário de transação que protege os dados de uma gravação interrompida fica ao lado de um "
                       "só dos nomes, e quem usasse o outro leria os dados pela metade.\n\nCom o Horalis fechado, "
                       "apague o outro nome e use em seu lugar um link simbólico (ln -s), e inicie o Horalis outra "
                       "vez.")
            .arg(QDir::toNativeSeparators(database)));
    return false;
}

// Shows `told` of the program folder's database, then the dialog that names another, and ends.
void reportLocalDatabase(const QString& told) {
    msgBox(told, vb::vbOKOnly | vb::vbCritical);
    frmREDE dialog;
    uiHost().runModal(dialog);
    uiHost().endProgram();
}

void reportMissingLocalDatabase(const QString& localDatabase) {
    reportLocalDatabase(QStringLiteral("Banco de dados 'Dados.Mdb' não encontrado, favor verificar.\n\n") +
                        localDatabase);
}

// A database in the program folder that is there but is no regular file (a FIFO, which would hold every read of it
// for ever, or a folder) is named, and the start ends as for a missing one. A link to the database that may be followed
// (databaseThroughTrustedLinks) is: the database may lie elsewhere and be reached through one.
bool localDatabaseIsAFile(const QString& localDatabase) {
    const QFileInfo info(localDatabase);
    if (info.isFile() || (!info.exists() && !info.isSymLink())) return true;
    const QString found = info.isSymLink() ? QStringLiteral("um link simbólico para algo que não é um arquivo comum")
                                           : notAPlainFile(localDatabase);
    reportLocalDatabase(QStringLiteral("Banco de dados 'Dados.Mdb' não encontrado, favor verificar.\n\n'%1' não é um "
                                       "arquivo comum: é %2, e foi deixado como está.")
                            .arg(QDir::toNativeSeparators(localDatabase), found));
    return false;
}

// The access password of the database at `database` as stored; none when it cannot be read (nor then asked for: a
// damaged database is what a restored copy may be put in place to mend).
std::optional<QString> storedAccessPassword(const QString& database) {
    try {
        dao::Database opened = dao::Database::open(database, databaseConnectString());
        dao::Recordset config = opened.OpenRecordset(QStringLiteral("Config"));
        return access_password::stored(config);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

// Whoever may not enter may not replace the data either: where the database has an access password, it is asked
// before the question of a restored copy (and then not again when the main window loads). Installed, the copy may
// bring another password with it, which is asked for as at any start.
bool restoredCopyStep(const QString& copy, const QString& database) {
    std::optional<QString> given;
    const auto accessGranted = [&] {
        given = storedAccessPassword(database);
        if (!given || given->isEmpty() || appState().SenhaOK) return true;
        appState().CaminhoBanco = database;
        return ValidaSenha(true);
    };
    const AfterRestoredCopy outcome = putRestoredCopyInPlace(copy, database, accessGranted);
    if (outcome == AfterRestoredCopy::Installed && appState().SenhaOK && storedAccessPassword(database) != given)
        appState().SenhaOK = false;
    return outcome != AfterRestoredCopy::End;
}

} // namespace

// "PDF", the printer that writes a file, counts: every report can still be previewed and printed to a file, so a
// machine without a print server starts without the warning.
void VerificaImpressora() {
    // Asking the print server for its queues would load the print system's library at every start, for nothing.
    if (printerCatalog().alwaysOffersPdf()) return;
    const std::optional<QStringList> printers = printerCatalog().printers();
    if (printers && !printers->isEmpty()) return;
    msgBox(QStringLiteral("ATENÇÃO!\n\nNão há uma impressora configurada neste computador ou você utiliza impressoras "
                          "em rede compartilhadas que não estão ativas neste momento.\n\nO Horalis precisa de uma "
                          "impressora padrão ativa para exibir corretamente seus relatórios."),
           vb::vbOKOnly | vb::vbExclamation);
}

void Main(const std::function<void()>& showMainWindow) {
    VerificaImpressora();
    tellUnusableSettings();

    const QString folder = modGENERAL::CaminhoApp();
    if (!configIsUsable()) return;
    shareOwnFiles();
    const QString localDatabase = folder + kDatabaseFile;
    const std::optional<QString> localFile = databaseThroughTrustedLinks(localDatabase);
    if (!localFile || !localDatabaseIsAFile(localDatabase)) return;
    // The restored copy replaces the database the program is about to use, so its location is
    // settled first: a restore that went into a file the program then ignores would be lost.
    const QString database = settledDatabasePath(localDatabase, *localFile);
    if (uiHost().ending()) return;
    removeAbandonedWork(folder, database);
    if (QFileInfo::exists(database) && (!databaseIsWritable(database) || !databaseHasOneName(database))) return;
    if (!restoredCopyStep(folder + kRestoredCopyName, database)) return;

    appState().ArquivoAjuda = folder + kHelpFile;
    appState().CaminhoBanco = localDatabase;
    if (!isVisibleFile(localDatabase)) {
        reportMissingLocalDatabase(localDatabase);
        return;
    }
    appState().CaminhoBanco = database;
    if (!takeSharedLock()) return;
    // First: SQLite's open rolls back the journal a killed write (a restore's, say) left, before the schema is looked
    // into.
    if (!databaseNotDamaged(database)) return;
    if (!usableDatabase(database)) return;

    AtualizaBanco();
    if (uiHost().ending()) return;
    showMainWindow();
}

} // namespace modHoralis
