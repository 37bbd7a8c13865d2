#pragma once

#include <QImage>

// The magnifier on the search button beside an employee list (the month windows, the clearing and the
// statement windows), drawn rather than shipped.
QImage searchPicture();
