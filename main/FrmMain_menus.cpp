/*
 * Describes the main window's menus, side-panel links and print button in static tables and
 * handles their clicks. Each row of menuItems ties a control to its caption and to a handler, a
 * window name or both. The same rows tell which windows can be opened, which controls to enable
 * and, through openItemWindow, which opener belongs to the control that was clicked. A handler
 * that opens a window this way passes its own control, so handler and row have to name the same
 * one.
 */
#include "main/FrmMain.h"

#include "controls/button.h"
#include "controls/collapsible_frame.h"
#include "controls/link_label.h"
#include "core/FrmBackUp.h"
#include "core/FrmRestaura.h"
#include "core/dlgAbout.h"
#include "core/frmREDE.h"
#include "core/frmSenhaNova.h"
#include "core/supContato.h"
#include "main/help_files.h"
#include "main/window_openers.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <algorithm>
#include <type_traits>

// Every window opens modally, owned by the main window, and the handler goes on once it has closed.
template <class Window> void FrmMain::openModal() {
    // The window lives on the stack although it has a parent: its destructor takes it out of the
    // parent's children when the handler returns, so it is not deleted twice.
    Window window(this);
    uiHost().runModal(window);
}

// The balances are read again whether or not the user entered anything. An exception from the
// opener leaves before that step and goes on to the caller.
void FrmMain::runHoursWindow(const QObject* control) {
    openItemWindow(control);
    // Balances left as they were would tell the user that the hours just entered were not saved.
    refreshBalances();
}

void FrmMain::popUpAtMouse(QMenu* menu) {
    // popup returns at once, without waiting for a choice; the chosen action then triggers its own
    // handler.
    menu->popup(QCursor::pos());
}

// The rows hold pointers to members, not the menus themselves, so the table can be built once, on
// the first call, without a window at hand. A submenu names its parent in the last place, as
// mnubkp does with Mnuarq, and stands below that parent's row.
const std::vector<FrmMain::MenuSpec>& FrmMain::menuSpecs() {
    using F = FrmMain;
    static const std::vector<MenuSpec> menus = {
        {&F::Mnuarq, QStringLiteral("&Arquivo"), QStringLiteral("&Arquivo ")},
        {&F::mnubkp, QStringLiteral("&Backup"), QString(), &F::Mnuarq},
        {&F::MnuLancar, QStringLiteral("&Lançamentos"), QStringLiteral("&Lançamentos ")},
        {&F::mnuRelat, QStringLiteral("&Relatórios"), QStringLiteral("&Relatórios ")},
        {&F::mnuSuporte, QStringLiteral("&Suporte técnico"), QStringLiteral("&Suporte técnico ")},
    };
    return menus;
}

