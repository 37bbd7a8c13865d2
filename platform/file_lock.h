#pragma once

#include <QString>
#include <chrono>
#include <memory>

// An advisory lock on a small file beside the database (<database>.lck): every running copy of the
// program holds it shared, and replacing the database needs it exclusive, so a copy still running
// on this machine keeps the file it opened. Released when the object goes.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    // Takes the lock without waiting; none when another holder is in the way or the lock file cannot
    // be made (a read-only folder).
    static std::unique_ptr<FileLock> tryLock(const QString& lockPath, Mode mode);
    // The same, waiting up to `wait` for another holder to let go, as a database statement waits
    // for another connection's lock.
    static std::unique_ptr<FileLock> waitForLock(const QString& lockPath, Mode mode, std::chrono::milliseconds wait);
    static QString pathFor(const QString& databasePath) { return databasePath + QStringLiteral(".lck"); }

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor;
};
