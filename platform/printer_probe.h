#pragma once

#include <QString>
#include <optional>

// What start-up asks of the default printer: its name and its page height. None when the machine
// has no default printer or it cannot be reached. Tests install a scripted probe.
struct DefaultPrinter {
    QString deviceName;
    double pageHeightPoints = 0;
};

class PrinterProbe {
public:
    virtual ~PrinterProbe() = default;
    virtual std::optional<DefaultPrinter> defaultPrinter() const = 0;
};

class SystemPrinterProbe : public PrinterProbe {
public:
    std::optional<DefaultPrinter> defaultPrinter() const override;
};

PrinterProbe& printerProbe();
void setPrinterProbe(PrinterProbe* probe); // nullptr restores the system's
