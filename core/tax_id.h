#pragma once

#include <QString>
#include <optional>

class QLineEdit;

// The outcome of checking a CNPJ or CPF typed by the user.
struct TaxIdCheck {
    bool valid = false;                // a valid number of an allowed kind
    std::optional<QString> message;    // what to tell the user, if anything
    std::optional<QString> punctuated; // the box's new text: set for every correct number
};

// Checks the mod-11 digits of a CPF (11 digits) or CNPJ (14 digits).
// kind: "J" only a CNPJ, "C" only a CPF, anything else either (case-insensitive).
TaxIdCheck checkCnpjCpf(const QString& typed, const QString& kind);

namespace modGENERAL {

// Checks the box's number; on a correct number rewrites the box punctuated, otherwise says why.
bool ValidaCNPJCPF(QLineEdit& box, const QString& kind);

} // namespace modGENERAL
