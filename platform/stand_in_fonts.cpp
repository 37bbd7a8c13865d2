#include "platform/stand_in_fonts.h"

#include <QFont>
#include <array>

namespace {

struct StandIn {
    const char* designName;
    const char* family;
    const char* generic;
};

// Liberation's fonts share the widths of the fonts they stand for. Tahoma, the windows' own font: DejaVu Sans
// Condensed sets a line of text within about 2% of Tahoma's width, regular and bold alike, where DejaVu Sans runs
// an eighth wider. Wine's Tahoma (fonts-wine) has the widths but not the weight: its bold face is the regular
// outline set wide, and the lists are bold.
constexpr std::array kStandIns = {
    StandIn{"Arial", "Liberation Sans", "sans-serif"},        StandIn{"Times New Roman", "Liberation Serif", "serif"},
    StandIn{"Courier New", "Liberation Mono", "monospace"},   StandIn{"Verdana", "DejaVu Sans", "sans-serif"},
    StandIn{"Tahoma", "DejaVu Sans Condensed", "sans-serif"},
};

const StandIn* standInOf(const QString& designName) {
    const QString name = designName.trimmed();
    for (const StandIn& standIn : kStandIns)
        if (name.compare(QLatin1String(standIn.designName), Qt::CaseInsensitive) == 0) return &standIn;
    return nullptr;
}

} // namespace

QString standInFamily(const QString& designName) {
    const StandIn* standIn = standInOf(designName);
    return standIn ? QString::fromLatin1(standIn->family) : designName;
}

QString genericFamily(const QString& designName) {
    const StandIn* standIn = standInOf(designName);
    return QString::fromLatin1(standIn ? standIn->generic : "sans-serif");
}

void useStandInFonts() {
    for (const StandIn& standIn : kStandIns)
        QFont::insertSubstitution(QString::fromLatin1(standIn.designName), QString::fromLatin1(standIn.family));
}
