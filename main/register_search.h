#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace dao {
class Database;
}

// The quick search by CNPJ/CPF that both registers offer beside their number box.
namespace register_search {

// Asks for the whole number ("Busca rápida."); the text to look for (register_formats::taxIdSearchText), or
// none when the user cancelled or answered nothing.
std::optional<QString> askTaxIdToFind();

enum class Searched { Companies, Employees };

// The Codigo of the first company (or employee, of any company) in name order whose stored CNPJ/CPF begins
// with `text`; none when none does. The text is a bound value compared as it stands, never a pattern.
std::optional<int32_t> firstCodeWithTaxId(dao::Database& database, Searched searched, const QString& text);

} // namespace register_search
