#include "app/window_registry.h"

#include "entries/lAcalc.h"
#include "entries/lManual.h"
#include "main/window_openers.h"

void registerWindowOpeners() {
    // The registers, the hour-entry windows, the import and the reports register here as they are built;
    // until then their menu items and links stay disabled.
    setOpener(opener_names::lManual, [](QWidget& caller) { lManual::showModal(caller); });
    setOpener(opener_names::lAcalc, [](QWidget& caller) { lAcalc::showModal(caller); });
}
