#include "main/FrmMain.h"

#include "controls/caption_bar.h"
#include "controls/check_buttons.h"
#include "controls/status_bar.h"
#include "core/app_state.h"
#include "core/avBackup.h"
#include "core/backup_settings.h"
#include "core/companies.h"
#include "core/database_connection.h"
#include "core/frmSenha.h"
#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "core/settings_keys.h"
#include "core/string_table.h"
#include "core/unreadable_values.h"
#include "grid/CellGrid.h"
#include "main/company_choice.h"
#include "main/employee_list.h"
#include "main/window_openers.h"
#include "platform/error_report.h"
#include "platform/program_info.h"
#include "platform/ui_host.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <utility>

namespace {

const QString kFormArea = error_area::form(QStringLiteral("FrmMain"));

const QString kWelcome = QStringLiteral("Seja bem vindo ao Horalis!\r\n\r\n"
                                        "Para iniciar o controle do banco de horas\r\n"
                                        "de seus funcionários; você precisa incluir\r\n"
                                        "os dados de sua empresa.\r\n\r\n"
                                        "Como este é seu primeiro acesso; abriremos\r\n"
                                        "a tela para inclusão automaticamente.");
const QString kStillNoCompany = QStringLiteral("Nenhuma empresa foi cadastrada.\r\n\r\n"
                                               "Deseja cadastrar uma empresa agora?\r\n"
                                               "Se responder Não, o programa será encerrado.");
const QString kNoEmployee = QStringLiteral("Esta empresa ainda não tem funcionários cadastrados.\r\n\r\n"
                                           "Deseja cadastar um funcionário agora?");
const QString kCodeTooLarge = QStringLiteral("O código desta empresa não pode ser usado como empresa ativa.");
const QString kUnopenableEmployee = QStringLiteral("Este funcionário não pode ser aberto: o código dele está fora dos "
                                                   "limites do Horalis (de 1 a %1).")
                                        .arg(row_limits::kHighestEmployeeCode);

constexpr int16_t kWindowCaptionText = 145;
constexpr int16_t kCompanyLabelText = 163;
constexpr int16_t kFileMenuText = 152;
constexpr int16_t kExitText = 153;
constexpr int16_t kCreateBackupText = 154;
constexpr int16_t kRestoreBackupText = 155;

// The code is read whole: cut to 16 bits, a code beyond them would be another company's, whose employees would pass
// for its own.
bool fitsActiveCompany(qlonglong code) {
    return code >= 1 && code <= row_limits::kHighestCompanyCode;
}

} // namespace

FrmMain::~FrmMain() {
    // No report reads a window that is ending.
    leaveLoaded(this);
    // The grid goes first, while the window around it is whole, not from the window's base destructor: what its end
    // sets off (no event runs then, but its editor loses the focus and its rows go) finds the whole window.
    delete lvFUNCS;
    lvFUNCS = nullptr;
}

void FrmMain::Form_Load() {
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();

    lvFUNCS->hide();
    lvFUNCS->setRedraw(false);
    lvFUNCS->AddColumn(QStringLiteral("Matrícula"), 500, 5, 1);
    lvFUNCS->AddColumn(QStringLiteral("Nome"), 2500, 4, 0);
    lvFUNCS->AddColumn(QStringLiteral("Depto"), 1000, 4, 0);
    lvFUNCS->AddColumn(QStringLiteral("Cargo"), 1000, 4, 0);
    lvFUNCS->AddColumn(QStringLiteral("Saldo"), 500, 6, 0);
    lvFUNCS->setThemeColor(2);
    lvFUNCS->setBackColorBkg(14215660);
    lvFUNCS->ColForceFit();
    lvFUNCS->setRedraw(true);
    lvFUNCS->show();

    StatusBar1->setPanelText(3, QStringLiteral("v") + program_info::versionNumber());

    // Before any data is shown; a refused or abandoned prompt ends the program.
    if (!appState().SenhaOK) modHoralis::ValidaSenha(true);
    if (uiHost().ending()) return;

    enableItemsWithOpeners();
    Carregando = true;
    Traduz();
    PopulaEmpresas();
    Carregando = false;
}

