#pragma once

#include "document/font_metrics_600.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "printing/engine/page_loop.h"
#include "printing/engine/sheet_printer.h"
#include "tests/support/fake_printers.h"

#include <chrono>
#include <memory>
#include <vector>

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

// What the page loop draws on each page from `first` to `last`, recorded on a paper printer with the same metrics
// and sheet, for drawing the same calls straight onto a painter.
inline std::vector<std::vector<DrawCall>> recordPages(qcDocument& doc, int first, int last) {
    PaperPrinter paper(std::make_shared<FontMetrics600>());
    PrinterDevice& program = printer();
    setPrinter(&paper);
    std::vector<std::vector<DrawCall>> recorded;
    for (int page = first; page <= last; ++page) {
        paper.clearCalls();
        bool draw = false;
        PrintText(doc, paper, page, page, draw);
        recorded.push_back(paper.calls());
    }
    setPrinter(&program);
    return recorded;
}
