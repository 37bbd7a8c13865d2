#pragma once

#include "platform/error_report.h"
#include "platform/reported_step.h"
#include "platform/vb_error.h"

#include <cstdint>

// How the print engine's routines meet a failure: each numbered step that fails shows the program's plain error
// box ("Error N (description) in procedure P of Módulo de classe qcPrinter", "Linha: " and the step), and the
// routine goes on with its next step.
ErrorPlace printerProcedure(const char* procedure);

// Runs one numbered step; false when it failed. A failure numbered `passedOver` (0: none) shows no box.
template <class Step> bool runStep(const char* procedure, int number, Step action, int32_t passedOver = 0) {
    return runStep(action, [&](const VbError& error) {
        if (passedOver == 0 || error.number() != passedOver) showPlainError(error, printerProcedure(procedure), number);
    });
}

// Lets window events run while a print run is under way (Printing); true when its Cancel was pressed. The preview
// is never interrupted.
bool printRunCancelled();
