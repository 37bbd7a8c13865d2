#pragma once

#include "platform/error_report.h"
#include "platform/vb_error.h"

#include <QString>
#include <utility>

// The procedures of the design that number their steps meet a failure alike: the step that fails is reported and
// the procedure goes on with its next step (the print engine, the printer object, the grid's copy into a table, the
// automatic entry's loading, the window converters; core/first_failure.h keeps the first failure to report it once).
// Each runs its steps through runStep with the report its design shows; the answer says whether the step ran through.
template <class Step, class Report> bool runStep(Step&& step, Report&& report) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const VbError& error) {
        report(error);
        return false;
    }
}

// The error report box (modHoralis::MostraErro) of a failed step of `procedure` in `area`, with "Linha: " and the
// step's number after the description (0 for a procedure whose statements are not numbered).
inline auto errorReportOf(const QString& procedure, const QString& area, int line = 0) {
    return [procedure, area, line](const VbError& error) {
        modHoralis::MostraErro(error.number(), problemText(error.description(), line), procedure, area);
    };
}
