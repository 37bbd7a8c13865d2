#include "app/event_loop_guard.h"
#include "app/window_registry.h"
#include "core/startup.h"
#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "main/FrmMain.h"
#include "platform/brazilian_locale.h"
#include "platform/heap_policy.h"
#include "platform/item_rows.h"
#include "platform/legacy_reader_process.h"
#include "platform/stand_in_fonts.h"
#include "platform/ui_host.h"
#include "printing/engine/sheet_printer.h"

#include <QApplication>

namespace {

// Documents lay out and print on the program's printer, one of the catalog's printers, from the start to the end.
class ProgramPrinter {
public:
    ProgramPrinter() : m_device(std::make_shared<FontMetrics600>()) { setPrinter(&m_device); }
    ~ProgramPrinter() { setPrinter(nullptr); }
    ProgramPrinter(const ProgramPrinter&) = delete;
    ProgramPrinter& operator=(const ProgramPrinter&) = delete;

private:
    SheetPrinter m_device;
};

} // namespace

int main(int argc, char* argv[]) {
    // The import's reader of the earlier database runs in a child copy of the program; that copy only reads.
    if (const std::optional<int> exitCode = serveLegacyReadIfAsked(argc, argv)) return *exitCode;
    heap_policy::reuseLargeBuffers();
    HoralisApplication app(argc, argv);
    useBrazilianPortuguese(app);
    useStandInFonts();
    useWholeTextRows();
    registerWindowOpeners();
    const ProgramPrinter programPrinter;

    modHoralis::Main([] {
        auto* mainWindow = new FrmMain;
        mainWindow->setAttribute(Qt::WA_DeleteOnClose);
        if (uiHost().ending()) {
            delete mainWindow; // the program ended while the window loaded (password, first start)
            return;
        }
        mainWindow->show();
    });
    // Ending before the loop starts must not leave the loop waiting.
    if (uiHost().ending()) return 0;
    return app.exec();
}
