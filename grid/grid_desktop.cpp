/*
 * Answers two unrelated questions for the grid: which folder to use as the desktop, and what the
 * locale says for a numeric code. desktopFolder prefers the override and otherwise tries its
 * candidates in order. The override is the only state kept here, and it lasts for the whole
 * process.
 */
#include "grid/grid_desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace grid_desktop {

namespace {

// Returned by reference, so the setter and the look-up share one string, which is created on first
// use.
QString& desktopOverride() {
    static QString folder;
    return folder;
}

// The GetLocaleInfo codes the program's controls may ask for.
constexpr int32_t kLocaleLanguageName = 0x0002;    // LOCALE_SLANGUAGE
constexpr int32_t kLocaleNativeLanguage = 0x0004;  // LOCALE_SNATIVELANGNAME
constexpr int32_t kLocaleCountryName = 0x0006;     // LOCALE_SCOUNTRY
constexpr int32_t kLocaleNativeCountry = 0x0008;   // LOCALE_SNATIVECTRYNAME
constexpr int32_t kLocaleDecimal = 0x000E;         // LOCALE_SDECIMAL
constexpr int32_t kLocaleThousand = 0x000F;        // LOCALE_STHOUSAND
constexpr int32_t kLocaleShortDate = 0x001F;       // LOCALE_SSHORTDATE
constexpr int32_t kLocaleEnglishLanguage = 0x1001; // LOCALE_SENGLANGUAGE
constexpr int32_t kLocaleEnglishCountry = 0x1002;  // LOCALE_SENGCOUNTRY

} // namespace

QString firstExistingFolder(const QStringList& candidates) {
    for (const QString& folder : candidates) {
        // QStandardPaths answers an empty text for a location it cannot determine, so empty
        // candidates are passed over.
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    }
    return QString();
}

QString desktopFolder() {
    // An override is returned without checking that the folder exists.
    if (!desktopOverride().isEmpty()) return desktopOverride();
    return firstExistingFolder({QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()});
}

void setDesktopFolderOverride(const QString& folder) {
    desktopOverride() = folder;
}

QString localeInfo(int32_t code) {
    // Built on each call, so a default locale changed in the meantime shows in the next answer.
    const QLocale locale;
    switch (code) {
    case kLocaleLanguageName:
    case kLocaleNativeLanguage:
        return locale.nativeLanguageName();
    case kLocaleCountryName:
    case kLocaleNativeCountry:
        return locale.nativeTerritoryName();
    case kLocaleDecimal:
        return locale.decimalPoint();
    case kLocaleThousand:
        return locale.groupSeparator();
    case kLocaleShortDate:
        // The pattern is in Qt's own format letters, not a formatted date.
        return locale.dateFormat(QLocale::ShortFormat);
    case kLocaleEnglishLanguage:
        return QLocale::languageToString(locale.language());
    case kLocaleEnglishCountry:
        return QLocale::territoryToString(locale.territory());
    default:
        return QString();
    }
}

} // namespace grid_desktop
