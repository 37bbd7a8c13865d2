#include "app/window_registry.h"

#include "entries/frmZerar.h"
#include "entries/lAcalc.h"
#include "entries/lAuto.h"
#include "entries/lManual.h"
#include "main/cadEmpresas.h"
#include "main/cadFuncionariosBasico.h"
#include "main/window_openers.h"

void registerWindowOpeners() {
    setOpener(opener_names::cadEmpresas, [](QWidget& caller) { cadEmpresas::showModal(&caller); });
    setOpener(opener_names::cadFuncionariosBasico, [](QWidget& caller) { cadFuncionariosBasico::showModal(&caller); });
    setOpener(opener_names::lManual, [](QWidget& caller) { lManual::showModal(caller); });
    setOpener(opener_names::lAcalc, [](QWidget& caller) { lAcalc::showModal(caller); });
    setOpener(opener_names::lAuto, [](QWidget& caller) { lAuto::showModal(caller); });
    setOpener(opener_names::frmZerar, [](QWidget& caller) { frmZerar::showModal(caller); });
    // The reports and the printouts register here as they are built;
    // until then their menu items, links and buttons stay disabled.
}
