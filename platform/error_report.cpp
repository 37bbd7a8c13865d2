#include "platform/error_report.h"

#include "platform/program_info.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString plainErrorText(int32_t number, const QString& description, const ErrorPlace& place, std::optional<int> line) {
    QString text =
        QStringLiteral("Error %1 (%2) in procedure %3 of %4").arg(number).arg(description, place.procedure, place.area);
    if (line) text += QStringLiteral("\nLinha: %1").arg(*line);
    return text;
}

void showPlainError(int32_t number, const QString& description, const ErrorPlace& place, std::optional<int> line) {
    // Once the program is ending, a failure that follows is the one its box already told of (a step given no
    // connection after the database was found replaced, say): a second box would only repeat it.
    if (uiHost().ending()) return;
    msgBox(plainErrorText(number, description, place, line), vb::vbOKOnly);
}

void showPlainError(const VbError& error, const ErrorPlace& place, std::optional<int> line) {
    showPlainError(error.number(), error.description(), place, line);
}

QString problemText(const QString& description, int line) {
    return description + kCrLf + QStringLiteral("Linha: ") + QString::number(line);
}

QString errorReportText(int32_t number, const QString& problem, const QString& procedure, const QString& area) {
    const QString version = program_info::exeName() + QStringLiteral(", v") + program_info::versionNumber();
    const QStringList lines = {
        QStringLiteral("Atenção!"),
        QStringLiteral("Ocorreu um erro no sistema, por favor, informe a Quorvel todos"),
        QStringLiteral("os dados abaixo para que possamos melhorar o seu software:"),
        QString(),
        QStringLiteral("Núm.: ") + QString::number(number),
        QStringLiteral("Local : ") + procedure,
        QStringLiteral("Área : ") + area,
        QStringLiteral("Versão : ") + version,
        QString(),
        QStringLiteral("PROBLEMA OCORRIDO:"),
        problem,
    };
    return lines.join(kCrLf);
}

namespace modHoralis {

void MostraErro(int32_t number, const QString& problem, const QString& procedure, const QString& area, bool) {
    if (uiHost().ending()) return; // as showPlainError
    // The report is the last resort: a failure while showing it must not raise another.
    try {
        msgBox(errorReportText(number, problem, procedure, area), vb::vbOKOnly | vb::vbCritical,
               QStringLiteral("Erro - Ajude-nos a resolver."));
    } catch (const VbError&) {
    }
}

} // namespace modHoralis
