#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The formats the registers give typed values as the user leaves a box, and the texts they search with.
namespace register_formats {

// Each "@" of `mask` takes the next character of `text`; every other character is written as it stands.
// The text is expected to have as many characters as the mask has "@".
QString applyMask(const QString& mask, const QString& text);

// Telephones: ten characters become "(@@) @@@@-@@@@", eight "@@@@-@@@@"; any other length stays.
QString phoneFormat(const QString& text);

// Postal codes: eight characters become "@@.@@@-@@@"; any other length stays.
QString postalCodeFormat(const QString& text);

// What the quick searches look for when the user answers with a CNPJ or CPF: the answer without its dots,
// dashes and slashes, put in the CNPJ format when 14 characters remain and in the CPF format when 11 do.
// Any other length stays unformatted, and is looked for as the start of the stored number.
QString taxIdSearchText(const QString& answer);

// The dismissal box: its mask "##/##/####" shows "  /  /    " when empty.
inline const QString kDismissalMask = QStringLiteral("##/##/####");

enum class DismissalKind { Empty, Date, Invalid };

// An empty box, blanks and slashes only, or a real day written dd/MM/yyyy; anything else (31/02/2024,
// a half-filled mask) is invalid.
DismissalKind dismissalKind(const QString& text);
// The day of a box whose text is a real dd/MM/yyyy day; none otherwise.
std::optional<QDate> dismissalDate(const QString& text);

} // namespace register_formats
