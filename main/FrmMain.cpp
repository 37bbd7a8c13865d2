#include "FrmMain.h"

#include "program_info.h"

FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(program_info::applicationTitle());
    resize(800, 600);
}