// A window may stand in several rows, as lManual does for the F4 menu item and for the "Manual"
// link, but a control should stand in one row only, because openItemWindow acts on each match.
// Where a separated row has no shortcut, 0 fills the key's place.
const std::vector<FrmMain::MenuItem>& FrmMain::menuItems() {
    using F = FrmMain;
    using namespace opener_names;
    constexpr bool kSeparated = true;
    static const std::vector<MenuItem> items = {
        {InMenu{&F::Mnucbkp, &F::mnubkp}, QStringLiteral("Criar um backup..."), &F::Mnucbkp_Click},
        {InMenu{&F::Mnurbkp, &F::mnubkp}, QStringLiteral("Restaurar um backup..."), &F::Mnurbkp_Click},
        {InMenu{&F::MnuImport, &F::Mnuarq, 0, kSeparated}, QStringLiteral("Importar do Horalis 1.x"),
         &F::MnuImport_Click},
        {InMenu{&F::mnuBase, &F::Mnuarq}, QStringLiteral("Banco de dados..."), &F::mnuBase_Click},
        {InMenu{&F::MnuSenha, &F::Mnuarq, 0, kSeparated}, QStringLiteral("&Senha"), &F::MnuSenha_Click},
        {InMenu{&F::MnuEnd, &F::Mnuarq, 0, kSeparated}, QStringLiteral("&Sair"), &F::MnuEnd_Click},

        {InMenu{&F::mnuManual, &F::MnuLancar, Qt::Key_F4}, QStringLiteral("Manual..."), &F::mnuManual_Click, &lManual},
        {InMenu{&F::mnuAcacl, &F::MnuLancar, Qt::Key_F6}, QStringLiteral("A calcular..."), &F::mnuAcacl_Click, &lAcalc},
        {InMenu{&F::mnulcaut, &F::MnuLancar, Qt::Key_F7, kSeparated}, QStringLiteral("A&utomático..."),
         &F::mnulcaut_Click, &lAuto},

        {InMenu{&F::mnuExtrato, &F::mnuRelat}, QStringLiteral("Extrato do mês..."), rlt_Manual},
        {InMenu{&F::mnuExtratoano2, &F::mnuRelat}, QStringLiteral("Extrato do anual..."), &F::mnuExtratoano2_Click,
         &rlt_Manual2},
        {InMenu{&F::mnuExtratoano, &F::mnuRelat}, QStringLiteral("Extrato anual..."), rlt_ExtratoAno},
        {InMenu{&F::mnuSaldoF, &F::mnuRelat, 0, kSeparated}, QStringLiteral("Saldo por funcionário..."), rlt_SaldoFunc},
        {InMenu{&F::mnusaldoDP, &F::mnuRelat}, QStringLiteral("Saldo por departamento..."), rlt_SaldoDepto},
        {InMenu{&F::mnuEspelho, &F::mnuRelat, 0, kSeparated}, QStringLiteral("Espelho do ponto..."), rlt_espelho},

        {InMenu{&F::mnuAjuda, &F::mnuSuporte, Qt::Key_F1}, QStringLiteral("Manual do Horalis.."), &F::mnuAjuda_Click},
        {InMenu{&F::mnuFAQ, &F::mnuSuporte}, QStringLiteral("Perguntas mais frequentes..."), &F::mnuFAQ_Click},
        {InMenu{&F::mnuContato, &F::mnuSuporte, 0, kSeparated}, QStringLiteral("Falar com o suporte do Horalis..."),
         &F::mnuContato_Click},
        {InMenu{&F::mnuabout, &F::mnuSuporte}, QStringLiteral("Sobre..."), &F::mnuabout_Click},

        {OnPanel{&F::OsenXPLabel, &F::fraCADASTRO}, QStringLiteral("Empresas"), &F::OsenXPLabel_Click, &cadEmpresas},
        {OnPanel{&F::lb, &F::fraCADASTRO}, QStringLiteral("Funcionários"), &F::lb_Click, &cadFuncionariosBasico},
        {OnPanel{&F::OsenXPLabel1, &F::fraCADASTRO}, QStringLiteral("Senha"), &F::OsenXPLabel1_Click},
        {OnPanel{&F::OsenXPLabel2, &F::fraCADASTRO}, QStringLiteral("Cópia de segurança"), &F::OsenXPLabel2_Click},
        {OnPanel{&F::OsenXPLabel3, &F::fraLANCTO}, QStringLiteral("Manual"), &F::OsenXPLabel3_Click, &lManual},
        {OnPanel{&F::OsenXPLabel4, &F::fraLANCTO}, QStringLiteral("A Calcular"), &F::OsenXPLabel4_Click, &lAcalc},
        {OnPanel{&F::OsenXPLabel5, &F::fraLANCTO}, QStringLiteral("Automático"), &F::OsenXPLabel5_Click, &lAuto},
        {OnPanel{&F::OsenXPLabel6, &F::fraLANCTO}, QStringLiteral("Zerar horas"), &F::OsenXPLabel6_Click, &frmZerar},
        {OnPanel{&F::OsenXPLabel8, &F::fraRELAT}, QStringLiteral("Do banco de horas"), &F::OsenXPLabel8_Click},

        {AsButton{&F::cPRINT}, QString(), ListaComSaldos},
    };
    return items;
}

// Gives each window name once, in the order of its first row: lManual, named by a menu item and a
// panel link, is listed a single time. Rows without a window name add nothing.
std::vector<WindowName> FrmMain::itemWindows() {
    std::vector<WindowName> windows;
    for (const MenuItem& item : menuItems()) {
        if (item.window && std::find(windows.begin(), windows.end(), *item.window) == windows.end())
            windows.push_back(*item.window);
    }
    return windows;
}

QObject* FrmMain::controlOf(const MenuItem& item) const {
    // The member pointer in the row is applied to this window, so the control must already have
    // been created. The branch is chosen by the type of place; a new kind of place needs its own
    // branch, or the lambda would end without returning a control.
    return std::visit(
        [this](const auto& place) -> QObject* {
            using Place = std::decay_t<decltype(place)>;
            if constexpr (std::is_same_v<Place, InMenu>) return this->*place.action;
            if constexpr (std::is_same_v<Place, OnPanel>) return this->*place.link;
            if constexpr (std::is_same_v<Place, AsButton>) return this->*place.button;
        },
        item.place);
}

