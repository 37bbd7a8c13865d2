#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

// Gives this test process a temporary folder of its own (through TMPDIR, which QDir::temp() reads each time)
// while it lives, so a test that counts what the program leaves in the temporary folder does not count the
// files of tests running beside it.
class PrivateTempFolder {
public:
    PrivateTempFolder() : m_hadEarlier(qEnvironmentVariableIsSet("TMPDIR")), m_earlier(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", m_folder.path().toLocal8Bit());
    }
    ~PrivateTempFolder() {
        if (m_hadEarlier)
            qputenv("TMPDIR", m_earlier);
        else
            qunsetenv("TMPDIR");
    }
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

private:
    bool m_hadEarlier;
    QByteArray m_earlier;
    QTemporaryDir m_folder;
};
