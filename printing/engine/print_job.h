#pragma once

#include <cstdint>

class qcDocument;

// The steps of a print job on the printer in use, which the progress dialog and the run without it drive. On a
// printer that is not the program's (a test's paper printer) the job's steps do nothing.
namespace print_job {

// Prints `page` of the document: a blank first, so the sheet is begun even when the page draws nothing, then
// the page loop for that page alone.
void printPage(qcDocument& document, int16_t page);
// Begins the next sheet.
void newSheet();
// Hands the finished job over; false, after saying why, when it could not be.
bool endJob();
// Abandons the job: nothing of it is printed or saved.
void killJob();

} // namespace print_job
