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

// A window the main window opens modally, registered under its class name, which is the name the main window's menu
// table and links open it by (opener_names).
template <class Window> void registerModal() {
    setOpener(QString::fromLatin1(Window::staticMetaObject.className()),
              [](QWidget& caller) { showModal<Window>(&caller); });
}

// A printout of a window's own contents runs for that window alone.
template <class Window> void forWindow(QWidget& caller, void (*printout)(Window&)) {
    if (auto* window = qobject_cast<Window*>(&caller)) printout(*window);
}

} // namespace

void registerWindowOpeners() {
    registerModal<cadEmpresas>();
    registerModal<cadFuncionariosBasico>();
    registerModal<lManual>();
    registerModal<lAcalc>();
    registerModal<lAuto>();
    registerModal<frmZerar>();
    registerModal<rlt_Manual>();
    registerModal<rlt_Manual2>();
    // The month windows' "&Relatório": the statement of what the calling window shows.
    setOpener(opener_names::MontaExtrato, [](QWidget& caller) {
        if (auto* source = dynamic_cast<StatementSource*>(&caller)) MontaExtrato(*source, StatementOutput::Preview);
    });
    registerModal<rlt_SaldoFunc>();
    registerModal<rlt_SaldoDepto>();
    registerModal<rlt_ExtratoAno>();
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
    registerModal<rlt_espelho>();
    // Every name of opener_names has its opener here; a window added to that list is registered here too, or its
    // menu items, links and buttons stay disabled.
}
