#pragma once

#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "printing/sheet_printer.h"
#include "tests/support/fake_printers.h"

#include <chrono>
#include <memory>

// The program's printer on "PDF" over the fake printers, installed from the starting page values for as long as it
// lives, as the printing benchmarks lay out and print.
struct ProgramPdfPrinter {
    ProgramPdfPrinter() : sheet(std::make_shared<FontMetrics600>()) {
        resetPageValues();
        sheet.selectPrinter(pdfPrinterName());
        setPrinter(&sheet);
    }
    ~ProgramPdfPrinter() { setPrinter(nullptr); }
    ProgramPdfPrinter(const ProgramPdfPrinter&) = delete;
    ProgramPdfPrinter& operator=(const ProgramPdfPrinter&) = delete;

    FakePrinters printers;
    SheetPrinter sheet;
};

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
