/*
 * Stands in for the system's printers, so code that lists printers or prints can run with none
 * installed. The catalog answers from names and maps held in memory, and the queue reads a
 * submitted file at once, so a job outlives its file.
 */
#include "tests/support/fake_printers.h"

#include <QFile>

namespace {
constexpr int32_t kA4 = 9;
}

FakePrinterCatalog::FakePrinterCatalog(QStringList names, QString systemDefault)
    : m_names(std::move(names)), m_default(std::move(systemDefault)) {
    m_ports[pdfPrinterName()] = pdfPrinterPort();
}

std::optional<std::vector<OfferedPrinter>> FakePrinterCatalog::printerList() const {
    if (!listable) return std::nullopt;
    std::vector<OfferedPrinter> list;
    for (const QString& name : m_names) {
        const auto port = m_ports.find(name);
        list.push_back({name, port == m_ports.end() ? QString() : port->second});
    }
    return list;
}

int32_t FakePrinterCatalog::paperCodeOf(const QString& printerName) const {
    const auto paper = m_papers.find(printerName);
    return paper == m_papers.end() ? kA4 : paper->second;
}

std::optional<QString> FakePrintQueue::submit(const QString& printerName, const QString& title, const QString& file) {
    // An empty text in `refusal` still refuses; only nullopt lets jobs in.
    if (refusal) return refusal;
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly)) return pdf.errorString();
    jobs.push_back(Job{printerName, title, pdf.readAll()});
    return std::nullopt;
}

FakePrinters::FakePrinters() {
    setPrinterCatalog(&catalog);
    setPrintQueue(&queue);
}

// Runs before the members are destroyed, so the catalog and queue are uninstalled while they still
// exist.
FakePrinters::~FakePrinters() {
    setPrinterCatalog(nullptr);
    setPrintQueue(nullptr);
}
