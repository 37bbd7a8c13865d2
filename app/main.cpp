#include "app/event_loop_guard.h"
#include "core/startup.h"
#include "main/FrmMain.h"
#include "platform/brazilian_locale.h"
#include "platform/ui_host.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    HoralisApplication app(argc, argv);
    useBrazilianPortuguese(app);

    modHoralis::Main([] {
        auto* mainWindow = new FrmMain;
        mainWindow->setAttribute(Qt::WA_DeleteOnClose);
        if (uiHost().ending()) {
            delete mainWindow; // the password prompt ended the program while the window loaded
            return;
        }
        mainWindow->show();
    });
    // Ending before the loop starts must not leave the loop waiting.
    if (uiHost().ending()) return 0;
    return app.exec();
}
