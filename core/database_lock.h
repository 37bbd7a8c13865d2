#pragma once

#include "platform/file_lock.h"

#include <QString>
#include <memory>

// The lock on <database>.lck that every running copy of the program holds shared and a restore holds exclusive
// (platform/file_lock.h), taken as every lock on a database is waited for (dao::busyTimeout).
// None when it could not be had, with `whyNot` saying why in words that follow a colon, and `failure` what kept it.
std::unique_ptr<FileLock> takeDatabaseLock(const QString& database, FileLock::Mode mode, QString* whyNot = nullptr,
                                           FileLock::Failure* failure = nullptr);

// Tells the user that another copy of the program is restoring a back-up into the database, and ends the program:
// whatever this one's user typed meanwhile would be lost.
void endWhileARestoreRuns();

// The database held by this copy alone, for a restore: no other copy of the program has it open, and none starts
// using it while this lives. This copy's own shared hold (AppState) is turned exclusive, and back when this goes; a
// copy that runs without one takes a lock of its own.
class DatabaseHeldAlone {
public:
    // None when another copy holds the database, or when that cannot be told (the lock file cannot be opened or
    // written), with `whyNot` saying why in words that follow a colon, and `failure` what kept it.
    static std::unique_ptr<DatabaseHeldAlone> hold(const QString& database, QString* whyNot,
                                                   FileLock::Failure* failure = nullptr);
    ~DatabaseHeldAlone();
    DatabaseHeldAlone(const DatabaseHeldAlone&) = delete;
    DatabaseHeldAlone& operator=(const DatabaseHeldAlone&) = delete;

private:
    DatabaseHeldAlone(std::shared_ptr<FileLock> lock, bool ownLock) : m_lock(std::move(lock)), m_ownLock(ownLock) {}
    std::shared_ptr<FileLock> m_lock;
    bool m_ownLock;
};
