#include "main/cadFuncionariosBasico.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/combo_box.h"
#include "controls/date_picker.h"
#include "controls/memo_box.h"
#include "controls/text_box.h"
#include "core/app_state.h"
#include "core/companies.h"
#include "core/database_connection.h"
#include "core/employees.h"
#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "core/string_table.h"
#include "core/text_columns.h"
#include "main/cadEmpresas.h"
#include "main/register_formats.h"
#include "main/register_tax_id.h"
#include "main/window_openers.h"
#include "platform/clock.h"
#include "platform/modal_window.h"
#include "platform/ui_host.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

namespace {

const QString kInvalidCpf = QStringLiteral("CPF inválido, verifique.");
const QString kInvalidDate = QStringLiteral("Data inválida.");

constexpr int16_t kNewText = 117;
constexpr int16_t kSaveText = 118;
constexpr int16_t kDeleteText = 119;

const QDate kOldestRealDate(1900, 1, 1);
const QString kTable = QStringLiteral("FUNCS");
constexpr int kMatriculaLength = 8; // the digits typed for a new employee

// The text of a record's field, or nothing when it cannot be read: the box then keeps what it showed.
std::optional<QString> fieldText(dao::Recordset& records, const char* field) {
    try {
        return modGENERAL::SemNulo(records.Fields(field).Value());
    } catch (const VbError&) {
        return std::nullopt;
    }
}

// Each rule of ShowP stands alone: one that fails leaves the rest to run.
template <typename Step> void ignoringErrors(Step&& step) {
    try {
        step();
    } catch (const VbError&) {
        // The window shows what it can; an unreadable field leaves its box as it was.
    }
}

} // namespace

cadFuncionariosBasico::~cadFuncionariosBasico() = default;

// ---- Loading and unloading ----

bool cadFuncionariosBasico::Form_Load() {
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();
    if (!PopulaEmpresas()) return false;
    dtADM->setMinDate(DatePicker::kLowestDate);
    // "Novo" keeps the admission shown; with no employee shown yet that would be the picker's own default day,
    // inherited by every employee after the first.
    dtADM->setValue(appClock().now().date());
    Traduz();
    MnuFICHA->setEnabled(hasOpener(opener_names::FichaFuncionario));
    MniLista->setEnabled(hasOpener(opener_names::ListagemFuncionarios));
    m_company = appState().EmpresaAtiva;
    if (!openRecords([this](dao::Database& database) { return employees::registerSet(database, m_company); }))
        return false;
    PopulaCombos();
    if (m_browser.isEmpty()) {
        cNOVO_Click();
        return true;
    }
    Registros->MoveLast();
    Registros->MoveFirst();
    if (!appState().FuncSelecionado.isEmpty()) {
        bool isNumber = false;
        const int32_t code = appState().FuncSelecionado.toInt(&isNumber);
        if (isNumber) m_browser.findCode(code);
        ShowP();
    } else {
        MF_Click();
    }
    TRAVA_CAMPOS(true);
    return true;
}

void cadFuncionariosBasico::Traduz() {
    for (const Labelled& labelled : m_labelled)
        labelled.label->setText(modGENERAL::TextoRes(labelled.labelText));
    cNOVO->setText(modGENERAL::TextoRes(kNewText));
    cGRAVAR->setText(modGENERAL::TextoRes(kSaveText));
    cEXCLUIR->setText(modGENERAL::TextoRes(kDeleteText));
}

// ---- The two lists ----

bool cadFuncionariosBasico::PopulaEmpresas() {
    struct Company {
        QString text;
        int32_t Codigo = 0;
    };
    // The company register is offered once; a user who closes it without a company has no employee to keep.
    for (bool offered = false;; offered = true) {
        if (uiHost().ending()) return false;
        std::vector<Company> shown;
        {
            const std::unique_ptr<dao::Database> database = modGENERAL::OpendDB(); // reports its own failure
            // Without a database the window could not open its own connection either: one box is enough.
            if (!database) return false;
            try {
                // A code beyond a company's range, cut short, would file the employee under another company; the
                // main window names such companies.
                for (const companies::Listed& listed : companies::inNameOrder(*database))
                    if (listed.Codigo >= 1 && listed.Codigo <= row_limits::kHighestCompanyCode)
                        shown.push_back({listed.Nome + QStringLiteral(" - ") + listed.CNPJ_CPF,
                                         static_cast<int32_t>(listed.Codigo)});
            } catch (const VbError& error) {
                // The window goes on loading with the list as it was; a save then asks for a company.
                reportFailure(error, QStringLiteral("PopulaEmpresas"));
                return true;
            }
        }
        if (!shown.empty()) {
            cbEMPRESA->clear();
            for (const Company& company : shown)
                cbEMPRESA->addItem(company.text, company.Codigo);
            cbEMPRESA->setCurrentIndex(0);
            return true;
        }
        if (offered) return false;
        showModal<cadEmpresas>(this);
    }
}

