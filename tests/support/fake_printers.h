#pragma once

#include "platform/printer_catalog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// A catalog of made-up printers for tests and benchmarks: the names given (the file printer "PDF" among them when
// wanted), a default, each printer's port (none unless set; "FILE" for "PDF") and paper (A4 unless set).
// `listable` false makes the list unreadable.
class FakePrinterCatalog : public PrinterCatalog {
public:
    explicit FakePrinterCatalog(QStringList names = {QStringLiteral("Escritório"), pdfPrinterName()},
                                QString systemDefault = QStringLiteral("Escritório"));

    std::optional<std::vector<OfferedPrinter>> printerList() const override;
    QString systemDefault() const override { return m_default; }
    int32_t paperCodeOf(const QString& printerName) const override;

    void setPort(const QString& printerName, const QString& port) { m_ports[printerName] = port; }
    void setPaper(const QString& printerName, int32_t code) { m_papers[printerName] = code; }
    bool listable = true;

private:
    QStringList m_names;
    QString m_default;
    std::map<QString, QString> m_ports;
    std::map<QString, int32_t> m_papers;
};

// A print queue that keeps every job handed to it (the PDF's bytes as they were when handed over), or refuses
// them with `refusal`.
class FakePrintQueue : public PrintQueue {
public:
    struct Job {
        QString printer;
        QString title;
        QByteArray pdf;
    };

    std::optional<QString> submit(const QString& printerName, const QString& title, const QString& file) override;

    std::vector<Job> jobs;
    std::optional<QString> refusal;
};

// Installs a fake catalog and queue for the life of the object, and puts the system's back after.
class FakePrinters {
public:
    FakePrinters();
    ~FakePrinters();
    FakePrinters(const FakePrinters&) = delete;
    FakePrinters& operator=(const FakePrinters&) = delete;

    FakePrinterCatalog catalog;
    FakePrintQueue queue;
};
