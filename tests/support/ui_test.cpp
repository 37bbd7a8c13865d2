/*
 * Puts a test's own host, clock, folder and settings in place of the program's global ones, and
 * checks afterwards that the scripted boxes and those shown match. The globals hold pointers into
 * the fixture, so SetUp and TearDown must stay paired.
 */
#include "tests/support/ui_test.h"

#include "core/app_state.h"
#include "platform/program_info.h"

#include <QFile>
#include <QSettings>

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened and an empty one read the same.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void UiTest::SetUp() {
    ASSERT_TRUE(tempDir.isValid());
    setUiHost(&host);
    setAppClock(&fakeClock);
    resetAppState();
    program_info::setFolderOverride(tempDir.path());
    program_info::setExeNameOverride(QStringLiteral("Horalis"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, tempDir.path() + QStringLiteral("/settings"));
    // Qt's own file chooser keeps the user's view and columns in the desktop's settings; a test reads none of the
    // user's and leaves them alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tempDir.path() + QStringLiteral("/settings"));
}

void UiTest::TearDown() {
    EXPECT_TRUE(host.unexpected().isEmpty()) << host.unexpected().join('\n');
    EXPECT_TRUE(host.pendingExpectations().isEmpty()) << "never shown: " << host.pendingExpectations().join('\n');
    // The host and clock are members of this fixture, destroyed soon after; left installed, the
    // globals would point at dead objects.
    setUiHost(nullptr);
    setAppClock(nullptr);
    program_info::setFolderOverride(QString());
    program_info::setExeNameOverride(QString());
}

QString UiTest::programFolder() const {
    return program_info::folder();
}

QString UiTest::pathInProgramFolder(const QString& name) const {
    return programFolder() + name;
}
