#pragma once

#include <QString>
#include <QStringList>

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

// The file this user's settings of `appName` are kept in, as the boxes name it.
QString userSettingsFile(const QString& appName);

// The files `appName`'s settings are read from (this user's, and the system's the store falls back to) that hold
// anything but a regular file or a link to one, each as "'path' (what it is)": a FIFO would hold every reading for
// ever, a device may never end, a folder cannot be written. While there is one, the store neither reads nor writes
// that application's settings, and leaves the file as it is: each reading gives its default, each saving fails. A
// link to a regular file is followed, for reading and writing (QSettings writes its target and keeps the link): in
// the user's own configuration folder only the user puts one, to keep the settings elsewhere, unlike the program
// folder, where another user's link could lead the program to a file of theirs.
QStringList unusableSettingsFiles(const QString& appName);
