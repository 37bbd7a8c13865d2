#include "main/cadFuncionariosBasico.h"

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/date_picker.h"
#include "controls/memo_box.h"
#include "controls/text_box.h"
#include "core/employees.h"
#include "core/record_helpers.h"
#include "main/register_formats.h"
#include "platform/ui_host.h"

#include <QComboBox>

namespace {

const QString kNoCompany = QStringLiteral("Cadastre uma empresa antes.");
const QString kChooseCompany = QStringLiteral("Escolha a empresa deste funcionário.");
const QString kNameRequired = QStringLiteral("Digite um nome para este funcionário/colaborador.");

QString matriculaTakenMessage(const QString& matricula, const QString& holder) {
    return QStringLiteral("Já existe um funcionário registrado com a matricula:\r\n%1 - %2\r\n\r\n"
                          "Favor usar outra matricula com numero exclusivo.")
        .arg(matricula, holder);
}

} // namespace

bool cadFuncionariosBasico::employeeChecksPass(bool changing) {
    if (cbEMPRESA->count() == 0) {
        msgBox(kNoCompany, vb::vbOKOnly | vb::vbInformation);
        return false;
    }
    if (cbEMPRESA->currentData().toInt() == 0) {
        msgBox(kChooseCompany, vb::vbOKOnly | vb::vbExclamation);
        cbEMPRESA->setFocus();
        return false;
    }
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

void cadFuncionariosBasico::writeEmployeeFields(int32_t company) {
    dao::Recordset& record = *Registros;
    record("Nome") = cNOME->text();
    record("DEPTO") = modGENERAL::CapitalizaNome(cbDEPTO->Text());
    record("CARGO") = modGENERAL::CapitalizaNome(cbCARGO->Text());
    record("CTPS") = cCTPS->text();
    record("PIS") = cPIS->text();
    record("CPF") = cCPF->text();
    record("RG") = cRG->text();
    record("email") = cEMAIL->text().trimmed().toLower();
    record("admissao") = dtADM->Value(); // 01/01/1000 when the user emptied it
    const std::optional<QDate> dismissal = register_formats::dismissalDate(dtRES->Text());
    record("rescisao") = dismissal ? QVariant(*dismissal) : QVariant();
    record("TELEFONE") = cTEL->text();
    record("fax") = cFAX->text();
    record("movel") = cCEL->text();
    record("OBS") = cOBS->Text();
    record("Empresa") = company;
}

std::optional<QString> cadFuncionariosBasico::storeNewEmployee(int32_t company) {
    // The look-up of the Matricula (or the next free one) and the store are one write transaction: no
    // other copy of the program can store the same Matricula between them.
    dao::Transaction transaction(*m_database);
    bool typed = false;
    int32_t matricula = Text15->text().toInt(&typed);
    if (typed) {
        if (std::optional<QString> holder = employees::matriculaHolder(*m_database, company, matricula)) return holder;
    } else {
        matricula = modGENERAL::ProximoCodigo(QStringLiteral("Funcs"), QStringLiteral("Matricula"));
    }
    Registros->AddNew();
    try {
        Registros->Fields("Matricula") = matricula;
        writeEmployeeFields(company);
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
        if (const std::optional<QString> holder = storeNewEmployee(company)) {
            // Shown once the transaction has ended, so no lock waits on the user.
            msgBox(matriculaTakenMessage(Text15->text(), *holder), vb::vbOKOnly | vb::vbInformation);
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
        writeEmployeeFields(company);
        Registros->Update();
    } catch (const VbError& error) {
        if (Registros) Registros->CancelUpdate();
        reportFailure(error, QStringLiteral("cGRAVAALT_Click"));
        return;
    }
    // The record is not shown again: the boxes keep the texts as typed until the next move.
    enterViewMode();
}

void cadFuncionariosBasico::cEXCLUIR_Click() {
    if (!m_browser.hasCurrent()) return;
    const QString question = QStringLiteral("Deseja mesmo excluir o funcionário:\r\n") + cNOME->text();
    if (msgBox(question, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) != vb::vbYes) return;
    // Only the employee goes: his month rows stay.
    try {
        m_browser.deleteCurrent();
    } catch (const VbError& error) {
        reportFailure(error, QStringLiteral("cEXCLUIR_Click"));
        return;
    }
    if (m_browser.isEmpty()) {
        m_browser.setMovesEnabled(false);
        showCurrentOrNothing();
        return;
    }
    Registros->MoveLast();
    ShowP();
}
