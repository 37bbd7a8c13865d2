#pragma once

#include <QString>

// The per-user settings store (VB GetSetting/SaveSetting/DeleteSetting): one INI file per application
// name in the user's configuration folder under the organisation "Horalis", one group per section.
// Tests move the whole store into a temporary folder with QSettings::setPath.

// The value stored under appName/section/key, or `defaultValue` when there is none.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());

// Stores `value` at once; returns false when the store could not be written.
bool SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);

// Removes one key, or the whole section when `key` is empty.
void DeleteSetting(const QString& appName, const QString& section, const QString& key = QString());
