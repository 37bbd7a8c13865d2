#include "core/startup.h"

#include "core/app_state.h"
#include "core/config_file.h"
#include "core/database_backup.h"
#include "core/database_connection.h"
#include "core/database_lock.h"
#include "core/frmREDE.h"
#include "core/restore_swap.h"
#include "core/settings_keys.h"
#include "platform/dao/program_functions.h"
#include "platform/database_files.h"
#include "platform/printer_catalog.h"
#include "platform/ui_host.h"
#include "platform/working_file.h"

#include <QDir>
#include <QFileInfo>

namespace modHoralis {
namespace {

const QString kDatabaseFile = QStringLiteral("Dados.mdb");
const QString kHelpFile = QStringLiteral("Ajuda.hlp");

// The database Config.cfg names when that file exists, else the program folder's.
QString databaseInUse(const QString& localDatabase) {
    const QString configured = readConfig(config_keys::kBaseLocal, localDatabase);
    return isVisibleFile(configured) ? configured : localDatabase;
}

// What a back-up or a restore killed while it worked left behind, under the names this program gives its working
// files; a file whose maker still works (another copy of the program) keeps its lock, and stays. What bears such a
// name and is no file of ours (a link, a folder) is named, so that whoever put it there may see to it.
void removeAbandonedWork(const QString& folder) {
    const QStringList refused = removeAbandonedWorkingFiles(folder, {kRestoredCopyName}).refused +
                                removeAbandonedWorkingFiles(QDir::tempPath(), {database_backup::kSnapshotBase}).refused;
    if (refused.isEmpty()) return;
    QStringList shown;
    for (const QString& path : refused)
        shown << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), notARegularFile(path));
    msgBox(QStringLiteral("Estes itens têm os nomes que o Horalis dá aos seus arquivos de trabalho, mas não são "
                          "arquivos comuns; foram deixados como estão:\n\n") +
               shown.join(QLatin1Char('\n')),
           vb::vbOKOnly | vb::vbExclamation);
}

// Held for the life of the program, so a restore started by another copy on this machine waits for this one to end.
// An install under way elsewhere is waited for as long as a busy database is. A start that cannot take it (a lock
// file that cannot be made or opened, an install that takes longer) still runs, and the user is told what that
// leaves open.
void takeSharedLock() {
    QString whyNot;
    appState().databaseLock = takeDatabaseLock(appState().CaminhoBanco, FileLock::Mode::Shared, &whyNot);
    if (appState().databaseLock) return;
    msgBox(QStringLiteral("Não foi possível obter a trava do banco de dados: %1.\n\n"
                          "O Horalis continuará assim mesmo, mas sem a trava uma restauração de back-up feita por "
                          "outra cópia do programa não esperará que esta seja fechada: ela poderá substituir os dados "
                          "enquanto você trabalha, e o que for digitado aqui depois disso será perdido. Não restaure "
                          "um back-up em outra cópia do programa enquanto esta estiver aberta.")
               .arg(whyNot),
           vb::vbOKOnly | vb::vbExclamation);
}

// A database whose schema calls the program's own functions cannot be used: no connection of the program's reads it,
// and every window would fail in turn. The user is told once which objects and what to do, and the program ends.
bool usableDatabase(const QString& path) {
    const std::vector<dao::ObjectCallingProgram> calling = dao::objectsCallingProgramFunctions(path);
    if (calling.empty()) return true;
    msgBox(dao::databaseCallingProgramFunctions(QDir::toNativeSeparators(path), calling) +
               QStringLiteral("\r\n\r\nO Horalis será fechado."),
           vb::vbOKOnly | vb::vbCritical);
    uiHost().endProgram();
    return false;
}

void reportMissingLocalDatabase(const QString& localDatabase) {
    msgBox(QStringLiteral("Banco de dados 'Dados.Mdb' não encontrado, favor verificar.\n\n") + localDatabase,
           vb::vbOKOnly | vb::vbCritical);
    frmREDE dialog;
    uiHost().runModal(dialog);
    uiHost().endProgram();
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

    const QString folder = modGENERAL::CaminhoApp();
    removeAbandonedWork(folder);
    const QString localDatabase = folder + kDatabaseFile;
    // The restored copy replaces the database the program is about to use, so its location is
    // settled first: a restore that went into a file the program then ignores would be lost.
    const QString database = databaseInUse(localDatabase);
    const QFileInfo restoredCopy(folder + kRestoredCopyName);
    // A link or a folder under the copy's name is told of too, and left alone.
    if (restoredCopy.exists() || restoredCopy.isSymLink()) installRestoredCopy(restoredCopy.filePath(), database);

    appState().ArquivoAjuda = folder + kHelpFile;
    appState().CaminhoBanco = localDatabase;
    if (!isVisibleFile(localDatabase)) {
        reportMissingLocalDatabase(localDatabase);
        return;
    }
    appState().CaminhoBanco = database;
    if (!usableDatabase(database)) return;
    takeSharedLock();

    AtualizaBanco();
    if (uiHost().ending()) return;
    showMainWindow();
}

} // namespace modHoralis
