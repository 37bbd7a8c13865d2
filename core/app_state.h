#pragma once

#include "platform/file_lock.h"

#include <QString>
#include <cstdint>
#include <memory>

// The values the whole program shares; nothing else is a mutable global.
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
