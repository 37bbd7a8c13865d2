#include "FrmMain.h"
#include "ui_host.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Dates and numbers follow Brazilian Portuguese whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    FrmMain mainWindow;
    mainWindow.show();
    // Ending before the loop starts must not leave the loop waiting.
    if (uiHost().ending()) return 0;
    return app.exec();
}
