#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// A printer as it is offered: its name, and its port, where its jobs leave for the device as the system names it
// (a CUPS queue's device URI, "usb://…", "ipp://…", "socket://…"; "FILE" for the printer that writes a file);
// empty when the system names none.
struct OfferedPrinter {
    QString name;
    QString port;
    bool operator==(const OfferedPrinter&) const = default;
};

// The printers the program offers: the system's print queues in the order the system lists them, then "PDF", a
// printer that writes a file and is always there. The printer in use when none is chosen is the system's default,
// or "PDF" when the system names none. Tests install a fake catalog.
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;

    // Every printer offered with its port, in order; none when the list cannot be read at all.
    virtual std::optional<std::vector<OfferedPrinter>> printerList() const = 0;
    // The system's default printer; empty when it names none.
    virtual QString systemDefault() const = 0;
    // The paper-size code (9 A4, 1 Letter, ...) a job on the printer starts with.
    virtual int32_t paperCodeOf(const QString& printerName) const = 0;
    // True when "PDF" is offered whatever the system has, so that a printer is there without the list being read.
    virtual bool alwaysOffersPdf() const { return false; }

    // The names of printerList().
    std::optional<QStringList> printers() const;
    // The port of the printer offered as `printerName`; empty when none is offered so.
    QString portOf(const QString& printerName) const;
    // The system's default when it is offered, else "PDF".
    QString defaultPrinter() const;
};

// The printer that writes the job into a file chosen for it, and its port.
QString pdfPrinterName();
QString pdfPrinterPort();

// The print server's queues through libcups, each with its device URI, then "PDF". `printServer` names the server
// to ask (a host, or the path of its local socket); empty for the one the system uses.
class SystemPrinterCatalog : public PrinterCatalog {
public:
    explicit SystemPrinterCatalog(QString printServer = QString());

    std::optional<std::vector<OfferedPrinter>> printerList() const override;
    QString systemDefault() const override;
    int32_t paperCodeOf(const QString& printerName) const override;
    bool alwaysOffersPdf() const override { return true; }

private:
    QString m_printServer;
};

// Where a finished job goes when its printer is a system printer: the print queue.
class PrintQueue {
public:
    virtual ~PrintQueue() = default;
    // Hands the finished PDF `file` to `printerName`'s queue as one job called `title`. None when the queue took
    // it, else the reason in Portuguese. The caller deletes its file afterwards either way.
    virtual std::optional<QString> submit(const QString& printerName, const QString& title, const QString& file) = 0;
};

// The system's queue: `lp -d <printer> -t <title> <file>`, the program found by its absolute path and run with an
// argument list, never through a shell, so no name or title can be read as a command. `printServer` names the
// server to hand jobs to, as SystemPrinterCatalog's does; empty for the one the system uses.
class LpPrintQueue : public PrintQueue {
public:
    explicit LpPrintQueue(QString printServer = QString());
    std::optional<QString> submit(const QString& printerName, const QString& title, const QString& file) override;

private:
    QString m_printServer;
};

PrinterCatalog& printerCatalog();
void setPrinterCatalog(PrinterCatalog* catalog); // nullptr restores the system's
PrintQueue& printQueue();
void setPrintQueue(PrintQueue* queue); // nullptr restores the system's
