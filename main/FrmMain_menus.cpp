#include "main/FrmMain.h"

#include "controls/button.h"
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

// Every window opens modally, owned by the main window, and the handler goes on once it has closed.
template <class Window> void FrmMain::openModal() {
    Window window(this);
    uiHost().runModal(window);
}

void FrmMain::runHoursWindow(const WindowName& name) {
    runOpener(name, *this);
    // Balances left as they were would tell the user that the hours just entered were not saved.
    refreshBalances();
}

void FrmMain::popUpAtMouse(QMenu* menu) {
    menu->popup(QCursor::pos());
}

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

const std::vector<FrmMain::MenuItem>& FrmMain::menuItems() {
    using F = FrmMain;
    using namespace opener_names;
    constexpr bool kSeparated = true;
    static const std::vector<MenuItem> items = {
        {&F::Mnucbkp, &F::mnubkp, QStringLiteral("Criar um backup..."), 0, &F::Mnucbkp_Click},
        {&F::Mnurbkp, &F::mnubkp, QStringLiteral("Restaurar um backup..."), 0, &F::Mnurbkp_Click},
        {&F::MnuImport, &F::Mnuarq, QStringLiteral("Importar do Horalis 1.x"), 0, &F::MnuImport_Click, nullptr,
         kSeparated},
        {&F::mnuBase, &F::Mnuarq, QStringLiteral("Banco de dados..."), 0, &F::mnuBase_Click},
        {&F::MnuSenha, &F::Mnuarq, QStringLiteral("&Senha"), 0, &F::MnuSenha_Click, nullptr, kSeparated},
        {&F::MnuEnd, &F::Mnuarq, QStringLiteral("&Sair"), 0, &F::MnuEnd_Click, nullptr, kSeparated},

        {&F::mnuManual, &F::MnuLancar, QStringLiteral("Manual..."), Qt::Key_F4, &F::mnuManual_Click, &lManual},
        {&F::mnuAcacl, &F::MnuLancar, QStringLiteral("A calcular..."), Qt::Key_F6, &F::mnuAcacl_Click, &lAcalc},
        {&F::mnulcaut, &F::MnuLancar, QStringLiteral("A&utomático..."), Qt::Key_F7, &F::mnulcaut_Click, &lAuto,
         kSeparated},

        {&F::mnuExtrato, &F::mnuRelat, QStringLiteral("Extrato do mês..."), 0, &F::mnuExtrato_Click, &rlt_Manual},
        {&F::mnuExtratoano2, &F::mnuRelat, QStringLiteral("Extrato do anual..."), 0, &F::mnuExtratoano2_Click,
         &rlt_Manual2},
        {&F::mnuExtratoano, &F::mnuRelat, QStringLiteral("Extrato anual..."), 0, &F::mnuExtratoano_Click,
         &rlt_ExtratoAno},
        {&F::mnuSaldoF, &F::mnuRelat, QStringLiteral("Saldo por funcionário..."), 0, &F::mnuSaldoF_Click,
         &rlt_SaldoFunc, kSeparated},
        {&F::mnusaldoDP, &F::mnuRelat, QStringLiteral("Saldo por departamento..."), 0, &F::mnusaldoDP_Click,
         &rlt_SaldoDepto},
        {&F::mnuEspelho, &F::mnuRelat, QStringLiteral("Espelho do ponto..."), 0, &F::mnuEspelho_Click, &rlt_espelho,
         kSeparated},

        {&F::mnuAjuda, &F::mnuSuporte, QStringLiteral("Manual do Horalis.."), Qt::Key_F1, &F::mnuAjuda_Click},
        {&F::mnuFAQ, &F::mnuSuporte, QStringLiteral("Perguntas mais frequentes..."), 0, &F::mnuFAQ_Click},
        {&F::mnuContato, &F::mnuSuporte, QStringLiteral("Falar com o suporte do Horalis..."), 0, &F::mnuContato_Click,
         nullptr, kSeparated},
        {&F::mnuabout, &F::mnuSuporte, QStringLiteral("Sobre..."), 0, &F::mnuabout_Click},
    };
    return items;
}

void FrmMain::enableItemsWithOpeners() {
    for (const MenuItem& item : menuItems())
        if (item.opener) (this->*item.action)->setEnabled(hasOpener(*item.opener));
    const std::pair<QWidget*, const WindowName*> controls[] = {
        {OsenXPLabel, &opener_names::cadEmpresas}, {lb, &opener_names::cadFuncionariosBasico},
        {OsenXPLabel3, &opener_names::lManual},    {OsenXPLabel4, &opener_names::lAcalc},
        {OsenXPLabel5, &opener_names::lAuto},      {OsenXPLabel6, &opener_names::frmZerar},
        {cPRINT, &opener_names::ListaComSaldos},
    };
    for (const auto& [control, name] : controls)
        control->setEnabled(hasOpener(*name));
}

void FrmMain::runItemOpener(const QAction* item) {
    for (const MenuItem& row : menuItems())
        if (this->*row.action == item && row.opener) runOpener(*row.opener, *this);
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
    close();
}

// ---- Lançamentos ----

void FrmMain::mnuManual_Click() {
    OsenXPLabel3_Click();
}

void FrmMain::mnuAcacl_Click() {
    OsenXPLabel4_Click();
}

void FrmMain::mnulcaut_Click() {
    OsenXPLabel5_Click();
}

// ---- Relatórios: the list keeps the balances of its last fill ----

void FrmMain::mnuExtrato_Click() {
    runItemOpener(mnuExtrato);
}

void FrmMain::mnuExtratoano2_Click() {
    try {
        runItemOpener(mnuExtratoano2);
    } catch (const VbError&) {
        // A failure while this statement opens is passed over; the main window stays as it was.
    }
}

void FrmMain::mnuExtratoano_Click() {
    runItemOpener(mnuExtratoano);
}

void FrmMain::mnuSaldoF_Click() {
    runItemOpener(mnuSaldoF);
}

void FrmMain::mnusaldoDP_Click() {
    runItemOpener(mnusaldoDP);
}

void FrmMain::mnuEspelho_Click() {
    runItemOpener(mnuEspelho);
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
    runOpener(opener_names::cadEmpresas, *this);
    PopulaEmpresas();
}

void FrmMain::lb_Click() {
    runOpener(opener_names::cadFuncionariosBasico, *this);
    cbEMPRESA_Click();
}

void FrmMain::OsenXPLabel1_Click() {
    MnuSenha_Click();
}

void FrmMain::OsenXPLabel2_Click() {
    popUpAtMouse(mnubkp);
}

void FrmMain::OsenXPLabel3_Click() {
    runHoursWindow(opener_names::lManual);
}

void FrmMain::OsenXPLabel4_Click() {
    runHoursWindow(opener_names::lAcalc);
}

void FrmMain::OsenXPLabel5_Click() {
    runHoursWindow(opener_names::lAuto);
}

void FrmMain::OsenXPLabel6_Click() {
    runHoursWindow(opener_names::frmZerar);
}

void FrmMain::OsenXPLabel8_Click() {
    popUpAtMouse(mnuRelat);
}

void FrmMain::cPRINT_Click() {
    runOpener(opener_names::ListaComSaldos, *this);
}
