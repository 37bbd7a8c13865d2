#include "main/cadEmpresas.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/text_box.h"
#include "core/companies.h"
#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "core/string_table.h"
#include "core/text_columns.h"
#include "main/register_formats.h"
#include "main/register_tax_id.h"
#include "main/window_openers.h"
#include "platform/ui_host.h"

#include <QAction>
#include <QLabel>

namespace {

const QString kNameRequired = QStringLiteral("O nome da empresa é obrigatório.");
const QString kTaxIdRequired = QStringLiteral("O CNPJ da empresa é obrigatório.");
const QString kInvalidTaxId = QStringLiteral("CNPJ/CPF inválido para esta empresa, verifique.");
const QString kNothingToDelete = QStringLiteral("Já não existem empresas para serem excluidas.");
const QString kConfirmDelete = QStringLiteral("Deseja mesmo excluir esta empresa?");
const QString kNotFound = QStringLiteral("Não localizado.");
const QString kTable = QStringLiteral("EMPRESAS");

constexpr int16_t kCaptionText = 101;
constexpr int16_t kNewText = 117;
constexpr int16_t kSaveText = 118;
constexpr int16_t kDeleteText = 119;
constexpr int16_t kCloseText = 120;
constexpr int16_t kPrintText = 123;

// The number the current record holds, or nothing when there is none to read.
QString storedTaxId(dao::Recordset& records) {
    try {
        return modGENERAL::SemNulo(records.Fields("CNPJ_CPF").Value());
    } catch (const VbError&) {
        return QString();
    }
}

} // namespace

cadEmpresas::~cadEmpresas() = default;

bool cadEmpresas::Form_Load() {
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();
    Traduz();
    cIMPRIME->setEnabled(hasOpener(opener_names::FichaEmpresa));
    // The set opens before view mode is set, so that view mode knows whether there is a record to move to.
    if (!openRecords(&companies::registerSet)) return false;
    TRAVA_CAMPOS(true);
    if (m_browser.isEmpty()) {
        cNovo_Click();
        return true;
    }
    Registros->MoveLast();
    Registros->MoveFirst();
    ShowP();
    return true;
}

void cadEmpresas::Traduz() {
    setWindowTitle(modGENERAL::TextoRes(kCaptionText));
    for (const FieldBox& field : m_fields)
        field.label->setText(modGENERAL::TextoRes(field.labelText));
    cNovo->setText(modGENERAL::TextoRes(kNewText));
    cGrava->setText(modGENERAL::TextoRes(kSaveText));
    cExclui->setText(modGENERAL::TextoRes(kDeleteText));
    cFECHAR->setText(modGENERAL::TextoRes(kCloseText));
    cIMPRIME->setText(modGENERAL::TextoRes(kPrintText));
}

void cadEmpresas::TRAVA_CAMPOS(bool locked) {
    m_viewMode = locked;
    cAlterar->setVisible(locked);
    cNovo->setVisible(locked);
    cGrava->setVisible(!locked);
    cCancela->setVisible(!locked);
    cExclui->setEnabled(locked);
    m_browser.setMovesEnabled(locked);
    for (const FieldBox& field : m_fields)
        field.box->setLocked(locked);
    // Nothing to change without a record shown.
    if (locked) cAlterar->setEnabled(m_browser.hasCurrent());
    // In edit mode the search would move the set away from the record "Gravar" writes into.
    cCNPJ->innerButton()->setEnabled(locked);
}

void cadEmpresas::ShowP() {
    if (Registros) {
        for (const FieldBox& field : m_fields) {
            try {
                register_edits::showStoredText(*field.box, modGENERAL::SemNulo(Registros->Fields(field.field).Value()),
                                               text_columns::sizeOf(kTable, QLatin1String(field.field)));
            } catch (const VbError&) {
                // A field that cannot be read (or no current record) leaves its box as it was.
            }
        }
    }
    m_shown.remember(boxTexts());
    m_browser.showPosition();
    if (m_viewMode) cAlterar->setEnabled(m_browser.hasCurrent());
}

void cadEmpresas::clearBoxes() {
    for (const FieldBox& field : m_fields)
        register_edits::showStoredText(*field.box, QString(), text_columns::sizeOf(kTable, QLatin1String(field.field)));
}

void cadEmpresas::showCurrentOrNothing() {
    if (m_browser.hasCurrent()) {
        ShowP();
        return;
    }
    clearBoxes();
    m_browser.showPosition();
    cAlterar->setEnabled(false);
}

// ---- Commands ----

void cadEmpresas::cNovo_Click() {
    TRAVA_CAMPOS(false);
    try {
        Registros->AddNew();
    } catch (const VbError&) {
        // Ignored as the other steps are: "Gravar" begins the new record itself when none is pending.
    }
    clearBoxes();
    cRAZAO->setFocus();
}

void cadEmpresas::cAlterar_Click() {
    if (!m_browser.hasCurrent()) {
        uiHost().beep();
        return;
    }
    TRAVA_CAMPOS(false);
    cGravaAlt->show();
    cGrava->hide();
}

bool cadEmpresas::requiredFieldsTyped() {
    if (cRAZAO->text().trimmed().isEmpty()) {
        msgBox(kNameRequired, vb::vbOKOnly | vb::vbInformation);
        cRAZAO->setFocus();
        return false;
    }
    if (cCNPJ->text().trimmed().isEmpty()) {
        msgBox(kTaxIdRequired, vb::vbOKOnly | vb::vbInformation);
        cCNPJ->setFocus();
        return false;
    }
    return true;
}

