// Printing a document: qcPrinter's PrintDoc and ChoosePrinter, which show the print-options dialog, and the run,
// with the progress dialog or without it.
#include "core/save_dialog.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "platform/error_report.h"
#include "platform/printer_catalog.h"
#include "platform/reported_step.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "printing/convert/html_export.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"
#include "printing/dialogs/page_range.h"
#include "printing/dialogs/print_order.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/engine/print_job.h"
#include "printing/engine/sheet_printer.h"

#include <QApplication>

namespace {

// The numbered steps of PrintDoc and ChoosePrinter a failure is reported at.
namespace step {
constexpr int kOptions = 2;
constexpr int kPrinter = 4;
constexpr int kRange = 6;
constexpr int kPageList = 7;
constexpr int kOddOrEven = 8;
constexpr int kFile = 9;
constexpr int kRun = 10;
constexpr int kChooseDialog = 1;
constexpr int kChoosePrinter = 2;
} // namespace step

constexpr int32_t kPrinterOnly = 4;

// Printing is set while the progress dialog runs, and cleared however it ends.
class PrintingUnderWay {
public:
    PrintingUnderWay() { pageValues().Printing = true; }
    ~PrintingUnderWay() { pageValues().Printing = false; }
    PrintingUnderWay(const PrintingUnderWay&) = delete;
    PrintingUnderWay& operator=(const PrintingUnderWay&) = delete;
};

// A failure of a numbered step in the printer object's report box; the procedure goes on with its next step.
template <class Step> bool reportedStep(const char* procedure, int number, Step action) {
    return runStep(action, errorReportOf(QString::fromLatin1(procedure),
                                         error_area::classModule(QStringLiteral("qcPrinter")), number));
}

// The file "PDF" writes the job into, asked when the job starts and named after it; ".pdf" is added when
// missing. None when the user cancels.
std::optional<QString> askPdfFile(const QString& title) {
    std::optional<QString> file = save_dialog::askFileToSave(
        QStringLiteral("Imprimir em PDF"), QStringLiteral("Arquivo PDF (*.pdf)"), title, QStringLiteral("pdf"));
    if (!file) return std::nullopt;
    if (!file->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) *file += QStringLiteral(".pdf");
    return file;
}

// What the job is called in the queue and in the PDF: the report's title, else the caption the caller gave.
QString jobTitle(qcDocument& document, const QString& caption) {
    if (!document.Title().isEmpty()) return document.Title();
    return caption.isEmpty() ? QStringLiteral("Horalis") : caption;
}

// The name proposed for the file "PDF" writes: the document's file title, which tells reports of one title
// apart, else the job's title.
QString pdfFileTitle(qcDocument& document, const QString& caption) {
    const QString title = document.fileTitle();
    return title.isEmpty() ? jobTitle(document, caption) : title;
}

// Names the job `title`; "PDF" also gets its file, proposed as `fileTitle`. False when the user cancelled the file.
bool prepareJob(const QString& title, const QString& fileTitle) {
    SheetPrinter* sheet = installedSheetPrinter();
    if (!sheet) return true;
    if (sheet->deviceName() == pdfPrinterName()) {
        const std::optional<QString> file = askPdfFile(fileTitle);
        if (!file) return false;
        sheet->setOutputFile(*file);
    }
    sheet->setJobTitle(title);
    return true;
}

// Every page of the run at once, one on each sheet; it neither yields nor can be cancelled.
void printDirect(qcPrinter& owner, PrintOrder order) {
    const WaitCursor hourglass;
    const bool printed = reportedStep("PrintDoc", step::kRun, [&] {
        for (; !order.done(); order.advance()) {
            print_job::printPage(owner.Document(), order.page());
            if (!order.isLast()) print_job::newSheet();
        }
        print_job::endJob();
    });
    if (!printed) print_job::killJob(); // a job cut short is not handed over
}

// The options dialog's settings from the printer object: what it shows, the save settings and the object itself.
void prepareOptions(frmPrint& dialog, qcPrinter& owner, int32_t options) {
    dialog.setPrinterObject(&owner);
    dialog.setPrintOptions(options);
    dialog.SaveSettings(owner.ShowSaveButton(), owner.SaveFileExtension(), owner.SaveFileDescription());
}

// Shows the options dialog until it closes without a save request; each request is handed on first, to the
// handler the printer object was given, else to the HTML export of its document.
void showOptions(frmPrint& dialog, qcPrinter& owner,
                 const std::optional<qcPrinter::SaveRequestHandler>& saveRequestHandler) {
    do {
        dialog.setSaveRequested(false);
        uiHost().runModal(dialog);
        if (!dialog.SaveRequested()) continue;
        if (!saveRequestHandler)
            html_export::saveAsHtml(owner.Document(), dialog.SavePath(), dialog.SaveName());
        else if (*saveRequestHandler)
            (*saveRequestHandler)(dialog.SavePath(), dialog.SaveName());
    } while (dialog.SaveRequested());
}

} // namespace

