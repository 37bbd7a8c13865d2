#pragma once

#include "platform/clock.h"
#include "platform/scripted_ui_host.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Base fixture for tests that touch the user interface or files: a scripted UI host, a fake clock,
// a fresh program folder and program-wide state, and per-user settings kept in the temporary folder.
// Fails the test when a scripted box was never shown or an unexpected one was.
// A test's own files, written whole (the file must open) and read back (empty when there is none).
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString programFolder() const; // ends in '/'
    QString pathInProgramFolder(const QString& name) const;

    ScriptedUiHost host;
    FakeClock fakeClock;
    QTemporaryDir tempDir;
};