void FrmMain::Traduz() {
    const WaitCursor hourglass;
    // The application title of every box without a title of its own is program_info::applicationTitle().
    OsenXPForm1->setCaption(QStringLiteral("Horalis - ") + modGENERAL::TextoRes(kWindowCaptionText));
    setWindowTitle(OsenXPForm1->caption());
    Label1->setText(modGENERAL::TextoRes(kCompanyLabelText));
    Label1->adjustSize();
    Mnuarq->setTitle(modGENERAL::TextoRes(kFileMenuText));
    MnuEnd->setText(modGENERAL::TextoRes(kExitText));
    Mnucbkp->setText(modGENERAL::TextoRes(kCreateBackupText));
    Mnurbkp->setText(modGENERAL::TextoRes(kRestoreBackupText));
}

// ---- Company list ----

std::optional<std::vector<FrmMain::Company>> FrmMain::readCompanies() {
    const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB(); // reports its own failure
    if (!database) return std::nullopt;
    try {
        std::vector<Company> shown;
        for (const companies::Listed& listed : companies::inNameOrder(*database))
            shown.push_back({listed.Nome, listed.Codigo});
        return shown;
    } catch (const VbError&) {
        // The list's failures are ignored: a table that cannot be read leaves the list empty, and is
        // not taken for a first start, which would ask for a company again and again.
        return std::nullopt;
    }
}

void FrmMain::PopulaEmpresas() {
    for (bool firstRound = true;; firstRound = false) {
        if (uiHost().ending()) return;
        const std::optional<std::vector<Company>> companies = readCompanies();
        if (companies && !companies->empty()) {
            fillCompanyList(*companies);
            return;
        }
        fillCompanyList({});
        if (!companies || !offerFirstCompany(firstRound)) return;
    }
}

bool FrmMain::offerFirstCompany(bool firstRound) {
    if (firstRound) {
        msgBox(kWelcome, vb::vbOKOnly | vb::vbInformation);
    } else if (msgBox(kStillNoCompany, vb::vbYesNo | vb::vbQuestion) == vb::vbNo) {
        uiHost().endProgram();
        return false;
    }
    // Without the company register's opener (a test that registers none) nothing can add a company: the welcome is
    // shown once.
    if (!hasOpener(opener_names::cadEmpresas)) return false;
    runOpener(opener_names::cadEmpresas, *this);
    return true;
}

void FrmMain::fillCompanyList(const std::vector<Company>& companies) {
    Carregando = true;
    cbEMPRESA->clear();
    QList<int32_t> codes;
    for (const Company& company : companies) {
        cbEMPRESA->addItem(company.Nome, company.Codigo);
        codes << (fitsActiveCompany(company.Codigo) ? static_cast<int32_t>(company.Codigo) : 0); // 0: never remembered
    }
    cbEMPRESA->setCurrentIndex(rememberedCompanyIndex(codes, appState().EmpresaAtiva,
                                                      readSetting(settings_keys::kTelaEmpresaCodigo),
                                                      readSetting(settings_keys::kTelaEmpresa)));
    Carregando = false;
    if (cbEMPRESA->currentIndex() < 0) {
        appState().EmpresaAtiva = 0;
        lvFUNCS->Clear();
        return;
    }
    if (activateSelectedCompany()) ShowFuncs();
}

bool FrmMain::activateSelectedCompany() {
    const qlonglong code = cbEMPRESA->currentData().toLongLong();
    if (fitsActiveCompany(code)) {
        appState().EmpresaAtiva = static_cast<int16_t>(code);
        return true;
    }
    msgBox(kCodeTooLarge, vb::vbOKOnly | vb::vbExclamation);
    const QSignalBlocker quiet(cbEMPRESA);
    cbEMPRESA->setCurrentIndex(appState().EmpresaAtiva == 0 ? -1
                                                            : cbEMPRESA->findData(qlonglong{appState().EmpresaAtiva}));
    if (cbEMPRESA->currentIndex() < 0) appState().EmpresaAtiva = 0;
    return false;
}

void FrmMain::cbEMPRESA_Click() {
    // Filling the list selects an item too; the fill makes that company active itself.
    if (Carregando || cbEMPRESA->currentIndex() < 0) return;
    if (activateSelectedCompany()) ShowFuncs();
}

