/*
 * Checks the number in a CNPJ/CPF box and looks up a record by such a number. Leaving the box and
 * saving share one check, which shows the refusal and takes the focus back; they differ in when
 * they skip it. For the search, askTaxIdToFind supplies the text that firstCodeWithTaxId passes
 * on.
 */
#include "main/register_tax_id.h"

#include "controls/text_box.h"
#include "core/companies.h"
#include "core/employees.h"
#include "core/tax_id.h"
#include "main/register_formats.h"
#include "platform/dao/database.h"
#include "platform/ui_host.h"

namespace register_tax_id {

namespace {

bool checked(TextBox& box, const QString& refusal) {
    // The empty test comes first, so the validation never runs on an empty box.
    if (box.text().isEmpty() || modGENERAL::ValidaCNPJCPF(box, QString())) return true;
    msgBox(refusal, vb::vbOKOnly | vb::vbInformation);
    box.setFocus();
    return false;
}

} // namespace

void checkOnLeaving(TextBox& box, const QString& refusal) {
    // The result is not needed here, as checked has already returned the focus.
    if (!box.Locked()) checked(box, refusal);
}

bool acceptedForSaving(TextBox& box, const QString& refusal, const QString& stored) {
    // The stored number is compared first, so leaving it untouched brings up no message.
    return (!stored.isEmpty() && box.text() == stored) || checked(box, refusal);
}

std::optional<QString> askTaxIdToFind() {
    const std::optional<QString> answer = uiHost().inputBox(
        QStringLiteral("Digite o CNPJ/CPF completo para localização."), QStringLiteral("Busca rápida."), QString());
    if (!answer || answer->isEmpty()) return std::nullopt;
    // Dots, dashes and slashes alone leave nothing to look for, which would find every number.
    QString text = register_formats::taxIdSearchText(*answer);
    if (text.isEmpty()) return std::nullopt;
    return text;
}

std::optional<int32_t> firstCodeWithTaxId(dao::Database& database, Searched searched, const QString& text) {
    return searched == Searched::Companies ? companies::firstWithTaxIdPrefix(database, text)
                                           : employees::firstWithCpfPrefix(database, text);
}

} // namespace register_tax_id
