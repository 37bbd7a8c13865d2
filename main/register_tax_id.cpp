#include "main/register_tax_id.h"

#include "controls/text_box.h"
#include "core/tax_id.h"
#include "main/register_formats.h"
#include "platform/dao/database.h"
#include "platform/ui_host.h"

namespace register_tax_id {

namespace {

bool checked(TextBox& box, const QString& refusal) {
    if (box.text().isEmpty() || modGENERAL::ValidaCNPJCPF(box, QString())) return true;
    msgBox(refusal, vb::vbOKOnly | vb::vbInformation);
    box.setFocus();
    return false;
}

} // namespace

void checkOnLeaving(TextBox& box, const QString& refusal) {
    if (!box.Locked()) checked(box, refusal);
}

bool acceptedForSaving(TextBox& box, const QString& refusal, const QString& stored) {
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
    // The comparison of the stored number's beginning with the text stands where a pattern would, so that
    // "%", "_" or "[" typed by the user are only characters.
    static const QString kCompanies =
        QStringLiteral("SELECT Codigo FROM EMPRESAS WHERE substr(CNPJ_CPF, 1, length(?1)) = ?1 COLLATE PTBR "
                       "ORDER BY Nome, Codigo");
    static const QString kEmployees = QStringLiteral(
        "SELECT Codigo FROM FUNCS WHERE substr(CPF, 1, length(?1)) = ?1 COLLATE PTBR ORDER BY Nome, Codigo");
    dao::Recordset found = database.OpenRecordset(searched == Searched::Companies ? kCompanies : kEmployees, {text});
    if (found.Eof()) return std::nullopt;
    return found.Fields(0).Value().toInt();
}

} // namespace register_tax_id
