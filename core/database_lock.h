#pragma once

#include "platform/file_lock.h"

#include <QString>
#include <memory>

// The lock on <database>.lck that every running copy of the program holds shared and a restore's install takes
// exclusive (platform/file_lock.h), taken as every lock on a database is waited for (dao::busyTimeout).
// None when it could not be had, with `whyNot` saying why in words that follow a colon, and `failure` what kept it.
std::unique_ptr<FileLock> takeDatabaseLock(const QString& database, FileLock::Mode mode, QString* whyNot = nullptr,
                                           FileLock::Failure* failure = nullptr);
