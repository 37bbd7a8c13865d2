/*
 * Runs a print job on the installed printer: pages are drawn through printer(), while the job
 * steps need a SheetPrinter.
 */
#include "printing/engine/print_job.h"

#include "document/draw_target.h"
#include "document/page_values.h"
#include "printing/engine/page_loop.h"
#include "printing/engine/sheet_printer.h"

#include <QString>

namespace print_job {

void printPage(qcDocument& document, int16_t page) {
    PrinterDevice& device = printer();
    device.print(QStringLiteral(" "));
    // The page starts from x 0, wherever the blank left the position.
    device.setCurrentX(0);
    bool draw = false;
    ::PrintText(document, device, page, page, draw);
}

void newSheet() {
    if (SheetPrinter* sheet = installedSheetPrinter()) sheet->NewPage();
}

bool endJob() {
    SheetPrinter* sheet = installedSheetPrinter();
    // No SheetPrinter counts as success.
    return !sheet || sheet->EndDoc();
}

void killJob() {
    if (SheetPrinter* sheet = installedSheetPrinter()) sheet->KillDoc();
}

} // namespace print_job
