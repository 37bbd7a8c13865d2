#pragma once

#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "printing/engine/sheet_printer.h"
#include "tests/support/fake_printers.h"

#include <memory>

// The program's printer for the life of the object, as the program keeps it from start to end, on a catalog that
// has the file printer "PDF" alone and with it chosen; the page values start and end as the program's start leaves
// them. `Sheet` is the sheet printer the test reads the printed pages back from.
template <class Sheet = SheetPrinter> class PdfPrinterOnly {
public:
    PdfPrinterOnly() : m_sheet(std::make_shared<FontMetrics600>()) {
        resetPageValues();
        m_printers.catalog = FakePrinterCatalog({pdfPrinterName()}, pdfPrinterName());
        m_sheet.selectPrinter(pdfPrinterName());
        setPrinter(&m_sheet);
    }
    ~PdfPrinterOnly() {
        setPrinter(nullptr);
        resetPageValues();
    }
    PdfPrinterOnly(const PdfPrinterOnly&) = delete;
    PdfPrinterOnly& operator=(const PdfPrinterOnly&) = delete;

    Sheet& sheet() { return m_sheet; }

private:
    FakePrinters m_printers;
    Sheet m_sheet;
};
