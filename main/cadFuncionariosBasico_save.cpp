/*
 * Stores, changes and deletes the employee shown in the register window. Both save buttons first
 * run employeeChecksPass, which stops the save with a message when a box is not acceptable. A new
 * employee then goes through storeNewEmployee, while a change edits the current record with what
 * m_shown finds different. Database errors arrive as VbError and end in reportFailure, leaving the
 * window in its present mode; only a finished save reaches enterViewMode.
 */
#include "main/cadFuncionariosBasico.h"

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/date_picker.h"
#include "controls/memo_box.h"
#include "controls/text_box.h"
#include "core/employees.h"
#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "core/unreadable_values.h"
#include "main/register_formats.h"
#include "platform/ui_host.h"

#include <QComboBox>

namespace {

const QString kNoCompany = QStringLiteral("Cadastre uma empresa antes.");
const QString kChooseCompany = QStringLiteral("Escolha a empresa deste funcionário.");
const QString kNameRequired = QStringLiteral("Digite um nome para este funcionário/colaborador.");

// Both texts go into one arg call, which fills the places in a single pass, so a name that itself
// contains "%1" is shown as it stands.
QString matriculaTakenMessage(const QString& matricula, const QString& holder) {
    return QStringLiteral("Já existe um funcionário registrado com a matricula:\r\n%1 - %2\r\n\r\n"
                          "Favor usar outra matricula com numero exclusivo.")
        .arg(matricula, holder);
}

} // namespace

// The checks run in order and the first failure ends them, so the user gets one message at a time.
// `changing` matters only to the CPF check.
bool cadFuncionariosBasico::employeeChecksPass(bool changing) {
    if (cbEMPRESA->count() == 0) {
        msgBox(kNoCompany, vb::vbOKOnly | vb::vbInformation);
        return false;
    }
    // With no item selected currentData is an invalid QVariant, whose toInt is 0, so that case is
    // caught here too.
    if (cbEMPRESA->currentData().toInt() == 0) {
        msgBox(kChooseCompany, vb::vbOKOnly | vb::vbExclamation);
        cbEMPRESA->setFocus();
        return false;
    }
    // The trimmed name goes back into the box, so a name of spaces alone counts as empty.
    cNOME->setText(cNOME->text().trimmed());
    if (cNOME->text().isEmpty()) {
        msgBox(kNameRequired, vb::vbOKOnly | vb::vbInformation);
        return false;
    }
    if (!cpfAccepted(changing)) return false;
    // Leaving the box checks it too, but "Gravar" may be pressed first; a half-typed date is never stored
    // as no date at all, nor as the admission shown before.
    return dismissalAccepted() && dtADM->commitTyping();
}

// The boxes as the user sees them, under the same field names as employeeValues. They serve for
// comparison in m_shown and are not what is stored: a department typed in small letters stays so
// here but is capitalised there.
register_edits::FieldValues cadFuncionariosBasico::employeeBoxes(int32_t company) const {
    return {
        {"Nome", cNOME->text().trimmed()},
        {"DEPTO", cbDEPTO->Text()},
        {"CARGO", cbCARGO->Text()},
        {"CTPS", cCTPS->text()},
        {"PIS", cPIS->text()},
        {"CPF", cCPF->text()},
        {"RG", cRG->text()},
        {"email", cEMAIL->text()},
        {"admissao", dtADM->Value()},
        {"rescisao", dtRES->Text()},
        {"TELEFONE", cTEL->text()},
        {"fax", cFAX->text()},
        {"movel", cCEL->text()},
        {"OBS", cOBS->Text()},
        {"Empresa", company},
    };
}

// The same boxes in the form the table takes. A field added here needs its counterpart in
// employeeBoxes, since a change hands both lists to m_shown.
register_edits::FieldValues cadFuncionariosBasico::employeeValues(int32_t company) const {
    // A text that gives no date is stored as null, so employeeChecksPass has to judge the
    // dismissal box before this is called.
    const std::optional<QDate> dismissal = register_formats::dismissalDate(dtRES->Text());
    return {
        {"Nome", cNOME->text().trimmed()},
        {"DEPTO", modGENERAL::CapitalizaNome(cbDEPTO->Text())},
        {"CARGO", modGENERAL::CapitalizaNome(cbCARGO->Text())},
        {"CTPS", cCTPS->text()},
        {"PIS", cPIS->text()},
        {"CPF", cCPF->text()},
        {"RG", cRG->text()},
        {"email", cEMAIL->text().trimmed().toLower()},
        {"admissao", dtADM->Value()}, // 01/01/1000 when the user emptied it
        {"rescisao", dismissal ? QVariant(*dismissal) : QVariant()},
        {"TELEFONE", cTEL->text()},
        {"fax", cFAX->text()},
        {"movel", cCEL->text()},
        {"OBS", cOBS->Text()},
        {"Empresa", company},
    };
}

