// The database's lock: running copies share it, a restore holds it alone, and a copy turns its own hold exclusive
// and back without ever letting go of it in between. It lies on the database file itself, wherever a name leads to
// it, and never in the way of SQLite's own locks. Each lock here is one copy's: locks of two open descriptions meet
// as those of two processes do.
#include "platform/file_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(database);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    std::unique_ptr<FileLock> take(FileLock::Mode mode, FileLock::Failure* failure = nullptr,
                                   const QString& path = QString()) {
        return FileLock::tryLock(path.isEmpty() ? database : path, mode, failure);
    }

    QTemporaryDir folder;
    QString database = folder.filePath(QStringLiteral("Dados.mdb"));
};

TEST_F(FileLockTest, ACopysHoldTurnsExclusiveOnlyWhenNoOtherHoldsItAndStaysSharedWhenRefused) {
    const std::unique_ptr<FileLock> own = take(FileLock::Mode::Shared);
    std::unique_ptr<FileLock> other = take(FileLock::Mode::Shared);
    ASSERT_TRUE(own && other);

    FileLock::Failure failure;
    EXPECT_FALSE(own->change(FileLock::Mode::Exclusive, &failure));
    EXPECT_EQ(failure.kind, FileLock::Failure::Kind::HeldShared);
    other.reset();
    // Refused, the hold stayed: a restore elsewhere still cannot have the database.
    EXPECT_FALSE(take(FileLock::Mode::Exclusive, &failure));
    EXPECT_EQ(failure.kind, FileLock::Failure::Kind::HeldShared);

    ASSERT_TRUE(own->change(FileLock::Mode::Exclusive));
    EXPECT_FALSE(take(FileLock::Mode::Shared, &failure)); // a copy starting now
    EXPECT_EQ(failure.kind, FileLock::Failure::Kind::HeldExclusive);
    ASSERT_TRUE(own->change(FileLock::Mode::Shared));
    EXPECT_TRUE(take(FileLock::Mode::Shared));
}

// Every path to one database meets the same lock: one through a link to its folder from elsewhere leads to the file,
// and what lies beside it (a lock file an earlier version left, removed or made anew) changes nothing.
TEST_F(FileLockTest, EveryNameOfTheFileMeetsOneLockWhateverLiesBesideIt) {
    const QString throughFolder = folder.filePath(QStringLiteral("outra/Dados.mdb"));
    ASSERT_TRUE(QFile::link(folder.path(), folder.filePath(QStringLiteral("outra"))));
    const std::unique_ptr<FileLock> running = take(FileLock::Mode::Shared, nullptr, throughFolder);
    ASSERT_TRUE(running);
    EXPECT_TRUE(leadsTo(database, running->file(), Link::Itself));

    const QString earlierLock = database + QStringLiteral(".lck");
    QFile(earlierLock).open(QIODevice::WriteOnly);
    QFile::remove(earlierLock);
    QFile(earlierLock).open(QIODevice::WriteOnly);
    FileLock::Failure failure;
    EXPECT_FALSE(take(FileLock::Mode::Exclusive, &failure));
    EXPECT_EQ(failure.kind, FileLock::Failure::Kind::HeldShared);
    EXPECT_FALSE(take(FileLock::Mode::Exclusive, &failure, throughFolder));
}

// SQLite locks bytes of the same file: a restore holding the file alone still writes it through SQLite, and closing
// another descriptor of the file, which drops SQLite's locks of the process, leaves this one as it was.
TEST_F(FileLockTest, TheLockStaysOutOfSQLitesWayAndSurvivesAnotherDescriptorClosed) {
    QFile::remove(database);
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &connection), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(connection, "CREATE TABLE t (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::unique_ptr<FileLock> alone = take(FileLock::Mode::Exclusive);
    ASSERT_TRUE(alone);
    EXPECT_EQ(sqlite3_exec(connection, "BEGIN EXCLUSIVE; INSERT INTO t VALUES (1); COMMIT;", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(connection);
    sqlite3_close(connection);

    ::close(::open(QFile::encodeName(database).constData(), O_RDONLY));
    FileLock::Failure failure;
    EXPECT_FALSE(take(FileLock::Mode::Shared, &failure));
    EXPECT_EQ(failure.kind, FileLock::Failure::Kind::HeldExclusive);
}

// A database this user may only read is held shared through a read-only descriptor; holding it alone needs write
// access, and says so. What is no regular file is never opened to be locked, and a missing file is no lock at all.
TEST_F(FileLockTest, AFileThatCannotBeLockedSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    ASSERT_TRUE(QFile::setPermissions(database, QFile::ReadOwner));
    FileLock::Failure failure;
    EXPECT_TRUE(take(FileLock::Mode::Shared));
    EXPECT_FALSE(take(FileLock::Mode::Exclusive, &failure));
    EXPECT_EQ(failure.kind, FileLock::Failure::Kind::ReadOnly);
}

TEST_F(FileLockTest, WhatIsNoRegularFileOrIsMissingIsNoLock) {
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    // A start settles the database's name with its links resolved: a link there was put in place since.
    const QString link = folder.filePath(QStringLiteral("link.mdb"));
    ASSERT_TRUE(QFile::link(database, link));
    const struct {
        const char* name;
        QString path;
        FileLock::Failure::Kind kind;
        int error;
    } cases[] = {
        {"a folder", folder.path(), FileLock::Failure::Kind::NotAFile, 0},
        {"a FIFO", fifo, FileLock::Failure::Kind::NotAFile, 0},
        {"a symbolic link, to the database", link, FileLock::Failure::Kind::NotAFile, ELOOP},
        {"nothing", folder.filePath(QStringLiteral("nada.mdb")), FileLock::Failure::Kind::Unopenable, ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileLock::Failure failure;
        EXPECT_FALSE(take(FileLock::Mode::Shared, &failure, c.path));
        EXPECT_EQ(failure.kind, c.kind);
        if (c.error) {
            EXPECT_EQ(failure.error, c.error);
        }
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("nada.mdb"))));
}

} // namespace
