#include "platform/file_replace.h"
#include "tests/support/file_modes.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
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

} // namespace