register_edits::FieldValues cadEmpresas::boxTexts() const {
    register_edits::FieldValues texts;
    for (const FieldBox& field : m_fields)
        texts.emplace_back(field.field, field.box->text());
    return texts;
}

register_edits::FieldValues cadEmpresas::boxValues() const {
    register_edits::FieldValues values;
    for (const FieldBox& field : m_fields) {
        const bool lowerCase = field.box == cEMAIL || field.box == cSITE;
        values.emplace_back(field.field, lowerCase ? field.box->text().toLower() : field.box->text());
    }
    return values;
}

bool cadEmpresas::storeNewCompany() {
    // The next code is looked at under the write lock, so no other computer takes the last one meanwhile.
    dao::Transaction transaction(*m_database);
    if (companies::nextCode(*m_database) > row_limits::kHighestCompanyCode) return false;
    // "Gravar" never writes without the new record it stands for.
    if (Registros->editMode() != dao::Recordset::EditMode::AddNew) Registros->AddNew();
    register_edits::write(*Registros, boxValues());
    Registros->Update();
    transaction.commit();
    return true;
}

void cadEmpresas::cGrava_Click() {
    if (!requiredFieldsTyped() || !register_tax_id::acceptedForSaving(*cCNPJ, kInvalidTaxId)) return;
    // View mode comes only once the company is stored: a store that fails keeps edit mode and every
    // typed value, so the user can try again.
    try {
        if (!storeNewCompany()) {
            // Shown once the transaction has ended, so no lock waits on the user.
            msgBox(row_limits::companyCodesUsedUp(), vb::vbOKOnly | vb::vbExclamation);
            return;
        }
    } catch (const VbError& error) {
        reportFailure(error, QStringLiteral("cGrava_Click"));
        return;
    }
    TRAVA_CAMPOS(true);
    ML_Click();
}

void cadEmpresas::cGravaAlt_Click() {
    if (!requiredFieldsTyped() || !register_tax_id::acceptedForSaving(*cCNPJ, kInvalidTaxId, storedTaxId(*Registros)))
        return;
    try {
        m_browser.editCurrent();
        register_edits::write(*Registros, m_shown.changed(boxTexts(), boxValues()));
        Registros->Update();
    } catch (const VbError& error) {
        Registros->CancelUpdate();
        reportFailure(error, QStringLiteral("cGravaAlt_Click"));
        return;
    }
    m_shown.remember(boxTexts());
    TRAVA_CAMPOS(true);
    cGravaAlt->hide();
}

void cadEmpresas::cCancela_Click() {
    // The new record begun by "Novo" is dropped and the record shown before comes back, so that the
    // abandoned entry never stays on screen to be written into that record by "Alterar" and "Gravar".
    Registros->CancelUpdate();
    TRAVA_CAMPOS(true);
    cGravaAlt->hide();
    showCurrentOrNothing();
}

void cadEmpresas::cExclui_Click() {
    if (m_browser.isEmpty()) {
        msgBox(kNothingToDelete, vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    if (!m_browser.hasCurrent()) {
        uiHost().beep();
        return;
    }
    if (msgBox(kConfirmDelete, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes) return;
    try {
        m_browser.deleteCurrent(&companies::deleteCurrent);
    } catch (const VbError& error) {
        reportFailure(error, QStringLiteral("cExclui_Click"));
        return;
    }
    if (m_browser.isEmpty()) {
        m_browser.setMovesEnabled(false);
        showCurrentOrNothing();
        return;
    }
    ML_Click();
}

void cadEmpresas::cFECHAR_Click() {
    reject();
}

void cadEmpresas::cIMPRIME_Click() {
    runOpener(opener_names::FichaEmpresa, *this);
}

// ---- Leaving a box, and the quick search ----

void cadEmpresas::cCNPJ_LostFocus() {
    register_tax_id::checkOnLeaving(*cCNPJ, kInvalidTaxId);
}

void cadEmpresas::cCNPJ_ButtonClick() {
    if (!m_viewMode) return;
    const std::optional<QString> wanted = register_tax_id::askTaxIdToFind();
    if (!wanted) return;
    try {
        const std::optional<int32_t> code =
            register_tax_id::firstCodeWithTaxId(*m_database, register_tax_id::Searched::Companies, *wanted);
        // A company stored elsewhere since the window opened is not in the set: not found here either.
        if (!code || !m_browser.findCode(*code)) {
            msgBox(kNotFound, vb::vbOKOnly | vb::vbInformation);
            return;
        }
    } catch (const VbError& error) {
        reportFailure(error, QStringLiteral("cCNPJ_ButtonClick"));
        return;
    }
    ShowP();
}

void cadEmpresas::Text12_LostFocus() {
    Text12->setText(register_formats::phoneFormat(Text12->text()));
}

void cadEmpresas::Text13_LostFocus() {
    Text13->setText(register_formats::phoneFormat(Text13->text()));
}

void cadEmpresas::Text14_LostFocus() {
    Text14->setText(register_formats::phoneFormat(Text14->text()));
}

void cadEmpresas::Text6_LostFocus() {
    Text6->setText(register_formats::postalCodeFormat(Text6->text()));
}

void cadEmpresas::Text7_LostFocus() {
    Text7->setText(Text7->text().toUpper());
}
