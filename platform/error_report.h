#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class VbError;

// Where a failure happened: the procedure and the kind and name of the object that holds it,
// as in {"Calcula", "Formulário lManual"} or {"PopulaFuncs", "Módulo modGENERAL"}.
struct ErrorPlace {
    QString procedure;
    QString area;
};

namespace error_area {
inline QString form(const QString& name) {
    return QStringLiteral("Formulário ") + name;
}
inline QString module(const QString& name) {
    return QStringLiteral("Módulo ") + name;
}
inline QString classModule(const QString& name) {
    return QStringLiteral("Módulo de classe ") + name;
}
} // namespace error_area

// "Error N (description) in procedure P of Area", with "Linha: L" on a line of its own
// for procedures whose statements are numbered.
QString plainErrorText(int32_t number, const QString& description, const ErrorPlace& place,
                       std::optional<int> line = std::nullopt);

// Shows the plain error box: one OK button, no icon, the application title.
void showPlainError(int32_t number, const QString& description, const ErrorPlace& place,
                    std::optional<int> line = std::nullopt);
void showPlainError(const VbError& error, const ErrorPlace& place, std::optional<int> line = std::nullopt);

// The problem text that callers hand to MostraErro: description, a line break, "Linha: " and the
// failing statement's number (0 for procedures without line numbers).
QString problemText(const QString& description, int line = 0);

// The text of the error report box, lines separated by CR LF.
QString errorReportText(int32_t number, const QString& problem, const QString& procedure, const QString& area);

namespace modHoralis {

// The larger error report that asks the user to pass the data on. `unused` changes nothing.
void MostraErro(int32_t number, const QString& problem, const QString& procedure, const QString& area,
                bool unused = false);

} // namespace modHoralis
