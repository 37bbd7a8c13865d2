/*
 * Reads the default printer's name and page height through Qt, unless another probe has been
 * installed through a pointer that is not owned here.
 */
#include "platform/printer_probe.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
PrinterProbe* g_probe = nullptr;
}

std::optional<DefaultPrinter> SystemPrinterProbe::defaultPrinter() const {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty()) return std::nullopt;
    QPrinter printer(info);
    // The whole sheet in points (1/72 inch), margins included: about 842 for upright A4.
    const double height = printer.pageLayout().fullRect(QPageLayout::Point).height();
    if (!printer.isValid() || height <= 0) return std::nullopt;
    return DefaultPrinter{info.printerName(), height};
}

PrinterProbe& printerProbe() {
    static SystemPrinterProbe system;
    return g_probe ? *g_probe : system;
}

void setPrinterProbe(PrinterProbe* probe) {
    g_probe = probe;
}
