#pragma once

#include "platform/file_lock.h"

#include <QString>
#include <memory>

// The lock on the database file that every running copy of the program holds shared (platform/file_lock.h), taken as
// every lock on a database is waited for (dao::busyTimeout); a restore holds it exclusive through DatabaseHeldAlone.
// None when it could not be had, with `whyNot` saying why in words that follow a colon, and `failure` what kept it.
std::unique_ptr<FileLock> takeSharedDatabaseLock(const QString& database, QString* whyNot = nullptr,
                                                 FileLock::Failure* failure = nullptr);

// Whether the name `database` is the file this copy holds its lock on (AppState::databaseLock): the one question every
// install, restore and setting aside asks before it says the data are where the program will read them. The name is
// the one the start settled, its links resolved: a link there now is none of the database's, wherever it leads, and
// is not followed. False where it holds none.
bool databaseNameLeadsToTheFileHeld(const QString& database);

// Whether `database` still leads to the file this copy holds its lock on (AppState::databaseLock), as it did when
// the program started; true when it holds none, having nothing to compare. Where the file was replaced or removed
// outside the program (a file renamed over it, a new one made under its name), a connection opened by the name
// would write into a file other copies do not know this one uses, so that a restore made there would not wait for
// it: one box says so, and the program ends. Only the first call of an ending program says it.
bool stillTheDatabaseHeld(const QString& database);

// What became of the name of a database whose file was locked, once the name no longer leads to it, in words that
// follow "enquanto …,": "outro arquivo foi posto no lugar do banco de dados '…'", or "o banco de dados '…' foi
// removido".
QString whatBecameOfTheName(const QString& database);

// Tells the user that another copy of the program is restoring a back-up into the database, and ends the program:
// whatever this one's user typed meanwhile would be lost.
void endWhileARestoreRuns();

// The database held by this copy alone, for a restore: no other copy of the program has it open, and none starts
// using it while this lives. This copy's own shared hold (AppState) is turned exclusive, and back when this goes; a
// hold on a file the database's name no longer leads to is no hold on the database, and nothing is held. A copy that
// runs without one takes a lock on the file and keeps it shared afterwards as its own hold: a lock on the database is
// never let go while the program may still use it (platform/file_lock.h).
class DatabaseHeldAlone {
public:
    // How long another holder is waited for: not at all by the restore window, since the other copies hold the
    // database for as long as they run; as long as a busy database is by a start, which another start installing a
    // restored copy holds alone a moment.
    enum class Waiting { No, AsForABusyDatabase };
    // None when another copy holds the database, or when that cannot be told (the file cannot be opened, or not
    // written), with `whyNot` saying why in words that follow a colon, and `failure` what kept it.
    static std::unique_ptr<DatabaseHeldAlone> hold(const QString& database, QString* whyNot,
                                                   FileLock::Failure* failure = nullptr, Waiting waiting = Waiting::No);
    // A database made where there was none, already locked exclusive by its making (installAsNewDatabase,
    // platform/database_snapshot.h): held alone from now on as any other, and this copy's own hold once this goes.
    static std::unique_ptr<DatabaseHeldAlone> adopt(std::unique_ptr<FileLock> made);
    // The lock held, on the file the database's name was when it was taken.
    const FileLock& lock() const { return *m_lock; }
    ~DatabaseHeldAlone();
    DatabaseHeldAlone(const DatabaseHeldAlone&) = delete;
    DatabaseHeldAlone& operator=(const DatabaseHeldAlone&) = delete;

private:
    explicit DatabaseHeldAlone(std::shared_ptr<FileLock> lock) : m_lock(std::move(lock)) {}
    std::shared_ptr<FileLock> m_lock;
};
