#include "main/cadFuncionariosBasico.h"

#include "controls/combo_box.h"
#include "core/app_state.h"
#include "forms/locOperador.h"
#include "main/department_completion.h"
#include "main/register_tax_id.h"
#include "platform/modal_window.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QCursor>
#include <QMenu>

namespace {

const QString kNotFound = QStringLiteral("Não localizado.");

} // namespace

// The picker lists every company's employees, the register only the active company's: an employee of
// another company leaves the register on the employee it showed, shown again, without a message.
void cadFuncionariosBasico::findByName() {
    appState().FuncLocalizado.clear();
    showModal<locOperador>(this);
    bool isNumber = false;
    const int32_t code = appState().FuncLocalizado.toInt(&isNumber);
    if (!isNumber || code < 1) return;
    m_browser.findCode(code);
    ShowP();
}

void cadFuncionariosBasico::cNOME_ButtonClick() {
    findByName();
}

void cadFuncionariosBasico::lvBusca_Click() {
    findByName();
}

void cadFuncionariosBasico::cCPF_ButtonClick() {
    const std::optional<QString> wanted = register_tax_id::askTaxIdToFind();
    if (!wanted) return;
    std::optional<int32_t> code;
    try {
        code = register_tax_id::firstCodeWithTaxId(*m_database, register_tax_id::Searched::Employees, *wanted);
    } catch (const VbError& error) {
        reportFailure(error, QStringLiteral("cCPF_ButtonClick"));
        return;
    }
    if (!code) {
        msgBox(kNotFound, vb::vbOKOnly | vb::vbInformation);
        return;
    }
    // Found in another company: the register stays where it was, without a message.
    m_browser.findCode(*code);
    ShowP();
}

void cadFuncionariosBasico::cbDEPTO_Change() {
    if (Preenchendo || cbDEPTO->Text().isEmpty()) return;
    // Only typing brings a suggestion: Backspace and Delete take the suggestion away, and completing again
    // would leave no way to type "Vendas" beside "Vendas Externas".
    if (!cbDEPTO->ChangeInserted()) return;
    QStringList departments;
    for (int item = 0; item < cbDEPTO->count(); ++item)
        departments << cbDEPTO->itemText(item);
    const std::optional<department_completion::Typed> completed =
        department_completion::complete(departments, {cbDEPTO->Text(), cbDEPTO->SelStart(), cbDEPTO->SelLength()});
    if (!completed) return;
    Preenchendo = true;
    cbDEPTO->setEditText(completed->text);
    cbDEPTO->setSelection(completed->selStart, completed->selLength);
    Preenchendo = false;
}

void cadFuncionariosBasico::lvRelats_Click() {
    Mnu->popup(QCursor::pos());
}
