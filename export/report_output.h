#pragma once

#include "document/draw_target.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class qcPrinter;

// How every report leaves the program: built on a printer object of its own, then shown in the preview window
// or printed, and released.
namespace report_output {

// Where a finished report goes: the preview window, from which the user may print it, or the printer through
// the print-options and progress dialogs.
enum class Destination { Preview, Printer };

// The page orientation every report states. The printer keeps the orientation the last report left it in, so a
// report that stated none would come out landscape after a landscape one.
enum class Orientation : int32_t { Portrait = orientation::kPortrait, Landscape = orientation::kLandscape };

// Makes a printer object, turns it to `pageOrientation`, has `build` fill its document and sends the document
// to `destination`. `build` answers false to abandon the report (it has told the user why): nothing is shown or
// printed. The printer object and its document are released on return, also when `build` raises, which reaches
// the caller.
void run(Destination destination, Orientation pageOrientation, const std::function<bool(qcPrinter&)>& build);

// The name a save proposes for a report (qcDocument::setFileTitle): its own title, then what tells one copy of it
// from another (the employee, the department, the period) in that order, joined by " - "; empty parts are left
// out. The save dialog replaces what a file name cannot hold, so the period "03/2024" is proposed as "03-2024".
QString fileTitle(const QString& title, const QStringList& details);

// What the preview is: the preview window at page 1, not maximised, on the printer in use, with its print
// button. Tests put a call of their own in its place; an empty one puts the window back.
using PreviewCall = std::function<void(qcPrinter&)>;
void setPreviewCall(PreviewCall call);

} // namespace report_output
