#include "platform/stand_in_fonts.h"

#include <QFont>

void useStandInFonts() {
    // Tahoma, the windows' own font: DejaVu Sans Condensed sets a line of text within about 2% of Tahoma's
    // width, regular and bold alike, where DejaVu Sans runs an eighth wider. Wine's Tahoma (fonts-wine) has
    // the widths but not the weight: its bold face is the regular outline set wide, and the lists are bold.
    // A substitute stands in only while the family itself is missing, so a machine with Tahoma draws Tahoma.
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"));
}