void cadFuncionariosBasico::PopulaCombos() {
    Preenchendo = true;
    cbDEPTO->clear();
    cbCARGO->clear();
    const std::pair<ComboBox*, QStringList (*)(dao::Database&)> lists[] = {{cbCARGO, &employees::allRoles},
                                                                           {cbDEPTO, &employees::allDepartments}};
    for (const auto& [list, read] : lists) {
        try {
            for (const QString& value : read(*m_database))
                if (!value.trimmed().isEmpty()) list->addItem(value);
        } catch (const VbError& error) {
            reportFailure(error, QStringLiteral("PopulaCombos"));
        }
    }
    // Filling a list chooses its first item; the boxes keep the texts they showed.
    Preenchendo = false;
}

// ---- Showing a record and the modes ----

std::vector<cadFuncionariosBasico::TextField> cadFuncionariosBasico::textFields() {
    // Each box takes its field's declared size, and a longer text stored whole (register_edits::showStoredText).
    const auto box = [](auto* control, int size) {
        return [control, size](const QString& text) { register_edits::showStoredText(*control, text, size); };
    };
    const auto declared = [](const char* field) { return text_columns::sizeOf(kTable, QLatin1String(field)); };
    return {
        {"Matricula", box(Text15, kMatriculaLength)}, {"Nome", box(cNOME, declared("Nome"))},
        {"DEPTO", box(cbDEPTO, declared("DEPTO"))},   {"CARGO", box(cbCARGO, declared("CARGO"))},
        {"CTPS", box(cCTPS, declared("CTPS"))},       {"PIS", box(cPIS, declared("PIS"))},
        {"CPF", box(cCPF, declared("CPF"))},          {"RG", box(cRG, declared("RG"))},
        {"email", box(cEMAIL, declared("email"))},    {"TELEFONE", box(cTEL, declared("TELEFONE"))},
        {"fax", box(cFAX, declared("fax"))},          {"movel", box(cCEL, declared("movel"))},
        {"OBS", box(cOBS, declared("OBS"))},
    };
}

