#include "platform/settings_store.h"

#include "platform/plain_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr auto kOrganisation = "Horalis";
// An organisation no one keeps settings under: its file names where this user's settings files lie (the
// configuration folder, or wherever QSettings::setPath put it) without QSettings reading any file of ours.
constexpr auto kProbeOrganisation = "Horalis-onde-ficam-as-configuracoes";

QString keyPath(const QString& section, const QString& key) {
    return section + '/' + key;
}

QString userSettingsFolder() {
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, kProbeOrganisation);
    return QFileInfo(probe.fileName()).absolutePath();
}

// Every file QSettings reads for `appName`: the application's and the organisation's, in this user's folder and in
// the system's (Qt's settings folder, and those of XDG_CONFIG_DIRS, which later Qt versions read), whether they are
// there or not.
QStringList filesReadFor(const QString& appName) {
    const QString organisation = QString::fromLatin1(kOrganisation);
    const QString appFile = organisation + QLatin1Char('/') + appName + QStringLiteral(".ini");
    const QString organisationFile = organisation + QStringLiteral(".ini");
    QStringList folders{userSettingsFolder(), QLibraryInfo::path(QLibraryInfo::SettingsPath)};
    QStringList system = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    if (!system.isEmpty()) system.removeFirst(); // this user's own, XDG_CONFIG_HOME
    folders += system;
    folders.removeDuplicates();
    QStringList files;
    for (const QString& folder : folders)
        files << QDir(folder).filePath(appFile) << QDir(folder).filePath(organisationFile);
    return files;
}

bool usable(const QString& appName) {
    return unusableSettingsFiles(appName).isEmpty();
}

} // namespace

QString userSettingsFile(const QString& appName) {
    return QDir(userSettingsFolder())
        .filePath(QString::fromLatin1(kOrganisation) + QLatin1Char('/') + appName + QStringLiteral(".ini"));
}

QStringList unusableSettingsFiles(const QString& appName) {
    QStringList unusable;
    for (const QString& file : filesReadFor(appName)) {
        const QString found = notARegularFile(file);
        if (!found.isEmpty()) unusable << QStringLiteral("'%1' (%2)").arg(QDir::toNativeSeparators(file), found);
    }
    return unusable;
}

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) {
    if (!usable(appName)) return defaultValue;
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, kOrganisation, appName);
    const QVariant value = store.value(keyPath(section, key));
    // An INI value holding commas comes back as a list when another program wrote it unquoted.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.isValid() ? value.toString() : defaultValue;
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    if (!usable(appName)) return false;
    QSettings store(QSettings::IniFormat, QSettings::UserScope, kOrganisation, appName);
    store.setValue(keyPath(section, key), value);
    store.sync();
    return store.status() == QSettings::NoError;
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key) {
    if (!usable(appName)) return;
    QSettings store(QSettings::IniFormat, QSettings::UserScope, kOrganisation, appName);
    store.remove(key.isEmpty() ? section : keyPath(section, key));
    store.sync();
}
