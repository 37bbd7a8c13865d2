#include "platform/settings_store.h"

#include <QSettings>

namespace {

constexpr auto kOrganisation = "Horalis";

QString keyPath(const QString& section, const QString& key) {
    return section + '/' + key;
}

} // namespace

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) {
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, kOrganisation, appName);
    const QVariant value = store.value(keyPath(section, key));
    // An INI value holding commas comes back as a list when another program wrote it unquoted.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.isValid() ? value.toString() : defaultValue;
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, kOrganisation, appName);
    store.setValue(keyPath(section, key), value);
    store.sync();
    return store.status() == QSettings::NoError;
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, kOrganisation, appName);
    store.remove(key.isEmpty() ? section : keyPath(section, key));
    store.sync();
}
