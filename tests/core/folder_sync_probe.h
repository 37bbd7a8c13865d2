#pragma once

#include <QString>
#include <QStringList>

// The folders (canonical paths) that the code under test synced with fsync since the last
// forgetSyncedFolders(): this test executable's fsync stands in front of the C library's, records
// a descriptor that names a folder, and passes every call on.
QStringList syncedFolders();
void forgetSyncedFolders();

// Whether `folder` was synced since the last forgetSyncedFolders().
bool folderWasSynced(const QString& folder);