std::optional<cadFuncionariosBasico::Refusal> cadFuncionariosBasico::storeNewEmployee(int32_t company) {
    // The look-ups of the Matricula (or the next free one) and of the next code, and the store, are one write
    // transaction: no other copy of the program can store the same Matricula, or take the last code, between them.
    dao::Transaction transaction(*m_database);
    // Both refusals return before AddNew, so no half-made record is left behind.
    if (employees::nextCode(*m_database) > row_limits::kHighestEmployeeCode)
        return Refusal{row_limits::employeeCodesUsedUp(), vb::vbOKOnly | vb::vbExclamation};
    // Stays false when the box is empty or holds no 32-bit whole number; the Matricula then comes
    // from ProximoCodigo instead of being looked up in the company.
    bool typed = false;
    int32_t matricula = Text15->text().toInt(&typed);
    if (typed) {
        if (std::optional<QString> holder = employees::matriculaHolder(*m_database, company, matricula))
            return Refusal{matriculaTakenMessage(Text15->text(), *holder), vb::vbOKOnly | vb::vbInformation};
    } else {
        matricula = modGENERAL::ProximoCodigo(QStringLiteral("Funcs"), QStringLiteral("Matricula"));
    }
    Registros->AddNew();
    // From AddNew on the recordset holds a pending record. An error has to drop it, or it would
    // still be open at the next try; the rethrow skips the commit and leaves the message to
    // cGRAVAR_Click.
    try {
        Registros->Fields("Matricula") = matricula;
        register_edits::write(*Registros, employeeValues(company));
        Registros->Update();
    } catch (const VbError&) {
        Registros->CancelUpdate();
        throw;
    }
    transaction.commit();
    return std::nullopt;
}

void cadFuncionariosBasico::cGRAVAR_Click() {
    if (!employeeChecksPass(false)) return;
    Text15->setText(Text15->text().trimmed());
    const int32_t company = cbEMPRESA->currentData().toInt();
    try {
        if (const std::optional<Refusal> refusal = storeNewEmployee(company)) {
            // Shown once the transaction has ended, so no lock waits on the user.
            msgBox(refusal->text, refusal->style);
            return;
        }
    } catch (const VbError& error) {
        // Nothing was stored: edit mode and everything typed stay for another try.
        reportFailure(error, QStringLiteral("cGRAVAR_Click"));
        return;
    }
    Text15->setEnabled(false);
    PopulaCombos();
    ML_Click();
    enterViewMode();
}

void cadFuncionariosBasico::cGRAVAALT_Click() {
    if (!employeeChecksPass(true)) return;
    const int32_t company = cbEMPRESA->currentData().toInt();
    try {
        m_browser.editCurrent();
        // The first list tells what the user altered, the second supplies the values to store.
        register_edits::write(*Registros, m_shown.changed(employeeBoxes(company), employeeValues(company)));
        Registros->Update();
    } catch (const VbError& error) {
        if (Registros) Registros->CancelUpdate();
        reportFailure(error, QStringLiteral("cGRAVAALT_Click"));
        return;
    }
    // Done only after Update succeeds: remembered earlier, a failed change would look already
    // stored at the next try.
    m_shown.remember(employeeBoxes(company));
    // The record is not shown again: the boxes keep the texts as typed until the next move.
    enterViewMode();
}

void cadFuncionariosBasico::cEXCLUIR_Click() {
    if (!m_browser.hasCurrent()) return;
    const QString question =
        QStringLiteral("Deseja mesmo excluir o funcionário:\r\n") + unreadable_values::shownName(cNOME->text());
    // "No" is the default button, so pressing Enter at once deletes nothing.
    if (msgBox(question, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes) return;
    try {
        m_browser.deleteCurrent(&employees::deleteCurrent);
    } catch (const VbError& error) {
        reportFailure(error, QStringLiteral("cEXCLUIR_Click"));
        return;
    }
    // MoveLast needs a record to move to, so an emptied register is handled first and leaves here.
    if (m_browser.isEmpty()) {
        m_browser.setMovesEnabled(false);
        showCurrentOrNothing();
        return;
    }
    Registros->MoveLast();
    ShowP();
}
