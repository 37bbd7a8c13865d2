/*
 * Joins the CUPS queues with a built-in file printer called "PDF" and hands finished jobs to the
 * `lp` command. Name, port and default lookups go through the virtual printerList() and
 * systemDefault(), so an installed catalog changes their answers too. No list is kept between
 * calls. Two file-level pointers choose between an installed catalog or queue and the system's
 * own.
 */
#include "platform/printer_catalog.h"

#include "platform/cups_queues.h"

#include <QPageSize>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int32_t kA4 = 9;
constexpr int kQueueTimeoutMs = 120000;

PrinterCatalog* g_catalog = nullptr;
PrintQueue* g_queue = nullptr;

} // namespace

QString pdfPrinterName() {
    return QStringLiteral("PDF");
}

QString pdfPrinterPort() {
    return QStringLiteral("FILE");
}

std::optional<QStringList> PrinterCatalog::printers() const {
    const std::optional<std::vector<OfferedPrinter>> list = printerList();
    if (!list) return std::nullopt;
    QStringList names;
    for (const OfferedPrinter& offered : *list)
        names << offered.name;
    return names;
}

QString PrinterCatalog::portOf(const QString& printerName) const {
    // An unreadable list counts as an empty one here, so the port comes back empty.
    for (const OfferedPrinter& offered : printerList().value_or(std::vector<OfferedPrinter>()))
        if (offered.name == printerName) return offered.port;
    return QString();
}

QString PrinterCatalog::defaultPrinter() const {
    const QString system = systemDefault();
    const std::optional<QStringList> offered = printers();
    // The default is asked for separately from the list, so it counts only if the list holds it
    // too. A default queue called "PDF" passes through the file printer's entry and so means the
    // file printer.
    if (!system.isEmpty() && offered && offered->contains(system)) return system;
    return pdfPrinterName();
}

SystemPrinterCatalog::SystemPrinterCatalog(QString printServer) : m_printServer(std::move(printServer)) {}

std::optional<std::vector<OfferedPrinter>> SystemPrinterCatalog::printerList() const {
    std::vector<OfferedPrinter> list;
    for (const CupsQueue& queue : cupsQueues(m_printServer)) {
        // A system queue called "PDF" would be the file printer's twin.
        if (queue.name != pdfPrinterName()) list.push_back({queue.name, queue.deviceUri});
    }
    list.push_back({pdfPrinterName(), pdfPrinterPort()});
    return list;
}

QString SystemPrinterCatalog::systemDefault() const {
    for (const CupsQueue& queue : cupsQueues(m_printServer))
        if (queue.isDefault) return queue.name;
    return QString();
}

int32_t SystemPrinterCatalog::paperCodeOf(const QString& printerName) const {
    if (printerName == pdfPrinterName()) return kA4;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    // A null printer or a size without a Windows code ends as A4: Letter keeps its 1, while 0
    // becomes 9.
    const int code = info.isNull() ? 0 : info.defaultPageSize().windowsId();
    return code > 0 ? code : kA4;
}

LpPrintQueue::LpPrintQueue(QString printServer) : m_printServer(std::move(printServer)) {}

std::optional<QString> LpPrintQueue::submit(const QString& printerName, const QString& title, const QString& file) {
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) return QStringLiteral("o programa lp não está instalado");
    QStringList arguments;
    if (!m_printServer.isEmpty()) arguments << QStringLiteral("-h") << m_printServer;
    arguments << QStringLiteral("-d") << printerName << QStringLiteral("-t") << title << file;
    QProcess process;
    process.start(lp, arguments);
    if (!process.waitForStarted()) return QStringLiteral("o programa lp não pôde ser iniciado");
    // Blocks the caller for up to two minutes (120000 ms).
    if (!process.waitForFinished(kQueueTimeoutMs)) {
        process.kill();
        // Waits for the killed process to end, so that `process` is not destroyed while lp still
        // runs.
        process.waitForFinished();
        return QStringLiteral("a fila de impressão não respondeu");
    }
    // The exit code means something only after a normal exit, so a crash is tested first. What lp
    // wrote to stderr becomes the reason.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return said.isEmpty() ? QStringLiteral("a fila de impressão recusou o trabalho") : said;
    }
    return std::nullopt;
}

// An installed catalog is borrowed, not owned: it must outlive its use or be withdrawn first with
// nullptr.
PrinterCatalog& printerCatalog() {
    static SystemPrinterCatalog system;
    return g_catalog ? *g_catalog : system;
}

void setPrinterCatalog(PrinterCatalog* catalog) {
    g_catalog = catalog;
}

PrintQueue& printQueue() {
    static LpPrintQueue system;
    return g_queue ? *g_queue : system;
}

void setPrintQueue(PrintQueue* queue) {
    g_queue = queue;
}
