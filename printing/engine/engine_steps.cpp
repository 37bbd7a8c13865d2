/*
 * Places errors for the error box and looks for a cancel, running window events first so a press
 * counts immediately.
 */
#include "printing/engine/engine_steps.h"

#include "document/page_values.h"
#include "platform/ui_host.h"

ErrorPlace printerProcedure(const char* procedure) {
    return ErrorPlace{QString::fromLatin1(procedure), error_area::classModule(QStringLiteral("qcPrinter"))};
}

bool printRunCancelled() {
    if (!pageValues().Printing) return false;
    uiHost().processEvents();
    return pageValues().PrintCancelled;
}
