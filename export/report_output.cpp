#include "export/report_output.h"

#include "printing/dialogs/qcPrinter.h"

#include <memory>

namespace report_output {

namespace {

// The preview window, modal: it returns when the user closes it.
void previewWindow(qcPrinter& printer) {
    printer.Preview(1, false, -1, true);
}

PreviewCall& previewCall() {
    static PreviewCall call = previewWindow;
    return call;
}

} // namespace

void setPreviewCall(PreviewCall call) {
    previewCall() = call ? std::move(call) : PreviewCall(previewWindow);
}

QString fileTitle(const QString& title, const QStringList& details) {
    QStringList parts{title};
    for (const QString& detail : details)
        if (!detail.trimmed().isEmpty()) parts << detail.trimmed();
    return parts.join(QStringLiteral(" - "));
}

void run(Destination destination, Orientation pageOrientation, const std::function<bool(qcPrinter&)>& build) {
    const auto printer = std::make_unique<qcPrinter>();
    // Before the first item: the columns and fitted widths are taken from the printable width of this orientation.
    printer->setOrientation(static_cast<int32_t>(pageOrientation));
    if (!build(*printer)) return;
    if (destination == Destination::Preview) {
        previewCall()(*printer);
    } else {
        PrintDocArgs everyPageOnce; // the print-options dialog decides pages, copies and printer
        printer->PrintDoc(everyPageOnce);
    }
}

} // namespace report_output
