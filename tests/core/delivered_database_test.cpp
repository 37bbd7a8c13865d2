// The empty database the build delivers next to the program, by the build's own step (tools/deliver_database.cmake).
#include "tests/support/file_modes.h"
#include "tests/support/ui_test.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The office's names and hours go into it once it is used, so it is its builder's alone, whatever the umask: the
// README's recipe gives a copy to the group that keeps the hours. One an earlier build delivered readable by every
// account loses what they had, and keeps its data: a database already there is never replaced.
TEST(DeliveredDatabase, IsItsBuildersAloneAndOneAlreadyThereKeepsItsData) {
    const struct {
        const char* name;
        int earlier; // the mode of a database already there; none when -1
        mode_t umask;
        int expected;
    } cases[] = {
        {"delivered, umask 022", -1, 022, 0600},
        {"delivered, umask 0", -1, 0, 0600},
        {"an earlier build's, readable by everyone", 0644, 022, 0640},
        {"one already closed to others", 0600, 022, 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedUmask mask(c.umask);
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("gerado.mdb"));
        const QString target = folder.filePath(QStringLiteral("Dados.mdb"));
        writeFile(source, "vazio");
        setPermissionBits(source, 0644);
        if (c.earlier >= 0) {
            writeFile(target, "dados já usados");
            setPermissionBits(target, mode_t(c.earlier));
        }
        QProcess build;
        build.setProcessChannelMode(QProcess::MergedChannels);
        build.start(QStringLiteral(HORALIS_CMAKE),
                    {QStringLiteral("-DSOURCE=") + source, QStringLiteral("-DTARGET=") + target, QStringLiteral("-P"),
                     QStringLiteral(HORALIS_DELIVER_DATABASE)});
        ASSERT_TRUE(build.waitForFinished(60000));
        ASSERT_EQ(build.exitCode(), 0) << build.readAll().toStdString();
        EXPECT_EQ(permissionBits(target), c.expected) << std::oct << permissionBits(target);
        EXPECT_EQ(readFile(target), c.earlier >= 0 ? QByteArray("dados já usados") : QByteArray("vazio"));
    }
}

} // namespace