void FrmMain::cbEMPRESA_DblClick() {
    if (cbEMPRESA->currentIndex() >= 0) activateSelectedCompany();
}

std::optional<int32_t> FrmMain::selectedCompanyCode() const {
    if (cbEMPRESA->currentIndex() < 0) return std::nullopt;
    bool isNumber = false;
    const qlonglong code = cbEMPRESA->currentData().toLongLong(&isNumber);
    if (!isNumber || !fitsActiveCompany(code)) return std::nullopt;
    return static_cast<int32_t>(code);
}

void FrmMain::ckOcultaDemitidos_Click() {
    listEmployees(true);
}

// ---- Employee list ----

const CellGrid& FrmMain::employeeGrid() const {
    return *lvFUNCS;
}

std::optional<employee_list::Listing> FrmMain::readEmployeesForList() {
    const bool kept = m_listDatabase->isOpen();
    dao::Database* database = m_listDatabase->get(); // reports its own failure
    if (!database) return std::nullopt;
    try {
        return employee_list::read(*database, appState().EmpresaAtiva);
    } catch (const VbError& error) {
        m_listDatabase->forget();
        // A connection kept from an earlier read may be what failed: a new one reads, or reports, as always.
        if (kept) return readEmployeesForList();
        showPlainError(error, {QStringLiteral("ShowFuncs"), kFormArea});
        return std::nullopt;
    }
}

bool FrmMain::offerFirstEmployee() {
    // Without the employee register there is nothing to offer, and asking again would never end.
    if (uiHost().ending() || !hasOpener(opener_names::cadFuncionariosBasico)) return false;
    if (msgBox(kNoEmployee, vb::vbYesNo | vb::vbQuestion) != vb::vbYes) return false;
    runOpener(opener_names::cadFuncionariosBasico, *this);
    return true;
}

void FrmMain::ShowFuncs() {
    listEmployees(false);
}

void FrmMain::listEmployees(bool onlyWhatIsNew) {
    if (Carregando || cbEMPRESA->currentIndex() < 0) return;
    lvFUNCS->hide();
    lvFUNCS->setRedraw(false);
    lvFUNCS->Clear();
    std::optional<employee_list::Listing> listing;
    bool told = onlyWhatIsNew; // the list read again after the offer of a first employee tells only what is new
    for (;;) {
        listing = readEmployeesForList();
        // A failed read has been reported once; the list stays away rather than showing a part of it.
        if (!listing) return;
        if (!listing->rows.empty()) break;
        tellWhatWasNotRead(*listing, std::exchange(told, true));
        // A company without employees shows no list at all, not an empty one.
        if (!offerFirstEmployee()) return;
    }
    fillEmployeeGrid(listing->rows);
    lvFUNCS->setRedraw(true);
    lvFUNCS->show();
    tellWhatWasNotRead(*listing, told);
}

void FrmMain::tellWhatWasNotRead(const employee_list::Listing& listing, bool onlyWhatIsNew) {
    const QString text = unreadable_values::findingsMessage(listing.unreadable, listing.leftOut);
    const bool told = onlyWhatIsNew && text == m_notReadTold;
    m_notReadTold = text;
    if (!text.isEmpty() && !told) msgBox(text, vb::vbOKOnly | vb::vbExclamation);
}

void FrmMain::fillEmployeeGrid(const std::vector<employee_list::Row>& rows) {
    const bool hideDismissed = ckOcultaDemitidos->Value() == 1;
    for (const employee_list::Row& employee : rows) {
        if (hideDismissed && employee.dismissed) continue;
        const int32_t row =
            lvFUNCS->AddItem(employee_list::rowText(employee), -1, false, false, false, true, employee.Codigo);
        lvFUNCS->CellPicture(employee.dismissed ? m_dismissedMark : m_activeMark, row, 0);
        if (employee.dismissed) {
            lvFUNCS->setRowBackColor(row, employee_list::kDismissedBackColor);
            lvFUNCS->setRowForeColor(row, employee_list::kDismissedForeColor);
        }
    }
}

