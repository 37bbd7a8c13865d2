#pragma once

#include <QString>
#include <chrono>
#include <memory>

// An advisory lock on a small file beside the database (<database>.lck): every running copy of the
// program holds it shared, and replacing the database needs it exclusive, so a copy still running
// on this machine keeps the file it opened. Released when the object goes.
//
// A lock needs no write access: a lock file another user made is locked through a read-only descriptor when it
// cannot be opened for writing. A lock file this user makes, or owns, is given to the users of its folder
// (platform/file_sharing.h), so the next user of a shared folder can open it at all. Only a plain file is locked
// (platform/plain_file.h): a link, a folder or a FIFO under the lock's name is left alone.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    // Why a lock was not had.
    struct Failure {
        enum class Kind {
            HeldShared,    // other running copies hold it shared (only an exclusive lock fails so)
            HeldExclusive, // a copy holds it exclusive: it is replacing the database
            Unopenable,
            NotAFile,
        } kind = Kind::HeldShared;
        int error = 0; // errno, for Unopenable
    };

    // Takes the lock without waiting; none when another holder is in the way or the lock file cannot
    // be made or opened, with `failure`, when given, saying which.
    static std::unique_ptr<FileLock> tryLock(const QString& lockPath, Mode mode, Failure* failure = nullptr);
    // The same, waiting up to `wait` for another holder to let go, as a database statement waits
    // for another connection's lock.
    static std::unique_ptr<FileLock> waitForLock(const QString& lockPath, Mode mode, std::chrono::milliseconds wait,
                                                 Failure* failure = nullptr);
    static QString pathFor(const QString& databasePath) { return databasePath + QStringLiteral(".lck"); }

    // For a shared lock: whether another copy of the program holds it too. Each shared holder also marks the file
    // with a read lock of its open file description (a lock flock cannot be asked about), and those of other
    // holders are what this asks for. False when that cannot be told (a file system without such locks).
    bool sharedWithOthers() const;

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor;
};
