// The database's lock: running copies share it, a restore holds it alone, and a copy turns its own hold exclusive
// and back without ever letting go of it in between. Each lock here is one copy's: locks of two open descriptions
// meet as those of two processes do.
#include "platform/file_lock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FileLockTest : public ::testing::Test {
protected:
    std::unique_ptr<FileLock> take(FileLock::Mode mode, FileLock::Failure* failure = nullptr) {
        return FileLock::tryLock(lockPath, mode, failure);
    }

    QTemporaryDir folder;
    QString lockPath = folder.filePath(QStringLiteral("Dados.mdb.lck"));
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

// Every path to one database meets the same lock: a link from another folder leads to the file's own.
TEST_F(FileLockTest, TheLockLiesBesideTheFileALinkLeadsTo) {
    const QString database = folder.filePath(QStringLiteral("Dados.mdb"));
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("outra")));
    const QString link = folder.filePath(QStringLiteral("outra/Dados.mdb"));
    ASSERT_TRUE(QFile::link(database, link));

    EXPECT_EQ(FileLock::pathFor(link), FileLock::pathFor(database));
    EXPECT_EQ(QFileInfo(FileLock::pathFor(database)).dir(), QDir(folder.path()));
    // A database not made yet has its lock beside the name given.
    EXPECT_EQ(FileLock::pathFor(folder.filePath(QStringLiteral("nova/Dados.mdb"))),
              folder.filePath(QStringLiteral("nova/Dados.mdb.lck")));
}

} // namespace
