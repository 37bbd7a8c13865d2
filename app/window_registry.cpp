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
#include "platform/modal_window.h"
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

namespace names = opener_names;

// A window the main window opens modally, registered under its name in opener_names.
template <class Window> void registerModal(const WindowName& name) {
    setOpener(name, [](QWidget& caller) { showModal<Window>(&caller); });
}

// A printout of a window's own contents runs for that window alone.
template <class Window> void forWindow(QWidget& caller, void (*printout)(Window&)) {
    if (auto* window = qobject_cast<Window*>(&caller)) printout(*window);
}

} // namespace

void registerWindowOpeners() {
    registerModal<cadEmpresas>(names::cadEmpresas);
    registerModal<cadFuncionariosBasico>(names::cadFuncionariosBasico);
    registerModal<lManual>(names::lManual);
    registerModal<lAcalc>(names::lAcalc);
    registerModal<lAuto>(names::lAuto);
    registerModal<frmZerar>(names::frmZerar);
    registerModal<rlt_Manual>(names::rlt_Manual);
    registerModal<rlt_Manual2>(names::rlt_Manual2);
    registerModal<rlt_espelho>(names::rlt_espelho);
    registerModal<rlt_SaldoFunc>(names::rlt_SaldoFunc);
    registerModal<rlt_SaldoDepto>(names::rlt_SaldoDepto);
    registerModal<rlt_ExtratoAno>(names::rlt_ExtratoAno);
    // The month windows' "&Relatório": the statement of what the calling window shows.
    setOpener(names::MontaExtrato, [](QWidget& caller) {
        if (auto* source = dynamic_cast<StatementSource*>(&caller)) MontaExtrato(*source, StatementOutput::Preview);
    });
    // The main window's print button: its employee grid as shown.
    setOpener(names::ListaComSaldos, [](QWidget& caller) {
        if (auto* mainWindow = dynamic_cast<const MainWindowSource*>(&caller)) ListaComSaldos(*mainWindow);
    });
    setOpener(names::FichaEmpresa, [](QWidget& caller) { forWindow<const cadEmpresas>(caller, printCompanySheet); });
    setOpener(names::FichaFuncionario,
              [](QWidget& caller) { forWindow<const cadFuncionariosBasico>(caller, printEmployeeSheet); });
    setOpener(names::ListagemFuncionarios, [](QWidget& caller) { forWindow<cadFuncionariosBasico>(caller, MniLista); });
    // Every name of opener_names has its opener here; a window added to that list is registered here too, or its
    // menu items, links and buttons stay disabled and WindowRegistryTest fails.
}
