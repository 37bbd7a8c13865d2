#include "FrmMain.h"

#include "access_password.h"
#include "program_info.h"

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
