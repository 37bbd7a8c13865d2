/*
 * Sends a failure's number and texts either to the program's error box or to a log file.
 * MessageErr drops two numbers first and then picks the way; for the file it hands today's date to
 * errorLogText, which therefore reads no clock itself.
 */
#include "printing/dialogs/message_err.h"

#include "platform/clock.h"
#include "platform/error_report.h"
#include "platform/program_info.h"
#include "platform/ui_host.h"

#include <QSaveFile>

namespace {

constexpr int32_t kNoError = 0;
constexpr int32_t kPassedOver = 35602; // a failure the dialog leaves unreported
constexpr int kPrintZone = 14;
const QString kCrLf = QStringLiteral("\r\n");
const QString kTitle = QStringLiteral("Erro - Ajude-nos a resolver.");

// A line continued at the start of the next print zone.
void toNextZone(QString& text) {
    // Without a line feed lastIndexOf gives -1, so the column counts from the start of the text.
    const qsizetype column = text.size() - (text.lastIndexOf(QLatin1Char('\n')) + 1);
    // A column already on a zone edge still gets 14 blanks; column 20 gets 8 and ends at 28.
    text += QString(kPrintZone - column % kPrintZone, QLatin1Char(' '));
}

} // namespace

QString errorLogText(int32_t codigo, const QString& Texto, const QString& Lugar, const QString& Area,
                     const QDate& today) {
    const QString report = errorReportText(codigo, Texto, Lugar, Area);
    // The cut falls after the report's first CR LF, so the date takes the place of the whole first
    // line.
    QString text = today.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                   report.mid(report.indexOf(kCrLf) + kCrLf.size());
    toNextZone(text);
    text += QStringLiteral(" %1 ").arg(vb::vbCritical); // a number is written with room for its sign
    toNextZone(text);
    return text + kTitle + kCrLf;
}

void MessageErr(int32_t codigo, const QString& Texto, const QString& Lugar, const QString& Area, bool ToFile) {
    if (codigo == kNoError || codigo == kPassedOver) return;
    if (!ToFile) {
        modHoralis::MostraErro(codigo, Texto, Lugar, Area);
        return;
    }
    // QSaveFile writes to a temporary file, so an older log stays intact until commit replaces it.
    QSaveFile file(program_info::folder() + QStringLiteral("ERR_LOG.TXT"));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(errorLogText(codigo, Texto, Lugar, Area, appClock().now().date()).toUtf8());
    file.commit();
}
