#include "platform/file_replace.h"
#include "tests/support/file_modes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// A finished file as the program leaves it before the rename: a private temporary (0600) beside its target.
QString privateTemporaryIn(const QTemporaryDir& folder) {
    QTemporaryFile file(folder.filePath(QStringLiteral(".novo.XXXXXX")));
    file.setAutoRemove(false);
    EXPECT_TRUE(file.open());
    file.write("novo");
    return file.fileName();
}

TEST(FileReplace, ANewFileGetsTheUmasksPermissionsAndAReplacedOneKeepsItsOwn) {
    struct Case {
        const char* name;
        mode_t umask;
        int earlierMode; // -1: no file there before
        int expected;
    };
    const Case cases[] = {
        {"new file, umask 022", 022, -1, 0644}, {"new file, umask 002", 002, -1, 0664},
        {"new file, umask 077", 077, -1, 0600}, {"replaced 0640", 022, 0640, 0640},
        {"replaced 0666", 022, 0666, 0666},     {"replaced 0600", 002, 0600, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedUmask mask(c.umask);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("relatorio.pdf"));
        if (c.earlierMode >= 0) {
            QFile earlier(target);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.close();
            setPermissionBits(target, static_cast<mode_t>(c.earlierMode));
        }
        ASSERT_TRUE(replaceFile(privateTemporaryIn(folder), target));
        EXPECT_EQ(permissionBits(target), c.expected);
    }
}

// A file moved to a name of its own never takes that name from another file.
TEST(FileReplace, AMoveToANewNameLeavesAFileThereAsItWas) {
    QTemporaryDir folder;
    const QString taken = folder.filePath(QStringLiteral("Horalis.recusado.BKP"));
    QFile earlier(taken);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("anterior");
    earlier.close();
    const QString moved = privateTemporaryIn(folder);
    errno = 0;
    EXPECT_FALSE(moveToNewName(moved, taken));
    EXPECT_EQ(errno, EEXIST);
    QFile kept(taken);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("anterior"));

    const QString free = folder.filePath(QStringLiteral("Horalis.recusado-2.BKP"));
    ASSERT_TRUE(moveToNewName(moved, free));
    EXPECT_FALSE(QFile::exists(moved));
    QFile placed(free);
    ASSERT_TRUE(placed.open(QIODevice::ReadOnly));
    EXPECT_EQ(placed.readAll(), QByteArray("novo"));
}

// A file judged under a name and moved later is moved only while the name still holds it: one put under the name
// since stays there, and the move says so.
TEST(FileReplace, AMoveOfAFileJudgedEarlierMovesOnlyThatFile) {
    QTemporaryDir folder;
    const QString name = privateTemporaryIn(folder);
    const std::optional<FileIdentity> judged = identityOfName(name);
    ASSERT_TRUE(judged);
    const QString newer = privateTemporaryIn(folder);
    ASSERT_TRUE(replaceFile(newer, name)); // another file under the name now
    const QString aside = folder.filePath(QStringLiteral("Dados.BKR.instalado"));
    errno = 0;
    EXPECT_FALSE(moveToNewName(name, aside, FileSharing::Personal, judged));
    EXPECT_EQ(errno, ESTALE);
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_FALSE(QFile::exists(aside));

    ASSERT_TRUE(moveToNewName(name, aside, FileSharing::Personal, identityOfName(name)));
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_TRUE(QFile::exists(aside));
}

} // namespace
