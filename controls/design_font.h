#pragma once

#include <QFont>
#include <QString>

// The fonts the windows' designs name, at the points they give. The family is named as the design names it: where
// the machine lacks it, the stand-in that the program sets as Qt's substitute draws it (platform/stand_in_fonts.h).
QFont designFont(const QString& family, double points, QFont::Weight weight = QFont::Normal);

// Tahoma, the font of most designs.
QFont tahoma(double points, QFont::Weight weight = QFont::Normal);
