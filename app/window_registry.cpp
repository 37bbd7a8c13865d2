#include "app/window_registry.h"

#include "main/cadEmpresas.h"
#include "main/cadFuncionariosBasico.h"
#include "main/window_openers.h"

void registerWindowOpeners() {
    setOpener(opener_names::cadEmpresas, [](QWidget& caller) { cadEmpresas::showModal(&caller); });
    setOpener(opener_names::cadFuncionariosBasico, [](QWidget& caller) { cadFuncionariosBasico::showModal(&caller); });
    // The hour-entry windows, the clearing, the reports and the printouts register here as they are built;
    // until then their menu items, links and buttons stay disabled.
}