void qcPrinter::ChoosePrinter() {
    bool printPressed = false;
    int16_t chosen = m_printerNumber;
    reportedStep("ChoosePrinter", step::kChooseDialog, [&] {
        frmPrint dialog(QApplication::activeWindow());
        prepareOptions(dialog, *this, kPrinterOnly);
        dialog.SetCaptions(m_captionBase, m_mirroredLayout, m_characterSet);
        showOptions(dialog, *this, m_saveRequestHandler);
        printPressed = dialog.PrintDoc();
        chosen = dialog.PrinterNumber();
    });
    if (!printPressed || chosen == m_printerNumber) return;
    reportedStep("ChoosePrinter", step::kChoosePrinter, [&] { switchPrinter(chosen); });
}

void qcPrinter::PrintDoc(PrintDocArgs& args) {
    // 1.
    bool proceed = true;
    pageValues().PrintCancelled = false;
    int16_t first = args.StartPage;
    int16_t last = args.EndPage;
    // 2. A dialog that failed prints nothing.
    if (args.ShowPrintOptions)
        proceed = reportedStep("PrintDoc", step::kOptions,
                               [&] {
                                   frmPrint dialog(QApplication::activeWindow());
                                   prepareOptions(dialog, *this, m_printOptions);
                                   dialog.setPageCurrent(0);
                                   dialog.setPageMax(m_document->Pages());
                                   dialog.SetCaptions(m_captionBase, m_mirroredLayout, m_characterSet);
                                   if (!args.fCaption.isEmpty()) dialog.setWindowTitle(args.fCaption);
                                   showOptions(dialog, *this, m_saveRequestHandler);
                                   proceed = dialog.PrintDoc();
                                   if (!proceed) return;
                                   first = dialog.pageStart();
                                   last = dialog.pageEnd();
                                   args.Copies = dialog.Copies();
                                   args.Collate = dialog.Collate();
                                   args.PrinterNumber = dialog.PrinterNumber();
                                   args.CustomPageRange = dialog.CustomPageRange();
                               }) &&
                  proceed;
    // 3.
    if (!proceed) return;
    // 4.
    if (args.PrinterNumber != m_printerNumber && args.PrinterNumber >= 0)
        reportedStep("PrintDoc", step::kPrinter, [&] { switchPrinter(args.PrinterNumber); });
    // 5. Text is drawn without a background on every printer.
    // 6.
    int16_t total = 1;
    reportedStep("PrintDoc", step::kRange, [&] {
        total = m_document->Pages();
        clampPageRange(first, last, total);
    });
    // 7.
    reportedStep("PrintDoc", step::kPageList, [&] {
        if (args.CustomPageRange.isEmpty()) return;
        if (modDeclare::ValidPageRange(args.CustomPageRange))
            args.DuplexInfo = 0;
        else
            args.CustomPageRange.clear();
    });
    // 8. A value other than odd or even pages prints every page.
    int16_t pageStep = 1;
    if (args.DuplexInfo != 1 && args.DuplexInfo != 2) args.DuplexInfo = 0;
    if (!keepOddOrEvenPages(first, last, args.DuplexInfo, pageStep)) return;
    // 9.
    if (args.Copies < 1) args.Copies = 1;
    bool prepared = false;
    reportedStep("PrintDoc", step::kFile, [&] {
        prepared = prepareJob(jobTitle(*m_document, args.fCaption), pdfFileTitle(*m_document, args.fCaption));
    });
    if (!prepared) return;
    // 10.
    if (!args.ShowPrintProgress) {
        printDirect(*this,
                    printOrderFor(first, last, pageStep, args.Copies, args.Collate, args.CustomPageRange, total));
    } else {
        reportedStep("PrintDoc", step::kRun, [&] {
            frmPrinting progress(QApplication::activeWindow());
            progress.setPrintObject(this);
            const PrintingUnderWay printing;
            progress.PrintInformation(first, last, args.Copies, args.Collate, args.DuplexInfo, args.CustomPageRange);
            uiHost().runModal(progress);
        });
    }
    // 11.
    pageValues().Printing = false;
}
