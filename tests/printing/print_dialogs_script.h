#pragma once

#include "platform/scripted_ui_host.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"

#include "controls/button.h"
#include <QComboBox>

// How the tests answer the print dialogs as a user who prints at once: every page on one printer of the
// options dialog's list, and the progress dialog run tick after tick to the end of the job.
namespace print_dialogs_script {

// The options dialog's entry of the program's own file printer.
inline QString pdfEntry() {
    return QStringLiteral("PDF on FILE");
}

// The options dialog prints every page on `printerEntry`, the printer as its list shows it.
inline void printOn(ScriptedUiHost& host, const QString& printerEntry = pdfEntry()) {
    host.onModal(QStringLiteral("frmPrint"), [printerEntry](QDialog& shown) {
        auto& dialog = static_cast<frmPrint&>(shown);
        dialog.cboPrinter->setCurrentIndex(dialog.cboPrinter->findText(printerEntry));
        dialog.cmdPrint->click();
        return dialog.result();
    });
}

// The progress dialog as its window events run it: activated, then tick after tick until the job ends.
inline void progressRunsToItsEnd(ScriptedUiHost& host) {
    host.onModal(QStringLiteral("frmPrinting"), [](QDialog& shown) {
        auto& dialog = static_cast<frmPrinting&>(shown);
        dialog.Form_Activate();
        while (dialog.tmrPrint.isActive())
            dialog.tmrPrint_Timer();
        return dialog.result();
    });
}

} // namespace print_dialogs_script
