#pragma once

#include <QString>

class QAbstractButton;

// A small button without a caption that closes a window or leaves the program: marked with a cross drawn in the
// button's text colour, as a window's own close button, and named by its tip.
void showCloseMark(QAbstractButton& button, const QString& tip);
