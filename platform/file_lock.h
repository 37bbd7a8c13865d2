#pragma once

#include <QString>
#include <chrono>
#include <memory>

// An advisory lock on a small file beside the database (<database>.lck): every running copy of the
// program holds it shared, and a restore, which replaces the data, holds it exclusive, so a restore never replaces
// data another copy uses, and no copy starts using the data while a restore works on them.
//
// The lock is a record lock of the open file description on the whole file (F_OFD_SETLK): a holder turns a shared
// hold into an exclusive one and back without letting go in between (flock lets go first), and the locks pass to
// the server on a share that passes record locks, as SQLite's own do. Released when the object goes, and by the
// system when the program ends however it ends.
//
// A shared lock needs no write access: a lock file another user made is locked through a read-only descriptor when
// it cannot be opened for writing. A lock file this user makes, or owns, is given to the users of its folder
// (platform/file_sharing.h), so the next user of a shared folder can open it at all. Only a plain file is locked
// (platform/plain_file.h): a link, a folder or a FIFO under the lock's name is left alone.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    // Why a lock was not had.
    struct Failure {
        enum class Kind {
            HeldShared,    // other running copies hold it shared (only an exclusive lock fails so)
            HeldExclusive, // a copy holds it exclusive: it is restoring a back-up into the database
            Unopenable,
            ReadOnly, // an exclusive lock on a lock file this user may only read (another user's, not the group's)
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
    // The lock of the database file itself: beside the file a link leads to, so that every path to one database (a
    // link from another program folder, Config.cfg naming it) meets the same lock.
    static QString pathFor(const QString& databasePath);

    // Turns the lock held into `mode` at once; the lock held stays as it was when that cannot be (another holder is
    // in the way, or an exclusive lock on a file opened only to read).
    bool change(Mode mode, Failure* failure = nullptr);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor;
};
