#pragma once

#include "platform/file_lock.h"

#include <QString>
#include <cstdint>
#include <memory>

// The values of the application that its windows share. Not the only mutable global: the print side's values and
// printer (document/page_values.h), the main window while it is loaded (forms/main_window_source.h), the openers
// table (main/window_openers.h), the installed UI host, clock and printer catalog, and several file-scope statics
// are others. ARCHITECTURE.md ("Program-wide state") lists them all.
struct AppState {
    QString CaminhoBanco;                   // full path of the database file, settled at start-up
    QString ArquivoAjuda;                   // the application's help file, settled at start-up
    bool SenhaOK = false;                   // the access password was accepted in this run
    std::shared_ptr<FileLock> databaseLock; // this copy's shared hold on CaminhoBanco, for the program's life
    int16_t EmpresaAtiva = 0;               // EMPRESAS.Codigo of the company chosen in the main window
    QString FuncLocalizado;                 // employee code returned by the employee picker; empty when none
    QString FuncSelecionado;                // employee code the main window hands to the employee register
};

AppState& appState();
void resetAppState();