void FrmMain::enableItemsWithOpeners() {
    for (const MenuItem& item : menuItems()) {
        // Rows that name no window, such as the backup and password items, keep the state they
        // have.
        if (!item.window) continue;
        QObject* opening = controlOf(item);
        const bool enabled = hasOpener(*item.window);
        // QAction is not a QWidget, so each needs its own setEnabled call. The plain cast below
        // relies on panel links and buttons being widgets, the only controls left once the actions
        // are sorted out.
        if (auto* action = qobject_cast<QAction*>(opening))
            action->setEnabled(enabled);
        else
            static_cast<QWidget*>(opening)->setEnabled(enabled);
    }
}

// Finds the row by comparing control pointers. A control that no row ties to a window opens
// nothing and raises no error, so a handler whose row loses its window name would quietly stop
// working.
void FrmMain::openItemWindow(const QObject* opening) {
    for (const MenuItem& item : menuItems())
        if (item.window && controlOf(item) == opening) runOpener(*item.window, *this);
}

// ---- Arquivo ----

void FrmMain::Mnucbkp_Click() {
    openModal<FrmBackUp>();
}

void FrmMain::Mnurbkp_Click() {
    openModal<FrmRestaura>();
}

void FrmMain::mnuBase_Click() {
    openModal<frmREDE>();
}

void FrmMain::MnuSenha_Click() {
    openModal<frmSenhaNova>();
}

void FrmMain::MnuEnd_Click() {
    // close sends the window a close event, so the usual closing steps run and may still refuse
    // it.
    close();
}

// ---- Lançamentos ----

void FrmMain::mnuManual_Click() {
    runHoursWindow(mnuManual);
}

void FrmMain::mnuAcacl_Click() {
    runHoursWindow(mnuAcacl);
}

void FrmMain::mnulcaut_Click() {
    runHoursWindow(mnulcaut);
}

// ---- Relatórios: the list keeps the balances of its last fill ----

void FrmMain::mnuExtratoano2_Click() {
    try {
        // Only VbError is held back here; another kind of exception would still leave the handler.
        openItemWindow(mnuExtratoano2);
    } catch (const VbError&) {
        // A failure while this statement opens is passed over; the main window stays as it was.
    }
}

// ---- Suporte técnico ----

void FrmMain::mnuAjuda_Click() {
    help_files::showHelp(help_files::kContents);
}

void FrmMain::mnuFAQ_Click() {
    help_files::showHelp(help_files::kFrequentQuestions);
}

void FrmMain::mnuContato_Click() {
    openModal<supContato>();
}

void FrmMain::mnuabout_Click() {
    openModal<dlgAbout>();
}

// ---- Side panels ----

void FrmMain::OsenXPLabel_Click() {
    // The companies are filled in again only after the register has closed, so that additions,
    // changes and deletions made there show up in the main window.
    openItemWindow(OsenXPLabel);
    PopulaEmpresas();
}

void FrmMain::lb_Click() {
    openItemWindow(lb);
    // Runs the company choice again once the employee window has closed, the same step that
    // follows a successful import.
    cbEMPRESA_Click();
}

void FrmMain::OsenXPLabel1_Click() {
    // Goes through the menu's handler, so the link and the menu item cannot come to behave
    // differently.
    MnuSenha_Click();
}

void FrmMain::OsenXPLabel2_Click() {
    // Shows the very submenu that hangs under "Arquivo", so its two items and their handlers are
    // shared rather than repeated.
    popUpAtMouse(mnubkp);
}

void FrmMain::OsenXPLabel3_Click() {
    runHoursWindow(OsenXPLabel3);
}

void FrmMain::OsenXPLabel4_Click() {
    runHoursWindow(OsenXPLabel4);
}

void FrmMain::OsenXPLabel5_Click() {
    runHoursWindow(OsenXPLabel5);
}

void FrmMain::OsenXPLabel6_Click() {
    // No menu item names frmZerar: this link is its only row in the table. The balances are
    // refreshed afterwards as for the other hours windows.
    runHoursWindow(OsenXPLabel6);
}

void FrmMain::OsenXPLabel8_Click() {
    // The link opens no window itself but shows the whole reports menu, whose items are enabled or
    // disabled just as in the menu bar because they are the same actions.
    popUpAtMouse(mnuRelat);
}