void FrmMain::refreshBalances() {
    if (Carregando || uiHost().ending() || cbEMPRESA->currentIndex() < 0) return;
    const std::optional<employee_list::Listing> listing = readEmployeesForList();
    if (!listing) return;
    tellWhatWasNotRead(*listing, true);
    const std::vector<employee_list::Row>& rows = listing->rows;
    // The user's sort orders the rows by what they showed: new balances, or new rows, are sorted again.
    const GridSortOrder sort = lvFUNCS->sortOrder();
    if (showBalancesInPlace(rows)) {
        lvFUNCS->sortBy(sort); // the selected employee stays selected, and in view
        return;
    }
    // The company's employees changed meanwhile (on another computer): the list is filled afresh, without
    // ShowFuncs's offer of a first employee, and the employee selected before stays selected.
    const int32_t selected = lvFUNCS->Row() >= 0 ? lvFUNCS->RowData(lvFUNCS->Row()) : 0; // a Codigo is never 0
    lvFUNCS->hide();
    lvFUNCS->setRedraw(false);
    lvFUNCS->Clear();
    if (rows.empty()) return; // as ShowFuncs leaves a company without employees
    fillEmployeeGrid(rows);
    lvFUNCS->setRedraw(true);
    lvFUNCS->show();
    lvFUNCS->sortBy(sort);
    for (int32_t row = 0; selected != 0 && row < lvFUNCS->Rows(); ++row)
        if (lvFUNCS->RowData(row) == selected) lvFUNCS->setRow(row);
}

bool FrmMain::showBalancesInPlace(const std::vector<employee_list::Row>& rows) {
    const bool hideDismissed = ckOcultaDemitidos->Value() == 1;
    // By Codigo, of the employees the list shows. Rows without a code (one the program cannot hold) would share the
    // key 0: their list is filled afresh.
    QHash<int32_t, QString> balances;
    for (const employee_list::Row& employee : rows)
        if (!hideDismissed || !employee.dismissed)
            balances.insert(employee.Codigo, employee_list::balanceText(employee.balance));
    if (balances.size() != lvFUNCS->Rows() || balances.contains(0)) return false;
    for (int32_t row = 0; row < lvFUNCS->Rows(); ++row)
        if (!balances.contains(lvFUNCS->RowData(row))) return false;
    // The rows stay where they are, so do the selection and the scroll position.
    lvFUNCS->setRedraw(false);
    for (int32_t row = 0; row < lvFUNCS->Rows(); ++row)
        lvFUNCS->setCellText(row, 4, balances.value(lvFUNCS->RowData(row)));
    lvFUNCS->setRedraw(true);
    return true;
}

void FrmMain::lvFUNCS_DblClick() {
    if (lvFUNCS->Rows() > 0 && lvFUNCS->RowData(lvFUNCS->Row()) == 0) {
        msgBox(kUnopenableEmployee, vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    if (lvFUNCS->Rows() > 0) {
        appState().FuncSelecionado = QString::number(lvFUNCS->RowData(lvFUNCS->Row()));
        runOpener(opener_names::cadFuncionariosBasico, *this);
        appState().FuncSelecionado.clear();
    } else {
        runOpener(opener_names::cadFuncionariosBasico, *this);
    }
    // Also after an empty list: the employee just registered belongs in it.
    cbEMPRESA_Click();
}

// ---- Closing ----

void FrmMain::rememberCompany() {
    const int index = cbEMPRESA->currentIndex();
    if (index < 0) return;
    writeSetting(settings_keys::kTelaEmpresa, QString::number(index));
    writeSetting(settings_keys::kTelaEmpresaCodigo, QString::number(cbEMPRESA->itemData(index).toLongLong()));
}

void FrmMain::Form_Unload() {
    if (uiHost().ending()) return;
    try {
        rememberCompany();
        if (!backup_settings::reminderWanted()) return;
        avBackup reminder(this);
        uiHost().runModal(reminder);
    } catch (const VbError& error) {
        showPlainError(error, {QStringLiteral("Form_Unload"), kFormArea});
    }
}

void FrmMain::closeEvent(QCloseEvent* event) {
    Form_Unload();
    uiHost().processEvents();
    event->accept();
}
