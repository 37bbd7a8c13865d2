#include "app/window_registry.h"

#include "entries/frmZerar.h"
#include "entries/lAcalc.h"
#include "entries/lAuto.h"
#include "entries/lManual.h"
#include "entries/statement_source.h"
#include "main/cadEmpresas.h"
#include "main/cadFuncionariosBasico.h"
#include "main/window_openers.h"
#include "reports/hours_statement.h"
#include "reports/rlt_Manual.h"
#include "reports/rlt_Manual2.h"

void registerWindowOpeners() {
    setOpener(opener_names::cadEmpresas, [](QWidget& caller) { cadEmpresas::showModal(&caller); });
    setOpener(opener_names::cadFuncionariosBasico, [](QWidget& caller) { cadFuncionariosBasico::showModal(&caller); });
    setOpener(opener_names::lManual, [](QWidget& caller) { lManual::showModal(caller); });
    setOpener(opener_names::lAcalc, [](QWidget& caller) { lAcalc::showModal(caller); });
    setOpener(opener_names::lAuto, [](QWidget& caller) { lAuto::showModal(caller); });
    setOpener(opener_names::frmZerar, [](QWidget& caller) { frmZerar::showModal(caller); });
    setOpener(opener_names::rlt_Manual, [](QWidget& caller) { rlt_Manual::showModal(caller); });
    setOpener(opener_names::rlt_Manual2, [](QWidget& caller) { rlt_Manual2::showModal(caller); });
    // The month windows' "&Relatório": the statement of what the calling window shows.
    setOpener(opener_names::MontaExtrato, [](QWidget& caller) {
        if (auto* source = dynamic_cast<StatementSource*>(&caller)) MontaExtrato(*source, StatementOutput::Preview);
    });
    // The other reports and the printouts register here as they are built;
    // until then their menu items, links and buttons stay disabled.
}
