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

void FrmMain::runHoursWindow(const QString& name) {
    runOpener(name, *this);
    // Balances left as they were would tell the user that the hours just entered were not saved.
    refreshBalances();
}

void FrmMain::popUpAtMouse(QMenu* menu) {
    menu->popup(QCursor::pos());
}

void FrmMain::enableItemsWithOpeners() {
    const std::pair<QAction*, const QString*> items[] = {
        {mnuManual, &opener_names::lManual},
        {mnuAcacl, &opener_names::lAcalc},
        {mnulcaut, &opener_names::lAuto},
        {mnuExtrato, &opener_names::rlt_Manual},
        {mnuExtratoano2, &opener_names::rlt_Manual2},
        {mnuExtratoano, &opener_names::rlt_ExtratoAno},
        {mnuSaldoF, &opener_names::rlt_SaldoFunc},
        {mnusaldoDP, &opener_names::rlt_SaldoDepto},
        {mnuEspelho, &opener_names::rlt_espelho},
    };
    for (const auto& [action, name] : items)
        action->setEnabled(hasOpener(*name));
    const std::pair<QWidget*, const QString*> controls[] = {
        {OsenXPLabel, &opener_names::cadEmpresas}, {lb, &opener_names::cadFuncionariosBasico},
        {OsenXPLabel3, &opener_names::lManual},    {OsenXPLabel4, &opener_names::lAcalc},
        {OsenXPLabel5, &opener_names::lAuto},      {OsenXPLabel6, &opener_names::frmZerar},
        {cPRINT, &opener_names::ListaComSaldos},
    };
    for (const auto& [control, name] : controls)
        control->setEnabled(hasOpener(*name));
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
    runOpener(opener_names::rlt_Manual, *this);
}

void FrmMain::mnuExtratoano2_Click() {
    try {
        runOpener(opener_names::rlt_Manual2, *this);
    } catch (const VbError&) {
        // A failure while this statement opens is passed over; the main window stays as it was.
    }
}

void FrmMain::mnuExtratoano_Click() {
    runOpener(opener_names::rlt_ExtratoAno, *this);
}

void FrmMain::mnuSaldoF_Click() {
    runOpener(opener_names::rlt_SaldoFunc, *this);
}

void FrmMain::mnusaldoDP_Click() {
    runOpener(opener_names::rlt_SaldoDepto, *this);
}

void FrmMain::mnuEspelho_Click() {
    runOpener(opener_names::rlt_espelho, *this);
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