void cadFuncionariosBasico::ShowP() {
    Preenchendo = true;
    if (Registros) {
        for (const TextField& field : textFields())
            if (const std::optional<QString> text = fieldText(*Registros, field.field)) field.show(*text);

        ignoringErrors([this] {
            const QVariant admission = Registros->Fields("admissao").Value();
            if (!admission.isValid()) {
                dtADM->setValue(appClock().now().date());
                dtRES->setText(QString());
                return;
            }
            // A value that is no date is shown as none is; unchanged, a save leaves it as it is stored.
            const bool isDay = admission.typeId() == QMetaType::QDate || admission.typeId() == QMetaType::QDateTime;
            dtADM->setValue(isDay ? admission.toDate() : appClock().now().date());
            const QVariant dismissal = Registros->Fields("rescisao").Value();
            const bool isDate = dismissal.typeId() == QMetaType::QDate || dismissal.typeId() == QMetaType::QDateTime;
            dtRES->setText(isDate ? dismissal.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
        });
        ignoringErrors([this] {
            const int index = cbEMPRESA->findData(Registros->Fields("Empresa").Value());
            if (index >= 0) cbEMPRESA->setCurrentIndex(index);
        });
    }
    m_shown.remember(employeeBoxes(cbEMPRESA->currentData().toInt()));
    m_browser.showPosition();
    if (m_viewMode) cALTERAR->setEnabled(m_browser.hasCurrent());
    Preenchendo = false;
}

void cadFuncionariosBasico::clearBoxes() {
    Preenchendo = true;
    for (const TextField& field : textFields())
        field.show(QString());
    Preenchendo = false;
}

void cadFuncionariosBasico::showCurrentOrNothing() {
    if (m_browser.hasCurrent()) {
        ShowP();
        return;
    }
    clearBoxes();
    dtADM->setValue(appClock().now().date());
    dtRES->setText(QString());
    m_browser.showPosition();
    cALTERAR->setEnabled(false);
}

void cadFuncionariosBasico::TRAVA_CAMPOS(bool locked) {
    m_viewMode = locked;
    cNOVO->setVisible(locked);
    cEXCLUIR->setVisible(locked);
    cCANCELA->setVisible(!locked);
    m_browser.setMovesEnabled(locked);
    for (TextBox* box : {cNOME, cCTPS, cPIS, cCPF, cRG, dtRES, cTEL, cFAX, cCEL, cEMAIL})
        box->setLocked(locked);
    dtADM->setLocked(locked);
    cOBS->setLocked(locked);
    cbDEPTO->setLocked(locked);
    cbCARGO->setLocked(locked);
    // Nothing to change without a record shown.
    if (locked) cALTERAR->setEnabled(m_browser.hasCurrent());
}

void cadFuncionariosBasico::enterViewMode() {
    TRAVA_CAMPOS(true);
    cGRAVAR->hide();
    cGRAVAALT->hide();
    cALTERAR->show();
    // The Matricula is typed for a new employee only; no other way out of edit mode leaves it open.
    Text15->setEnabled(false);
}

// ---- Modes ----

void cadFuncionariosBasico::cNOVO_Click() {
    cGRAVAR->show();
    clearBoxes();
    // The company and the admission date carry over to the next employee; a dismissal date would have
    // stored him dismissed.
    dtRES->setText(QString());
    TRAVA_CAMPOS(false);
    cGRAVAR->show();
    cALTERAR->hide();
    Text15->setEnabled(true);
    cNOME->setFocus();
}

void cadFuncionariosBasico::cALTERAR_Click() {
    if (!m_browser.hasCurrent()) {
        uiHost().beep();
        return;
    }
    TRAVA_CAMPOS(false);
    cALTERAR->hide();
    cGRAVAALT->show();
    cGRAVAR->hide();
}

void cadFuncionariosBasico::cCANCELA_Click() {
    enterViewMode();
    // The employee shown before comes back, so that an abandoned entry never stays on screen to be written
    // into him by "Alterar" and "Gravar".
    showCurrentOrNothing();
}

void cadFuncionariosBasico::lvClose_Click() {
    reject();
}

// ---- The print menu: the printouts register their openers ----

dao::Recordset cadFuncionariosBasico::readRows() const {
    return employees::registerSet(requireDatabase(m_database), m_company);
}

void cadFuncionariosBasico::MnuFICHA_Click() {
    runOpener(opener_names::FichaFuncionario, *this);
}

void cadFuncionariosBasico::MniLista_Click() {
    runOpener(opener_names::ListagemFuncionarios, *this);
}

// ---- Leaving a box ----

void cadFuncionariosBasico::cCPF_LostFocus() {
    register_tax_id::checkOnLeaving(*cCPF, kInvalidCpf);
}

bool cadFuncionariosBasico::cpfAccepted(bool changing) {
    const std::optional<QString> stored = changing && Registros ? fieldText(*Registros, "CPF") : std::nullopt;
    return register_tax_id::acceptedForSaving(*cCPF, kInvalidCpf, stored.value_or(QString()));
}

void cadFuncionariosBasico::dtRES_LostFocus() {
    dismissalAccepted();
}

bool cadFuncionariosBasico::dismissalAccepted() {
    if (register_formats::dismissalKind(dtRES->Text()) != register_formats::DismissalKind::Invalid) return true;
    msgBox(kInvalidDate, vb::vbOKOnly | vb::vbInformation);
    dtRES->setFocus();
    return false;
}

void cadFuncionariosBasico::cTEL_LostFocus() {
    cTEL->setText(register_formats::phoneFormat(cTEL->text()));
}

void cadFuncionariosBasico::cFAX_LostFocus() {
    cFAX->setText(register_formats::phoneFormat(cFAX->text()));
}

void cadFuncionariosBasico::cCEL_LostFocus() {
    cCEL->setText(register_formats::phoneFormat(cCEL->text()));
}

// ---- The admission picker: 01/01/1000 is the empty date ----

void cadFuncionariosBasico::replaceDateBefore1900() {
    if (dtADM->Value() < kOldestRealDate) dtADM->setValue(appClock().now().date());
}

void cadFuncionariosBasico::dtADM_GotFocus() {
    replaceDateBefore1900();
}

void cadFuncionariosBasico::dtADM_Change() {
    replaceDateBefore1900();
}

void cadFuncionariosBasico::dtADM_KeyDown(int16_t& KeyCode, int16_t& /*Shift*/) {
    if (dtADM->Locked()) return;
    replaceDateBefore1900();
    constexpr int16_t kDelete = 46;
    constexpr int16_t kEscape = 27;
    constexpr int16_t kBackspace = 8;
    if (KeyCode == kDelete || KeyCode == kEscape || KeyCode == kBackspace) {
        dtADM->setValue(DatePicker::kLowestDate);
        // The picker would edit its day instead, and Esc would close the window.
        KeyCode = 0;
    }
}
