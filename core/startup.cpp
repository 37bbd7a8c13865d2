#include "core/startup.h"

#include "core/app_state.h"
#include "core/config_file.h"
#include "core/database_connection.h"
#include "core/frmREDE.h"
#include "core/restore_swap.h"
#include "core/settings_keys.h"
#include "platform/dao/database.h"
#include "platform/file_lock.h"
#include "platform/printer_catalog.h"
#include "platform/ui_host.h"
#include "platform/working_file.h"

#include <QDir>

namespace modHoralis {
namespace {

const QString kDatabaseFile = QStringLiteral("Dados.mdb");
const QString kHelpFile = QStringLiteral("Ajuda.hlp");

// The database Config.cfg names when that file exists, else the program folder's.
QString databaseInUse(const QString& localDatabase) {
    const QString configured = readConfig(config_keys::kBaseLocal, localDatabase);
    return isVisibleFile(configured) ? configured : localDatabase;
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
    // What a back-up or a restore killed while it worked left behind; a file whose maker still works (another copy
    // of the program) keeps its lock, and stays.
    removeAbandonedWorkingFiles(folder);
    removeAbandonedWorkingFiles(QDir::tempPath());
    const QString localDatabase = folder + kDatabaseFile;
    // The restored copy replaces the database the program is about to use, so its location is
    // settled first: a restore that went into a file the program then ignores would be lost.
    const QString database = databaseInUse(localDatabase);
    if (isVisibleFile(folder + kRestoredCopyName)) installRestoredCopy(folder + kRestoredCopyName, database);

    appState().ArquivoAjuda = folder + kHelpFile;
    appState().CaminhoBanco = localDatabase;
    if (!isVisibleFile(localDatabase)) {
        reportMissingLocalDatabase(localDatabase);
        return;
    }
    appState().CaminhoBanco = database;
    // Held for the life of the program, so a restore started by another copy on this machine waits
    // for this one to end. An install under way elsewhere is waited for as long as a busy database
    // is; without the lock (a read-only folder, an install that takes longer) the program still runs.
    appState().databaseLock = FileLock::waitForLock(FileLock::pathFor(appState().CaminhoBanco), FileLock::Mode::Shared,
                                                    std::chrono::milliseconds(dao::busyTimeout()));

    AtualizaBanco();
    if (uiHost().ending()) return;
    showMainWindow();
}

} // namespace modHoralis
