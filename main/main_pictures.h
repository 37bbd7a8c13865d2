#pragma once

#include <QImage>

// The main window's small pictures, drawn rather than shipped: the marks of an active and of a dismissed
// employee's row, and the print button's printer.
namespace main_pictures {

QImage activeEmployeeMark();    // a green disc with a white tick
QImage dismissedEmployeeMark(); // a grey disc with a white bar
QImage printer();

} // namespace main_pictures
