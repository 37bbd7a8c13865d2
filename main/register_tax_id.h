#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace dao {
class Database;
}

class TextBox;

// The CNPJ/CPF box both registers have: the check as the user leaves it, and the quick search by the
// button inside it.
namespace register_tax_id {

// Leaving the box: an empty box passes, so does a correct CPF or CNPJ, which the box then shows punctuated.
// Any other number gets the check's own message (when it has one), then `refusal` (information), and the
// focus goes back to the box. A locked box is not checked: it shows a stored number the user cannot mend
// there, and the check would hold the focus in it.
void checkOnLeaving(TextBox& box, const QString& refusal);

// The check again for a save, which cannot count on the box having been left: a box left for a way out of
// the window (Cancelar, Fechar) is not checked. An empty box passes, and so does `stored`, the number the
// record being changed holds, left as it was: a wrong number already stored does not keep the user from
// saving other changes. False after the messages, with the focus back in the box.
bool acceptedForSaving(TextBox& box, const QString& refusal, const QString& stored = QString());

// Asks for the whole number ("Busca rápida."); the text to look for (register_formats::taxIdSearchText), or
// none when the user cancelled or answered nothing.
std::optional<QString> askTaxIdToFind();

enum class Searched { Companies, Employees };

// The Codigo of the first company (or employee, of any company) in name order whose stored CNPJ/CPF begins
// with `text`; none when none does. The text is a bound value compared as it stands, never a pattern.
std::optional<int32_t> firstCodeWithTaxId(dao::Database& database, Searched searched, const QString& text);

} // namespace register_tax_id
