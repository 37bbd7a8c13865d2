#include "main/FrmMain.h"

#include "core/access_password.h"
#include "core/avBackup.h"
#include "core/backup_settings.h"
#include "platform/program_info.h"
#include "platform/ui_host.h"

#include <QCloseEvent>

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(program_info::applicationTitle());
    resize(800, 600);
    Form_Load();
}

void FrmMain::Form_Load() {
    // Before any data is shown; a refused or abandoned prompt ends the program.
    modHoralis::ValidaSenha(true);
}

void FrmMain::Form_Unload() {
    if (uiHost().ending()) return;
    if (!backup_settings::reminderWanted()) return;
    avBackup reminder(this);
    uiHost().runModal(reminder);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}
