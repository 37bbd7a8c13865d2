#pragma once

#include "platform/file_identity.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

// An advisory lock held on the database file itself: every running copy of the program holds it shared, and a
// restore, which replaces the data, holds it exclusive, so a restore never replaces data another copy uses, and no
// copy starts using the data while a restore works on them.
//
// The lock lies on the file, not on a name: whatever path leads to the database (a link from another program folder,
// Config.cfg naming it), every copy meets the same lock, and no name can be removed or replaced to split it. A copy
// takes it by the name its start settled, with the links on the way resolved (platform/trusted_links.h). It is a
// record lock of the open file description (F_OFD_SETLK) on one byte SQLite's own locks never touch (kLockedByte),
// held through a descriptor of its own that stays open as long as the lock lives: a holder turns a shared hold into
// an exclusive one and back without letting go in between, and a share that passes SQLite's record locks to its
// server passes this one too. Released when the object goes, and by the system when the program ends however it ends.
//
// Closing any descriptor of the database file drops every lock SQLite holds on it for this process (POSIX record locks
// belong to the process, not the descriptor). So the lock is opened once and kept, and a FileLock goes only when the
// program no longer uses the database. The program's other raw opens of the file (what lies under its name, a copy
// kept of it before a back-up replaces it, a try at this lock that fails) close their descriptors between
// transactions, when no connection of this process holds an SQLite lock: the one user-interface thread runs each
// transaction to its end, and a recordset keeps no read open.
//
// A shared lock needs no write access: a database this user may only read is locked through a read-only descriptor.
// The file must be a regular file, and a link at its name is not followed (NotAFile): the name was settled without
// one, so a link there now was put in place since, by whoever may write the folder.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    // SQLite locks the bytes from 1 GiB on (its pending, reserved and 510 shared bytes) and writes no data into the
    // page that holds them; the byte after them lies in that page too for every page size but the smallest.
    static constexpr int64_t kLockedByte = (int64_t{1} << 30) + 512;

    // Why a lock was not had.
    struct Failure {
        enum class Kind {
            HeldShared,    // other running copies hold it shared (only an exclusive lock fails so)
            HeldExclusive, // a copy holds it exclusive: it is restoring a back-up into the database
            Unopenable,    // the file cannot be opened (`error`): missing, no permission, …
            ReadOnly,      // an exclusive lock on a file this user may only read
            NotAFile,      // a folder, a FIFO, a symbolic link or another thing that is no regular file
        } kind = Kind::HeldShared;
        int error = 0; // errno, for Unopenable
    };

    // Takes the lock of the file at `path` without waiting; none when another holder is in the way or the file
    // cannot be opened, with `failure`, when given, saying which.
    static std::unique_ptr<FileLock> tryLock(const QString& path, Mode mode, Failure* failure = nullptr);
    // The same, waiting up to `wait` for another holder to let go, as a database statement waits
    // for another connection's lock.
    static std::unique_ptr<FileLock> waitForLock(const QString& path, Mode mode, std::chrono::milliseconds wait,
                                                 Failure* failure = nullptr);

    // Turns the lock held into `mode` at once; the lock held stays as it was when that cannot be (another holder is
    // in the way, or an exclusive lock on a file opened only to read).
    bool change(Mode mode, Failure* failure = nullptr);

    // The file this lock is on, whatever name led to it: a name, which may lead elsewhere since the lock was taken, or
    // a file opened by it, is made sure of against this (leadsTo, platform/file_identity.h) before anything is written.
    const FileIdentity& file() const { return m_file; }

    // Whether a connection of this process holds SQLite's write reservation (its RESERVED lock, a record lock on the
    // byte kSqliteReservedByte) on the file this lock is on: how a writer makes sure, once SQLite has opened a file
    // by its name and reserved it, and before it writes anything, that the file it writes into is the one locked
    // here and not another put under the name meanwhile. Only one connection can hold the reservation at a time.
    bool isReservedByThisProcess() const;
    static constexpr int64_t kSqliteReservedByte = (int64_t{1} << 30) + 1;

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int descriptor);
    int m_descriptor;
    FileIdentity m_file;
};
