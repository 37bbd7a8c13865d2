#include "app/window_registry.h"

#include "entries/frmZerar.h"
#include "entries/lAcalc.h"
#include "entries/lAuto.h"
#include "entries/lManual.h"
#include "forms/main_window_source.h"
#include "forms/statement_source.h"
#include "main/cadEmpresas.h"
#include "main/cadFuncionariosBasico.h"
#include "main/window_openers.h"
#include "reports/employee_list_balances.h"
#include "reports/employee_listing.h"
#include "reports/hours_statement.h"
#include "reports/register_sheets.h"
#include "reports/rlt_ExtratoAno.h"
#include "reports/rlt_Manual.h"
#include "reports/rlt_Manual2.h"
#include "reports/rlt_SaldoDepto.h"
#include "reports/rlt_SaldoFunc.h"
#include "reports/rlt_espelho.h"

namespace {

// A printout of a window's own contents runs for that window alone.
template <class Window> void forWindow(QWidget& caller, void (*printout)(Window&)) {
    if (auto* window = qobject_cast<Window*>(&caller)) printout(*window);
}

} // namespace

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
    setOpener(opener_names::rlt_SaldoFunc, [](QWidget& caller) { rlt_SaldoFunc::showModal(caller); });
    setOpener(opener_names::rlt_SaldoDepto, [](QWidget& caller) { rlt_SaldoDepto::showModal(caller); });
    setOpener(opener_names::rlt_ExtratoAno, [](QWidget& caller) { rlt_ExtratoAno::showModal(caller); });
    // The main window's print button: its employee grid as shown.
    setOpener(opener_names::ListaComSaldos, [](QWidget& caller) {
        if (auto* mainWindow = dynamic_cast<const MainWindowSource*>(&caller)) ListaComSaldos(*mainWindow);
    });
    setOpener(opener_names::FichaEmpresa,
              [](QWidget& caller) { forWindow<const cadEmpresas>(caller, printCompanySheet); });
    setOpener(opener_names::FichaFuncionario,
              [](QWidget& caller) { forWindow<const cadFuncionariosBasico>(caller, printEmployeeSheet); });
    setOpener(opener_names::ListagemFuncionarios,
              [](QWidget& caller) { forWindow<cadFuncionariosBasico>(caller, MniLista); });
    setOpener(opener_names::rlt_espelho, [](QWidget& caller) { rlt_espelho::showModal(caller); });
    // Every name of opener_names has its opener here; a window added to that list is registered here too, or its
    // menu items, links and buttons stay disabled.
}
