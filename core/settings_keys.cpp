/*
 * Turns the key constants into calls on the per-user settings store; reading and writing both
 * resolve the application through applicationOf, so a value is looked for where it was saved.
 */
#include "core/settings_keys.h"

#include "platform/program_info.h"
#include "platform/settings_store.h"

#include <QRegularExpression>

QString applicationOf(const SettingKey& key) {
    return key.application ? QString::fromUtf8(key.application) : program_info::exeName();
}

QString sectionOf(const ProfileKey& key) {
    return key.section ? QString::fromUtf8(key.section) : program_info::exeName();
}

QString readSetting(const SettingKey& key) {
    return GetSetting(applicationOf(key), QString::fromUtf8(key.section), QString::fromUtf8(key.key),
                      QString::fromUtf8(key.defaultValue));
}

int readSettingNumber(const SettingKey& key) {
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([-+]?\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(readSetting(key));
    // "08:00" gives 8 and "-3x" gives -3; digits too many for an int give 0, as toInt then fails.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

bool writeSetting(const SettingKey& key, const QString& value) {
    return SaveSetting(applicationOf(key), QString::fromUtf8(key.section), QString::fromUtf8(key.key), value);
}
