/*
 * Prints a whole document to a PDF and reads its pages back for tests to check; the printer in use
 * and the page values are shared state, so the fixture sets both up and clears them again.
 */
#include "tests/printing/printed_pdf.h"

#include "document/page_values.h"
#include "document/qcDocument.h"
#include "printing/engine/page_loop.h"
#include "tests/support/render_artifacts.h"

void PdfPrintingTest::SetUp() {
    UiTest::SetUp();
    resetPageValues();
    sheet.selectPrinter(pdfPrinterName());
    setPrinter(&sheet);
}

void PdfPrintingTest::TearDown() {
    // `sheet` is a member of the fixture, so it must stop being the printer in use before it is
    // destroyed.
    setPrinter(nullptr);
    resetPageValues();
    UiTest::TearDown();
}

std::vector<PdfPage> printAndReadPdf(qcDocument& doc, SheetPrinter& sheet, const QString& file, const QString& name) {
    sheet.setOutputFile(file);
    sheet.setJobTitle(name);
    bool draw = false;
    PrintText(doc, sheet, 1, doc.Pages(), draw);
    EXPECT_TRUE(sheet.EndDoc());
    const QByteArray pdf = readFile(file);
    SavePdfArtifact(pdf, name);
    // An unreadable PDF gives no pages, so check the count before indexing.
    std::vector<PdfPage> pages = readPdf(pdf).value_or(std::vector<PdfPage>());
    for (size_t n = 0; n < pages.size(); ++n)
        SaveRenderArtifact(pages[n].render, name + QStringLiteral("_page%1").arg(n + 1));
    return pages;
}

const PdfWord* wordOn(const PdfPage& page, const QString& text) {
    for (const PdfWord& word : page.words)
        if (word.text == text) return &word;
    return nullptr;
}
