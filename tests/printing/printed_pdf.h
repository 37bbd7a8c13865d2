#pragma once

#include "document/font_metrics_600.h"
#include "printing/engine/sheet_printer.h"
#include "tests/printing/pdf_reader.h"
#include "tests/support/fake_printers.h"
#include "tests/support/ui_test.h"

#include <QString>
#include <memory>
#include <vector>

class qcDocument;

// Tests that print to "PDF" with the real fonts: the program's printer over a made-up catalog, installed as the
// printer in use with fresh page values, and taken away afterwards.
class PdfPrintingTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    FakePrinters printers;
    SheetPrinter sheet{std::make_shared<FontMetrics600>()};
};

// Prints every page of `doc` on `sheet`, whose printer is "PDF", into `file`, and reads the file back. With
// HORALIS_ARTIFACTS the PDF and a picture of each page are left there as `name`.pdf and `name`_pageN.png.
std::vector<PdfPage> printAndReadPdf(qcDocument& doc, SheetPrinter& sheet, const QString& file, const QString& name);

// The first word of the page that reads `text`, or none.
const PdfWord* wordOn(const PdfPage& page, const QString& text);
